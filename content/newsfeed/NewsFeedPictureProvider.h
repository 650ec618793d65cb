#pragma once
// The news detail screen's pictures: textures through the media loader, and the placeholder
// materials (a copy of "Materials/SimpleColoredAlpha" showing "Textures/Gallery/dummy_" + size,
// the size chosen by the size the picture is shown at).
#include "content/gallery/PictureProvider.h"
#include "content/newsfeed/INewsFeedProvider.h"

namespace Tarq::Service::NewsFeed {

class NewsFeedPictureProvider : public INewsFeedPictureProvider {
public:
    // The registry's IMediaDataProvider, or the given one.
    explicit NewsFeedPictureProvider(Media::IMediaDataProvider* mediaDataProvider = nullptr);

    Media::IMediaDataProvider* MediaDataProvider() override { return _mediaDataProvider; }
    std::shared_ptr<Engine::Material> DummyMaterial(bool isThumbnail) override;
    void GetTexture(const Media::MediaFile& media, const std::string& sourceUrl,
                    Media::TextureLoadedCompletionHandler completion) override;

private:
    Media::IMediaDataProvider* _mediaDataProvider;
    // The gallery's placeholders (Gallery::GalleryImageProvider::DummySize).
    Gallery::GalleryImageProvider _placeholders;
};

}  // namespace Tarq::Service::NewsFeed
