#pragma once
// Makes this layer's services creatable by the service registry from the scene's start-up data:
// the media texture loaders "Tarq.Service.Media.MediaDataProvider" and
// "Tarq.Service.Media.CacheMediaDataProvider" (served as IMediaDataProvider; which one is created
// is scene data), and the news services "Tarq.Service.NewsFeed.NewsFeedDataProvider" (served as
// INewsFeedDataProvider) and "Tarq.Service.NewsFeed.NewsProvider" (INewsFeedProvider), to be
// created in that order (NewsServicesOrder), and the sound service "Tarq.Audio" (served as IAudio,
// the star graph's and the interface's one sound service). The application calls it once at
// start, before the start-up group runs.
#include <string>
#include <vector>

namespace Tarq::Content {

inline constexpr const char* NewsFeedDataProviderClass = "Tarq.Service.NewsFeed.NewsFeedDataProvider";
inline constexpr const char* NewsProviderClass = "Tarq.Service.NewsFeed.NewsProvider";
inline constexpr const char* AudioClass = "Tarq.Audio";
// The news services in the order the start-up group must create them.
std::vector<std::string> NewsServicesOrder();

void RegisterContentServices();

}  // namespace Tarq::Content
