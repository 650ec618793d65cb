#pragma once
// Textures of gallery pictures by media id, over the gallery provider: the picture's document,
// then the attachment that the provider's imageAttachment picks for the variant (thumbnail or full
// size), downloaded and decoded. A picture whose document cannot be had, or that has no sizes,
// never answers: the caller keeps its placeholder (DummyMaterial). GalleryImageProvider chooses
// the attachments by the screen's width and the placeholders by the size they are shown at.
// Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/gallery/GalleryProvider.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Tarq::Service::Gallery {

class PictureProvider {
public:
    using TexturePtr = std::shared_ptr<Engine::Texture2D>;
    using TextureCallback = std::function<void(const std::string& mediaId, TexturePtr texture)>;

    explicit PictureProvider(GalleryProvider* galleryProvider = nullptr) : galleryProvider(galleryProvider) {}
    virtual ~PictureProvider();

    void GetTextureByMediaId(const std::string& mediaId, bool thumbnail, TextureCallback callback,
                             GalleryProvider::MediaPtr item = nullptr);
    void mediaData(const std::string& mediaId, GalleryProvider::MediaCallback callback);
    GalleryProvider::MediaPtr mediaData(const std::string& mediaId) const;
    // The placeholder of the variant: a copy of "Materials/SimpleColoredAlpha" showing the packaged
    // texture dummyResourcePath(thumbnail); made once per variant.
    std::shared_ptr<Engine::Material> DummyMaterial(bool thumbnail);
    // A new copy of "Materials/SimpleColored" for a loaded picture (the caller's).
    std::shared_ptr<Engine::Material> ImageMaterial();

    virtual std::optional<std::string> imageAttachment(const MediaItem& item, bool thumbnail) { return std::nullopt; }
    virtual std::optional<std::string> imageContentType(const std::string& mediaId, bool thumbnail);
    virtual std::optional<std::string> imagePath(const std::string& mediaId, bool thumbnail);
    virtual std::optional<std::string> dummyResourcePath(bool thumbnail) { return std::nullopt; }

protected:
    GalleryProvider* galleryProvider;

private:
    std::shared_ptr<Engine::Material> dummyMaterial, dummyMaterialThumb;
    std::vector<std::shared_ptr<Engine::Texture2D>> _dummyTextures;  // what the placeholders show
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class GalleryImageProvider : public PictureProvider {
public:
    explicit GalleryImageProvider(GalleryProvider* galleryProvider = nullptr) : PictureProvider(galleryProvider) {}

    int targetThumbWidth = 1;

    // Full size: the width nearest the screen's (the later on a tie); thumbnail: the narrowest
    // at least targetThumbWidth wide and not wider than the full size (the later among equals).
    // "<width>x<height>"; none without sizes.
    std::optional<std::string> imageAttachment(const MediaItem& item, bool thumbnail) override;
    // "Textures/Gallery/dummy_" 142, 210, 480 or 1024 by the size the picture is shown at:
    // 200 points at the big pixel scale for a thumbnail, the screen's larger side otherwise.
    std::optional<std::string> dummyResourcePath(bool thumbnail) override;
    // The placeholder's size for a measure in pixels: 142 below 158, 210 below 320, 480 below
    // 768, else 1024. Thumbnails measure 200 points at the pixel scale, full pictures the
    // screen's larger side.
    static int DummySize(float measure);
    static int DummySize(bool thumbnail, float pixelScale, int screenWidth, int screenHeight);

    void MediaListByObjectTag(const std::string& tag, std::function<void(const std::vector<std::string>&)> callback);
    std::vector<std::string> MediaListByObjectTag(const std::string& tag) const;
};

}  // namespace Tarq::Service::Gallery
