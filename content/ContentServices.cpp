#include "content/ContentServices.h"

#include "content/media/CacheMediaDataProvider.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Content {

void RegisterContentServices() {
    ServiceInitializer::RegisterClass<Service::Media::MediaDataProvider>("Tarq.Service.Media.MediaDataProvider");
    ServiceInitializer::RegisterClass<Service::Media::CacheMediaDataProvider>("Tarq.Service.Media.CacheMediaDataProvider");
}

}  // namespace Tarq::Content
