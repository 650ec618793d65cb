#pragma once
// Cross-fades each new picture over the old one on a SequentialView: the old picture stays opaque
// under the new one while its alpha rises linearly over effectTime, and is hidden (and reported)
// when the fade ends. Pictures given during a fade wait in order; one starts per frame once no
// fade runs. The first picture, with nothing under it, appears at once. Main thread.
#include <deque>
#include <memory>
#include <utility>

#include "content/media/IAnimator.h"
#include "content/media/SequentialView.h"
#include "engine/core/Component.h"
#include "math/AnimatedEntity.h"

namespace Tarq::Interface {

// The hook through which a screen can freeze the fades; the base always allows them.
class AnimationPermission : public Engine::Component {
public:
    virtual bool AnimationAllowed() const { return true; }
};

class AlphaAnimator : public Engine::Component, public IAnimator {
public:
    SequentialView* view = nullptr;
    bool alphaEffect = true;
    float effectTime = 0.5f;
    AnimationPermission* permission = nullptr;

    PictureViewChangedEventHandler& PictureHid() override { return _pictureHid; }
    PictureViewChangedEventHandler& PictureReady() override { return _pictureReady; }
    SizeChangedEventHandler& ViewSizeChanged() override { return _viewSizeChanged; }
    void ResetView() override;
    void Animate(std::shared_ptr<Engine::Material> material, TexturePtr texture) override;

    bool Fading() const { return _alphaAnimation.Processing(); }
    size_t Waiting() const { return _exposition.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(std::shared_ptr<Engine::Material> material, TexturePtr texture);
    void FadeEnded();

    std::deque<std::pair<std::shared_ptr<Engine::Material>, TexturePtr>> _exposition;
    MathLib::AnimatedFloat _alphaAnimation;
    TexturePtr _front, _back;
    PictureViewChangedEventHandler _pictureHid, _pictureReady;
    SizeChangedEventHandler _viewSizeChanged;
};

}  // namespace Tarq::Interface
