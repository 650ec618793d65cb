#pragma once
// Makes this layer's services creatable by the service registry from the scene's start-up data:
// the media texture loaders "Tarq.Service.Media.MediaDataProvider" and
// "Tarq.Service.Media.CacheMediaDataProvider" (served as IMediaDataProvider; which one is created
// is scene data). The application calls it once at start, before the start-up group runs.
namespace Tarq::Content {

void RegisterContentServices();

}  // namespace Tarq::Content
