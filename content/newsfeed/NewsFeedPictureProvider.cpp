/*
 * Passes texture requests to the media loader and placeholder requests to a gallery image provider
 * it owns. The media loader is borrowed and may be null if neither the caller nor the registry
 * supplies one.
 */
#include "content/newsfeed/NewsFeedPictureProvider.h"

#include "engine/render/Material.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Service::NewsFeed {

NewsFeedPictureProvider::NewsFeedPictureProvider(Media::IMediaDataProvider* mediaDataProvider)
    : _mediaDataProvider(mediaDataProvider ? mediaDataProvider : ServiceInitializer::Instance<Media::IMediaDataProvider>()) {}

std::shared_ptr<Engine::Material> NewsFeedPictureProvider::DummyMaterial(bool isThumbnail) {
    return _placeholders.DummyMaterial(isThumbnail);
}

void NewsFeedPictureProvider::GetTexture(const Media::MediaFile& media, const std::string& sourceUrl,
                                         Media::TextureLoadedCompletionHandler completion) {
    // Without a loader the completion still runs, at once and with a null texture, so a caller is
    // not left waiting.
    if (!_mediaDataProvider) {
        if (completion) completion(media, nullptr);
        return;
    }
    _mediaDataProvider->LoadTexture(media, sourceUrl, std::make_shared<Media::LoadingArgs>(std::move(completion)));
}

}  // namespace Tarq::Service::NewsFeed
