#include "content/ContentServices.h"

#include "content/Audio.h"
#include "content/experiments/TextExperiments.h"
#include "content/media/CacheMediaDataProvider.h"
#include "content/newsfeed/NewsFeedDataProvider.h"
#include "content/newsfeed/NewsProvider.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Content {

std::vector<std::string> NewsServicesOrder() { return {NewsFeedDataProviderClass, NewsProviderClass}; }

void RegisterContentServices() {
    ServiceInitializer::RegisterClass<Service::Media::MediaDataProvider>("Tarq.Service.Media.MediaDataProvider");
    ServiceInitializer::RegisterClass<Service::Media::CacheMediaDataProvider>("Tarq.Service.Media.CacheMediaDataProvider");
    // The news: the data provider first, then the provider that starts the run's download.
    ServiceInitializer::RegisterClass<Service::NewsFeed::NewsFeedDataProvider>(NewsFeedDataProviderClass);
    ServiceInitializer::RegisterClass<Service::NewsFeed::NewsProvider>(NewsProviderClass);
    ServiceInitializer::RegisterClass<Audio>(AudioClass);
    // The localisation modifier the start-up group makes is the text experiments' reader.
    TextExperiments::Install();
}

}  // namespace Tarq::Content
