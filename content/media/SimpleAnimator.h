#pragma once
// Swaps the texture of a single sprite at once: the old picture is reported hidden and the new
// one ready in the same call. The sprite is fitted at every layout pass. Main thread.
#include "content/media/IAnimator.h"
#include "content/media/Scaler.h"

namespace Tarq::Interface {

class SimpleAnimator : public Scaler, public IAnimator {
public:
    SpriteBase* sprite = nullptr;
    // While set, no size changes are reported (the sprite is still fitted).
    bool BlockViewSizeChanged = false;

    PictureViewChangedEventHandler& PictureHid() override { return _pictureHid; }
    PictureViewChangedEventHandler& PictureReady() override { return _pictureReady; }
    SizeChangedEventHandler& ViewSizeChanged() override { return _viewSizeChanged; }
    void ResetView() override;
    void Animate(std::shared_ptr<Engine::Material> material, TexturePtr texture) override;
    void OnLayout() override;

protected:
    void Start() override;

private:
    Engine::Vector2 _currentTextureSize{};
    TexturePtr _previous;
    Engine::Vector2 _prevSize{};
    PictureViewChangedEventHandler _pictureHid, _pictureReady;
    SizeChangedEventHandler _viewSizeChanged;
};

}  // namespace Tarq::Interface
