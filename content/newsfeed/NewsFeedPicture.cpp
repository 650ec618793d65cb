/*
 * Puts a picture on screen by its id: a new id drops the old texture, then a thumbnail is asked
 * for through RequestTexture, which hands the provider the media item as well. Layout later scales
 * whatever texture is held to cover the widget. The id, isThumb and mediaItem are the state that a
 * repeated request after a screen turn is built from.
 */
#include "content/newsfeed/NewsFeedPicture.h"

#include <algorithm>

#include "framework/Orientation.h"

namespace Tarq::Interface {

void NewsFeedPicture::Initialize(PictureProvider* provider, const std::string& id,
                                 Service::Gallery::GalleryProvider::MediaPtr item) {
    // Provider and item are stored before the id, because SetImageId may send its request at once
    // and reads both. A null item leaves the earlier one in place.
    pictureProvider = provider;
    if (item) mediaItem = std::move(item);
    SetImageId(id);
}

void NewsFeedPicture::SetImageId(const std::string& id) {
    if (id == imageId) return;
    // The placeholder first: dropping the old picture forgets the id.
    ResetToDummy();
    imageId = id;
    isThumb = true;
    if (imageId.empty() || !pictureProvider) return;
    // The id is already stored here, so a refusal leaves it set with no request sent.
    if (IsReadyToRequestImage && !IsReadyToRequestImage()) return;
    RequestTexture(imageId, true, Handler(true));
}

bool NewsFeedPicture::HasMedia() const { return !imageId.empty() && pictureProvider && mediaItem; }

void NewsFeedPicture::RequestTexture(const std::string& id, bool thumbnail, PictureProvider::TextureCallback handler) {
    if (pictureProvider) pictureProvider->GetTextureByMediaId(id, thumbnail, std::move(handler), mediaItem);
}

void NewsFeedPicture::OrientationChanged() {
    if (!imageId.empty() && pictureProvider) RequestTexture(imageId, isThumb, Handler(true));
}

void NewsFeedPicture::OnEnableImplTarq() {
    GalleryPicture::OnEnableImplTarq();
    if (Orientation* o = Orientation::Instance()) _orientation = o->OrientationChanged.Subscribe([this] { OrientationChanged(); });
}

void NewsFeedPicture::OnDisableImplTarq() {
    // The subscription captures this, so it is held just while the picture is enabled.
    _orientation.reset();
    GalleryPicture::OnDisableImplTarq();
}

void NewsFeedPicture::DestroyTexture() {
    const bool had = imageSprite && imageSprite->optionalTexture;
    GalleryPicture::DestroyTexture();
    // The id is forgotten only if a texture was held and the base call really dropped it; the same
    // id can then be set and requested again.
    if (had && imageSprite && !imageSprite->optionalTexture) {
        imageId.clear();
        DestroyPostEffect();
    }
}

std::shared_ptr<Engine::Material> NewsFeedPicture::DummyMaterial() {
    return pictureProvider ? pictureProvider->DummyMaterial(isThumb) : nullptr;
}

std::shared_ptr<Engine::Material> NewsFeedPicture::ImageMaterial() {
    if (!imageMaterial && pictureProvider) imageMaterial = pictureProvider->ImageMaterial();
    return imageMaterial;
}

void NewsFeedPicture::OnLayout() {
    const Engine::Vector2 own = size(false);
    // Zero sizes must stop here, since both the widget's sides and the smaller ratio are divisors
    // below.
    if (!imageSprite || !imageSprite->material || Scaler::IsZero(ImageSize()) || own.x <= 0 || own.y <= 0) return;
    const Engine::Vector2 R(ImageSize().x / own.x, ImageSize().y / own.y);
    Scaler::Fit fit;
    // Dividing by the smaller ratio makes that axis 1 and the other at least 1. A 400x100 image in
    // a 200x100 widget has R = (2, 1), so a thumbnail gets (2, 1) and a full picture (2.2, 1.1),
    // with offset (0.6, 0.05).
    fit.uvSize = R / std::min(R.x, R.y) * (isThumb ? 1.0f : 1.1f);
    fit.offset = (fit.uvSize - Engine::Vector2(1, 1)) * 0.5f;
    fit.designSize = own / PixelScale();
    Scaler::Apply(*imageSprite, fit);
    imageSprite->alpha = 1;
    imageSprite->UpdateMesh();
}

}  // namespace Tarq::Interface
