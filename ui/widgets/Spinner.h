#pragma once
// An endless strip (a reel or a dial) drawn as one textured quad whose texture coordinates scroll
// with its position. It is dragged or flung and glides with one of four kinds of inertia, may stop
// at borders and snap to a step, and at speed shows motion-blurred copies of the strip that lie
// side by side in the texture across the scroll direction. A full-size stop button in front of it
// stops it at a touch; a tap also makes the next drag start without speed. Positions are points
// of drag, which are texture pixels of the strip. Main thread.
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

class Button;

class Spinner : public SpriteBase {
public:
    enum PhysicsType { INFINITE_INNERTION = 0, SLOWDOWN = 1, NO_INNERTION = 2, BORDER_SLOWDOWN = 3 };
    enum SliderType { VERTICAL = 0, HORIZONTAL = 1 };
    using OnSpinnerDelegate = std::vector<std::function<void(Spinner* who, double pos, double deltaPos)>>;

    // An eased glide: the cubic Bézier from a to d over wholeTime from fromTime, starting at the
    // given speed (b = a + speed × wholeTime / 3) and ending at rest (c = d).
    class Slowdown {
    public:
        Slowdown(float fromTime, float wholeTime, double fromSpeed, double source, double target);
        // The duration that a constant deceleration from fromSpeed would take over the distance.
        Slowdown(float fromTime, double fromSpeed, double source, double target);
        double Value(float time, bool& finish) const;

    private:
        float _fromTime, _wholeTime;
        double _fromSpeed, _a, _b, _c, _d;
    };

    static constexpr double sliderSlowdown = 600;
    static constexpr double MaxSpeed = 1000;
    static constexpr double MinSpeed = 100;
    static constexpr double ZeroSpeed = 1.0 / 256;

    OnSpinnerDelegate OnSlided, OnContinued, OnStoped, OnUpdated;
    Button* StopButton = nullptr;
    int uv_blur_levels = 0;
    float repeat_pos = 80;
    float back_uv_left = 0, back_uv_top = 0, back_uv_width = 48, back_uv_height = 640;
    Engine::Vector2 insetMin{}, insetMax{};
    float texWidth = 0, texHeight = 0;
    double sliderPos = 0;
    double maximalPos = std::numeric_limits<double>::infinity();
    double minimalPos = -std::numeric_limits<double>::infinity();
    PhysicsType physicsType = SLOWDOWN;
    SliderType sliderType = VERTICAL;
    double borderCatchRange = 80;
    float borderReturnTime = 0.2f;
    double sliderSpeed = 0;
    double discretization = 0;
    double lastSlideTime = 0;
    float actualMovesTimeLimit = 0.3f;
    double prevSliderSpeed = 0, prevSliderPos = 0;

    bool IgnoreSlide() const { return lastSlideTime == 0; }
    void SetIgnoreSlide() {
        _ignoreMove = true;
        lastSlideTime = 0;
    }
    void Stop();
    void Continue();
    // Where a glide from here at the current speed comes to rest (snapped when there is a step).
    double InertionTarget() const;
    // The blurred copy the current speed shows (0: the sharp strip).
    int BlurCopy() const;
    // The strip's texture rectangle (left, top, width, height) now, in texture pixels.
    std::array<float, 4> StripRect() const;

    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() override { return sliderType == VERTICAL; }
    bool HasHorizontalRespond() override { return sliderType == HORIZONTAL; }
    void UpdateMesh() override;
    void SetUV();

protected:
    void Awake() override;
    void Update() override;

private:
    double Clamp(double v) const;
    double Length() ;
    static void Raise(const OnSpinnerDelegate& list, Spinner* who, double pos, double delta);
    bool _ignoreMove = false;
    std::vector<std::pair<float, float>> moves;
    std::optional<Slowdown> _slowdown;
};

}  // namespace Tarq::Interface
