#pragma once
// An alert with a square picture: in portrait the picture fills the top of a 1:2 box and the
// title, message and buttons sit below it; in landscape it fills the left half of a 2:1 box and
// the text column takes the right half. The box is the largest of that shape inside the alert's
// own design size less the outer borders, then shortened in portrait to what the texts need.
// The picture is given as a texture or loaded from a path (TextureLoader::LoadTextureDirect).
//
// After closing, the alert lets go of its picture and forgets its path, so showing the same
// path again loads it again; only a texture it loaded itself is released as its own, one that a
// caller handed in is left to the caller (a media cache may still show it). Main thread.
#include <memory>
#include <string>

#include "menus/alerts/Alert.h"
#include "ui/text/CroppedSprite.h"
#include "ui/text/SpriteBase.h"

namespace Engine {
class Texture2D;
}

namespace Tarq::Interface::Alerts {

class ImageAlert : public Alert {
public:
    static constexpr int PreferedImageSize = 420;
    static constexpr float PreferedAspect = 2.0f;

    MaskedSprite* image = nullptr;
    CroppedSprite* imageControl = nullptr;
    Control* buttonsControl = nullptr;
    float spaces = 20;
    float innerBorder = 26;

    const std::string& ImagePath() const { return _imagePath; }
    void SetImagePath(const std::string& path);
    const std::shared_ptr<Engine::Texture2D>& ImageTexture() const { return _imageTexture; }
    // A texture of the caller's: the alert shows it and never releases it as its own.
    void SetImageTexture(std::shared_ptr<Engine::Texture2D> texture);
    // Whether the picture shown was loaded from the path by the alert.
    bool OwnsTexture() const { return _ownsTexture; }

    void UpdateInnerLayout() override;
    // Texts are laid out with the whole alert at its next fit.
    void UpdateLayout() override;

protected:
    void Awake() override;
    void DidClose() override;

private:
    void Show(std::shared_ptr<Engine::Texture2D> texture, bool owned);
    void ForgetPicture();

    float _initialImageMaskSize = 0;
    float _initialImageBorder = 0;
    std::shared_ptr<Engine::Texture2D> _imageTexture;
    std::string _imagePath;
    bool _ownsTexture = false;
    // Counts path changes, so that a load answered after another path was set is dropped.
    int _loadGeneration = 0;
};

}  // namespace Tarq::Interface::Alerts
