#pragma once
// The news detail screen's pictures: textures through the media loader, and the placeholder
// materials (a copy of "Materials/SimpleColoredAlpha" showing "Textures/Gallery/dummy_" + size,
// the size chosen by the size the picture is shown at).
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

    // The placeholder's size for a measure in pixels: 142 below 158, 210 below 320, 480 below
    // 768, else 1024. Thumbnails measure 200 points at the pixel scale, full pictures the
    // screen's larger side.
    static int DummySize(float measure);
    static int DummySize(bool isThumbnail, float pixelScale, int screenWidth, int screenHeight);

private:
    Media::IMediaDataProvider* _mediaDataProvider;
    std::shared_ptr<Engine::Material> _dummyMaterial, _dummyMaterialThumb;
    std::vector<std::shared_ptr<Engine::Texture2D>> _dummyTextures;
};

}  // namespace Tarq::Service::NewsFeed
