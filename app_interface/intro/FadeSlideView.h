#pragma once
// Pages shown one at a time and changed with a cross-fade: the page shown fades out over 0.25 s,
// the next one fades in over 0.25 s (the cosine ease), and OnSlideOpen follows once it is fully
// in. Pages may be question blocks of the introduction; a settled question's page can be dropped
// from the sequence. Main thread.
#include <functional>
#include <vector>

#include "app_interface/intro/IntroBlock.h"
#include "math/AnimatedEntity.h"
#include "ui/core/Control.h"

namespace Tarq::Zandrel::Intro {

class FadeSlideView : public Interface::Control {
public:
    static constexpr float FadeTime = 0.25f;

    std::function<void()> OnSlideOpen;
    std::vector<Interface::Control*> slides;
    int currentSlide = 0;
    MathLib::AnimatedFloat fadeAnimation;

    FadeSlideView();

    int ItemCount() const { return static_cast<int>(slides.size()); }
    bool IsLocationSlide() const { return currentSlide == 0; }
    bool IsLastSlide() const { return currentSlide == ItemCount() - 1; }
    Interface::Control* CurrentSlide() const;
    bool IsFading() const { return fadeAnimation.Processing(); }

    // Back to the first page.
    void Init();
    // Shows the current page alone.
    void UpdateSlides();
    // Drops every page that is a question block of that kind.
    void DeactivateSlide(IntroBlockType type);
    // Fades to the following page; nothing on the last one.
    void Next();
    // Fades the page shown out (ending a running fade first), then calls complete.
    void HideSlide(std::function<void()> complete);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Stage { None, Out, In, Hide };
    void OnFadeFinished();

    Stage _stage = Stage::None;
    std::function<void()> _hideComplete;
};

}  // namespace Tarq::Zandrel::Intro
