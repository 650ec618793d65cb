#include "app_interface/intro/FadeSlideView.h"

#include "engine/core/Time.h"

namespace Tarq::Zandrel::Intro {

using Interface::Control;

namespace {

void Show(Control* c, bool visible) {
    if (c && c->gameObject().activeSelf() != visible) c->SetActive(visible);
}

}  // namespace

FadeSlideView::FadeSlideView() {
    // Set once: a finish handler that replaced itself would be destroyed while it runs.
    fadeAnimation.OnFinish = [this] { OnFadeFinished(); };
}

Control* FadeSlideView::CurrentSlide() const {
    return currentSlide >= 0 && currentSlide < ItemCount() ? slides[static_cast<size_t>(currentSlide)] : nullptr;
}

void FadeSlideView::Init() {
    currentSlide = 0;
    UpdateSlides();
}

void FadeSlideView::UpdateSlides() {
    for (Control* s : slides) Show(s, false);
    Show(CurrentSlide(), true);
}

void FadeSlideView::DeactivateSlide(IntroBlockType type) {
    std::vector<Control*> kept;
    for (Control* s : slides) {
        auto* block = dynamic_cast<IntroBlock*>(s);
        if (block && block->Type() == type) {
            Show(s, false);
            continue;
        }
        kept.push_back(s);
    }
    slides = std::move(kept);
    UpdateSlides();
}

void FadeSlideView::Next() {
    if (currentSlide + 1 >= ItemCount()) return;
    _stage = Stage::Out;
    fadeAnimation.StartAnimation(0, 1, MathLib::Curve::NonLinear, FadeTime);
}

void FadeSlideView::HideSlide(std::function<void()> complete) {
    // The running fade ends first, its completion included.
    fadeAnimation.StopAnimation();
    Control* slide = CurrentSlide();
    _hideComplete = std::move(complete);
    _stage = Stage::Hide;
    fadeAnimation.StartAnimation(0, slide ? slide->alpha : 1, MathLib::Curve::NonLinear, FadeTime);
}

void FadeSlideView::OnFadeFinished() {
    const Stage finished = _stage;
    _stage = Stage::None;
    Control* slide = CurrentSlide();
    switch (finished) {
        case Stage::Out:
            if (slide) {
                Show(slide, false);
                slide->alpha = 1;
            }
            ++currentSlide;
            if (Control* next = CurrentSlide()) {
                next->alpha = 0;
                Show(next, true);
            }
            _stage = Stage::In;
            fadeAnimation.StartAnimation(1, 0, MathLib::Curve::NonLinear, FadeTime);
            break;
        case Stage::In:
            if (OnSlideOpen) OnSlideOpen();
            break;
        case Stage::Hide: {
            if (slide) {
                Show(slide, false);
                slide->alpha = 1;
            }
            auto complete = std::move(_hideComplete);
            _hideComplete = nullptr;
            if (complete) complete();
            break;
        }
        case Stage::None: break;
    }
}

void FadeSlideView::Awake() {
    Control::Awake();
    UpdateSlides();
}

void FadeSlideView::Update() {
    Control::Update();
    if (!fadeAnimation.Processing()) return;
    const float value = fadeAnimation.Update(Engine::Time::deltaTime());
    if (!fadeAnimation.Processing()) return;
    if (Control* slide = CurrentSlide()) slide->alpha = value;
}

}  // namespace Tarq::Zandrel::Intro
