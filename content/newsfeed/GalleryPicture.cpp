/*
 * Shows a gallery picture in stages: placeholder, thumbnail, then the full picture unless a
 * thumbnail is all that is wanted. A new id resets the sprite to the placeholder and requests the
 * thumbnail; its arrival leads to the request for the full picture. Answers come back through
 * Handler and count only while their id is still the current one. Changes of image size or mode
 * lay the control out again, and OnLayout does the fitting.
 */
#include "content/newsfeed/GalleryPicture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tarq::Interface {

namespace {
// A copy, so that changes do not reach the template. The clone marks are cut from the name because
// Show and DestroyTexture recognise a material by the start of its name: "Photo(Clone)(Clone)"
// becomes "Photo".
std::shared_ptr<Engine::Material> Instance(const std::shared_ptr<Engine::Material>& templ) {
    auto m = std::make_shared<Engine::Material>(*templ);
    const std::string clone = "(Clone)";
    for (auto at = m->name.find(clone); at != std::string::npos; at = m->name.find(clone)) m->name.erase(at, clone.size());
    return m;
}
}  // namespace

void GalleryPicture::Start() {
    Control::Start();
    ResetToDummy();
    if (!imageId.empty() && pictureProvider) RequestTexture(imageId, true, Handler(true));
}

void GalleryPicture::Initialize(PictureProvider* provider, const std::string& id, bool masked) {
    pictureProvider = provider;
    isThumbMasked = masked;
    // Comes last, because it already uses the provider for the placeholder and the request.
    SetImageId(id);
}

PictureProvider::TextureCallback GalleryPicture::Handler(bool thumbnail) {
    // An answer may come after the picture is gone. The weak pointer has then expired, and the
    // callback returns before it touches a member.
    std::weak_ptr<bool> alive = _alive;
    return [this, alive, thumbnail](const std::string& id, PictureProvider::TexturePtr texture) {
        if (alive.expired()) return;
        thumbnail ? OnThumbnail(id, std::move(texture)) : OnFullPicture(id, std::move(texture));
    };
}

void GalleryPicture::RequestTexture(const std::string& id, bool thumbnail, PictureProvider::TextureCallback handler) {
    if (pictureProvider) pictureProvider->GetTextureByMediaId(id, thumbnail, std::move(handler));
}

void GalleryPicture::SetImageId(const std::string& id) {
    if (id == imageId) return;
    // Set before the request, since an answer is compared with it. An empty id stays at the
    // placeholder.
    imageId = id;
    imageSize = {};
    ResetToDummy();
    if (!imageId.empty() && pictureProvider) RequestTexture(imageId, true, Handler(true));
}

void GalleryPicture::SetIsThumb(bool value) {
    if (value == isThumb) return;
    isThumb = value;
    // Going back to a thumbnail requests nothing and leaves the shown picture in place.
    if (!isThumb && !imageId.empty() && pictureProvider) RequestTexture(imageId, false, Handler(false));
}

bool GalleryPicture::HasMedia() const {
    if (imageId.empty() || !pictureProvider) return false;
    // An item without sizes counts as no media.
    auto item = pictureProvider->mediaData(imageId);
    return item && !item->Sizes.empty();
}

void GalleryPicture::SetImageMode(ScaleMode mode) {
    if (mode == imageMode) return;
    imageMode = mode;
    Layout(parent());
}

void GalleryPicture::SetImageSize(Engine::Vector2 size) {
    if (Scaler::IsZero(size - imageSize)) return;
    imageSize = size;
    Layout(parent());
}

// Made once and then kept. The own template comes before the provider's material, and a template
// without a texture borrows the provider's.
std::shared_ptr<Engine::Material> GalleryPicture::DummyMaterial() {
    if (dummyMaterial) return dummyMaterial;
    if (dummyMaterialTemplate) {
        dummyMaterial = Instance(dummyMaterialTemplate);
        if (!dummyMaterial->mainTexture() && pictureProvider)
            if (auto fallback = pictureProvider->DummyMaterial(isThumb))
                dummyMaterial->SetMainTexture(fallback->mainTexture());  // the provider keeps it
    } else if (pictureProvider) {
        dummyMaterial = pictureProvider->DummyMaterial(isThumb);
    }
    return dummyMaterial;
}

