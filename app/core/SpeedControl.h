#pragma once
// A vertical slider whose value is a signed time speed: positions run from 0 at the bottom to 1
// at the top; the pause button sits at SliderZero, the upper track above it maps to speeds 0 to 1
// and the lower track below it to 0 to −1, with a dead zone of the button's radius on each side
// of the pause button. The upper and lower buttons step the speed by SliderStep, the pause button
// stops it; every step or stop animates the thumb and reports through OnChanged. Main thread.
#include <functional>

#include "math/AnimatedEntity.h"
#include "ui/core/Colored.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Slider.h"

namespace Tarq::Mirosa {

class SpeedControl : public Interface::Slider {
public:
    static constexpr double DEFAULT_MAX_SPEED = 1.7014118346046923e38;  // 2^127, kept for scene data
    float SliderZero = 0.4f;
    float SliderStep = 0.1f;
    Interface::Button* upperButton = nullptr;
    Interface::Button* lowerButton = nullptr;
    Interface::Button* pauseButton = nullptr;
    Interface::Colored* upperButtonIcon = nullptr;
    Interface::Colored* lowerButtonIcon = nullptr;
    Interface::Colored* pauseButtonIcon = nullptr;
    Interface::Control* upperTrack = nullptr;
    Interface::Control* lowerTrack = nullptr;
    Interface::Control* playIcon = nullptr;
    std::function<void()> OnOptimalSpeedSelected;
    std::function<float()> GetOptimalProgress;

    // Fractions of the control's height (0 while it has none).
    float PositiveSize() const;
    float NegativeSize() const;
    float ButtonRadius() const { return (1 - SliderZero - PositiveSize()) / 2; }
    float PositiveZero() const { return SliderZero + ButtonRadius(); }
    float PositiveOne() const { return PositiveZero() + PositiveSize(); }
    float NegativeZero() const { return SliderZero - ButtonRadius(); }
    float NegativeOne() const { return NegativeZero() - NegativeSize(); }

    double progressByPosition(double p) const;
    double positionByProgress(double v) const;
    double ProgressWithSign() const { return progressByPosition(Progress); }
    void SetProgressWithSign(double v) { Progress = positionByProgress(v); }
    float OptimalProgress() const { return GetOptimalProgress ? GetOptimalProgress() : SliderZero; }
    // The next step of SliderStep above (below) the position, skipping one closer than a tenth of
    // a step.
    double nextProgress() const;
    double prevProgress() const;

    void OnButtonClick(Interface::Button* who);
    // The thumb's looks are shown (alpha 1) or hidden (alpha 0).
    bool IsSliderVisible() const;
    void SetSliderVisible(bool visible);
    void SetProgressWithAnimation(double p);
    void Stop();

    // The thumb's centre for a position, screen pixels from the bottom (the touch space).
    float GetY(double progress);
    // A touch on a button away from the thumb is the button's, not a slide.
    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnEnd() override;
    // The pause button centred at SliderZero of the height, the upper track from there up, the
    // lower track from there down.
    void OnLayout() override;
    // The animations, then the icons' fades: a button's icon fades out while the thumb covers
    // that button and in otherwise, the play icon the other way round, 4 a second.
    void Update() override;

    static constexpr float IconFadePerSecond = 4;
    bool canMove = false;

protected:
    void Awake() override;

private:
    static bool IconHidden(const Interface::Colored* icon) { return icon && icon->color.a < 0.5f; }
    // The thumb stands within the button's height.
    bool ThumbCovers(Interface::Control* button);
    MathLib::AnimatedFloat progressAnimation;
};

}  // namespace Tarq::Mirosa
