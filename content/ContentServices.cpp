#include "content/ContentServices.h"

#include "content/experiments/TextExperiments.h"
#include "content/media/CacheMediaDataProvider.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Content {

void RegisterContentServices() {
    ServiceInitializer::RegisterClass<Service::Media::MediaDataProvider>("Tarq.Service.Media.MediaDataProvider");
    ServiceInitializer::RegisterClass<Service::Media::CacheMediaDataProvider>("Tarq.Service.Media.CacheMediaDataProvider");
    // The localisation modifier the start-up group makes is the text experiments' reader.
    TextExperiments::Install();
}

}  // namespace Tarq::Content
