/*
 * Runs one fade at a time and keeps the view's sprites, the held textures and the reports in step.
 * Animate shows a picture or queues it, Update advances the running fade or starts the next queued
 * picture, and Show and FadeEnded open and close each fade.
 */
#include "content/media/AlphaAnimator.h"

#include "engine/core/Time.h"

namespace Tarq::Interface {

void AlphaAnimator::Start() {
    _alphaAnimation.OnFinish = [this] { FadeEnded(); };
    if (!view) return;
    view->SizeChanged = [this](Engine::Vector2 size) { _viewSizeChanged.Raise(size); };
    _viewSizeChanged.Raise(view->size(false));
}

void AlphaAnimator::Animate(std::shared_ptr<Engine::Material> material, TexturePtr texture) {
    if (_alphaAnimation.Processing()) {
        _exposition.emplace_back(std::move(material), std::move(texture));
        return;
    }
    Show(std::move(material), std::move(texture));
}

void AlphaAnimator::Show(std::shared_ptr<Engine::Material> material, TexturePtr texture) {
    // Animate may come before Start; without the handler the fade would end unreported, with its
    // alphas unset.
    if (!_alphaAnimation.OnFinish) _alphaAnimation.OnFinish = [this] { FadeEnded(); };
    _back = _front;
    _front = texture;
    if (view) {
        view->ShowInFront(std::move(material), texture);
        if (SpriteBase* front = view->Front()) front->alpha = 0;
    }
    const float length = alphaEffect && _back ? effectTime : 0;
    // A fade of length 0 ends inside the call.
    _alphaAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, length);
}

void AlphaAnimator::FadeEnded() {
    if (view) {
        if (SpriteBase* front = view->Front()) front->alpha = 1;
        if (SpriteBase* back = view->Back()) back->alpha = 0;
    }
    // The replaced picture is reported before the new one; a first picture has no _back and raises
    // just the ready event.
    if (_back) _pictureHid.Raise(_back);
    _pictureReady.Raise(_front);
}

void AlphaAnimator::Update() {
    // This return lies before both branches, so the queue stands still as well.
    if (permission && !permission->AnimationAllowed()) return;
    if (_alphaAnimation.Processing()) {
        const float a = _alphaAnimation.Update(Engine::Time::deltaTime());
        // The end of the fade (reported by that update) has set the alphas itself.
        if (_alphaAnimation.Processing() && view)
            if (SpriteBase* front = view->Front()) front->alpha = a;
    } else if (!_exposition.empty()) {
        auto [material, texture] = std::move(_exposition.front());
        // Taken off the queue before Show, which can raise events inside the call; a handler may
        // then change the queue.
        _exposition.pop_front();
        Show(std::move(material), std::move(texture));
    }
}

void AlphaAnimator::ResetView() {
    _exposition.clear();
    // Stopped without its end: nothing is reported.
    _alphaAnimation.processing = false;
    _alphaAnimation.time = 0;
    _front = _back = nullptr;
    if (view)
        for (SpriteBase* s : {view->sprite1, view->sprite2})
            if (s) s->alpha = 0;
}

}  // namespace Tarq::Interface