std::shared_ptr<Engine::Material> GalleryPicture::ThumbnailMaterial() {
    // Without a mask the thumbnail and the full picture share a material, so Show need not change
    // it between them.
    return isThumbMasked && maskMaterial ? maskMaterial : ImageMaterial();
}

std::shared_ptr<Engine::Material> GalleryPicture::ImageMaterial() {
    if (imageMaterial) return imageMaterial;
    if (imageMaterialTemplate)
        imageMaterial = Instance(imageMaterialTemplate);
    else if (pictureProvider)
        imageMaterial = pictureProvider->ImageMaterial();
    return imageMaterial;
}

void GalleryPicture::ResetToDummy() {
    if (!imageSprite || !pictureProvider) return;
    // Must run while the sprite still has the picture's material, by whose name it decides.
    DestroyTexture();
    auto dummy = DummyMaterial();
    imageSprite->SetMaterial(dummy, true);
    imageSprite->SetTexture(nullptr, true);  // the placeholder material's own texture shows
    isDummy = true;
    if (Engine::Texture* t = dummy ? dummy->mainTexture() : nullptr)
        SetImageSize({static_cast<float>(t->width()), static_cast<float>(t->height())});
    DummyPostEffect();
    imageUpdated.Raise();
}

void GalleryPicture::DestroyTexture() {
    // The picture's texture is dropped; the provider's placeholders are not ours.
    if (imageSprite && imageSprite->optionalTexture && imageMaterial && imageSprite->material &&
        imageSprite->material->name.starts_with(imageMaterial->name))
        imageSprite->SetTexture(nullptr, true);
}

// Callers have checked that the texture and imageSprite are not null.
void GalleryPicture::Show(PictureProvider::TexturePtr texture, const std::shared_ptr<Engine::Material>& wanted) {
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    // Compared by the start of the name, so an instance whose name has a suffix still counts as
    // the wanted material and is not replaced.
    if (wanted && (!imageSprite->material || !imageSprite->material->name.starts_with(wanted->name)))
        imageSprite->SetMaterial(wanted, true);
    imageSprite->SetTexture(texture, true);
    isDummy = false;
    // After the material is set, because a new size triggers a layout and OnLayout gives up
    // without a material.
    SetImageSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    ImagePostEffect(texture);
    // Raised last, so listeners find the sprite, the size and isDummy up to date.
    imageUpdated.Raise();
}

void GalleryPicture::OnThumbnail(const std::string& id, PictureProvider::TexturePtr texture) {
    // Drops a failed load, and a late answer for an id that has since been replaced.
    if (!texture || !imageSprite || id != imageId) return;
    Show(std::move(texture), ThumbnailMaterial());
    if (!isThumb) RequestTexture(imageId, false, Handler(false));
}

void GalleryPicture::OnFullPicture(const std::string& id, PictureProvider::TexturePtr texture) {
    if (!texture || !imageSprite || id != imageId) return;
    Show(std::move(texture), ImageMaterial());
}

void GalleryPicture::OnClick(Engine::Vector2) {
    if (OnPictureClick) OnPictureClick(imageId);
}

void GalleryPicture::OnLayout() {
    if (!imageSprite || !imageSprite->material || Scaler::IsZero(imageSize)) return;
    Scaler::Fit fit;
    // The two modes named below have no fit, yet still get their mesh rebuilt with the placement
    // they have.
    if (Scaler::Compute(imageMode, imageSize, size(false), PixelScale(), modeProgress, fit)) Scaler::Apply(*imageSprite, fit);
    else if (imageMode != ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO && imageMode != ScaleMode::DEFAULT)
        return;  // nothing to fit by (a zero own size)
    imageSprite->UpdateMesh();
}

}  // namespace Tarq::Interface
