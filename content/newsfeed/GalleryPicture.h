#pragma once
// A control that shows a gallery picture by its media id through a picture provider: the
// provider's placeholder first, then the thumbnail, then (when IsThumb is switched off) the full
// picture. Answers for another id than the one shown, or without texture, are dropped. The sprite
// is fitted by a scaling mode. Requests go through the virtual RequestTexture; the materials and
// the hooks are the kinds' own (NewsFeedPicture). Main thread.
#include <functional>
#include <memory>
#include <string>

#include "content/gallery/PictureProvider.h"
#include "content/media/Scaler.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

using Service::Gallery::PictureProvider;

class GalleryPicture : public Control {
public:
    Engine::Signal<> imageUpdated;
    PictureProvider* pictureProvider = nullptr;
    std::shared_ptr<Engine::Material> maskMaterial;
    SpriteBase* imageSprite = nullptr;
    // Templates (scene data); without them the provider's materials.
    std::shared_ptr<Engine::Material> dummyMaterialTemplate, imageMaterialTemplate;
    float modeProgress = 0;
    std::function<void(const std::string&)> OnPictureClick;

    void Initialize(PictureProvider* provider, const std::string& imageId, bool isThumbMasked);
    const std::string& ImageId() const { return imageId; }
    // A different id shows the placeholder and asks for the thumbnail.
    virtual void SetImageId(const std::string& id);
    bool IsThumb() const { return isThumb; }
    // Switching to false asks for the full picture.
    void SetIsThumb(bool value);
    virtual bool HasMedia() const;
    ScaleMode ImageMode() const { return imageMode; }
    void SetImageMode(ScaleMode mode);
    Engine::Vector2 ImageSize() const { return imageSize; }
    void SetImageSize(Engine::Vector2 size);
    bool IsThumbMasked() const { return isThumbMasked; }
    void SetIsThumbMasked(bool masked) { isThumbMasked = masked; }
    bool IsDummy() const { return isDummy; }

    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

protected:
    void Start() override;
    virtual void RequestTexture(const std::string& id, bool thumbnail, PictureProvider::TextureCallback handler);
    void OnThumbnail(const std::string& id, PictureProvider::TexturePtr texture);
    void OnFullPicture(const std::string& id, PictureProvider::TexturePtr texture);
    void ResetToDummy();
    PictureProvider::TextureCallback Handler(bool thumbnail);
    // The kinds' own choices.
    virtual void DestroyTexture();
    virtual std::shared_ptr<Engine::Material> DummyMaterial();
    virtual std::shared_ptr<Engine::Material> ImageMaterial();
    virtual std::shared_ptr<Engine::Material> ThumbnailMaterial();
    virtual void DummyPostEffect() {}
    virtual void ImagePostEffect(const PictureProvider::TexturePtr&) {}

    std::string imageId;
    bool isThumb = true;
    bool isThumbMasked = false;
    ScaleMode imageMode = ScaleMode::ASPECT_FILL;
    Engine::Vector2 imageSize{};
    bool isDummy = true;
    std::shared_ptr<Engine::Material> dummyMaterial, imageMaterial;

private:
    void Show(PictureProvider::TexturePtr texture, const std::shared_ptr<Engine::Material>& wanted);
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Interface
