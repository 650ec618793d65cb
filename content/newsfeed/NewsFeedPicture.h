#pragma once
#include "content/newsfeed/GalleryPicture.h"

namespace Tarq::Interface {

// The news feed's kind: always fills its rectangle (full pictures 10 % closer), always with the
// provider's materials, passes the gallery item with its requests, may hold back a request until
// IsReadyToRequestImage agrees, and asks again for what it shows when the screen turns.
class NewsFeedPicture : public GalleryPicture {
public:
    Service::Gallery::GalleryProvider::MediaPtr mediaItem;
    std::function<bool()> IsReadyToRequestImage;

    void Initialize(PictureProvider* provider, const std::string& imageId,
                    Service::Gallery::GalleryProvider::MediaPtr item = nullptr);
    // A new id: the placeholder, thumbnails wanted, and the thumbnail asked for when ready.
    void SetImageId(const std::string& id) override;
    bool HasMedia() const override;
    void OnLayout() override;
    // Asks again for the kind shown (the screen turned).
    void OrientationChanged();

protected:
    void RequestTexture(const std::string& id, bool thumbnail, PictureProvider::TextureCallback handler) override;
    void DestroyTexture() override;
    std::shared_ptr<Engine::Material> DummyMaterial() override;
    std::shared_ptr<Engine::Material> ImageMaterial() override;
    std::shared_ptr<Engine::Material> ThumbnailMaterial() override { return ImageMaterial(); }
    virtual void DestroyPostEffect() {}
    void OnEnableImplTarq() override;
    void OnDisableImplTarq() override;

private:
    Engine::Connection _orientation;
};

}  // namespace Tarq::Interface
