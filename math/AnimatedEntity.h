#pragma once
// Animated values: ease from src to target over wholeTime seconds along a curve. The owner calls
// Update with the frame time once per frame and reads the current value; the call in which the
// time runs out returns exactly target, and the finish (OnFinish) is reported at the start of the
// next Update. Owners write target, src and OnFinish directly; to jump without animating they set
// target and src and call Update(0). Main thread.
#include <cstdint>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "math/Vector4D.h"

namespace Tarq::MathLib {

enum class Curve : int32_t {
    NonLinear = 0,
    Linear = 1,
    InOutQuad = 2,
    InOutCubic = 3,
    InQuad = 4,
    OutQuad = 5,
    InCubic = 6,
    OutCubic = 7,
};

// The easing value of the elapsed part t in single precision; t itself for an unknown curve.
float ProgressCurveValue(float t, Curve curve);

template <typename T>
class AnimatedEntity {
public:
    using OnFinishDelegate = std::function<void()>;

    T target{};
    T src{};
    T current{};
    // Part still to run: 1 at the start, 0 when done or never started.
    float time = 0;
    // Curve value of the elapsed part.
    float progress = 0;
    float wholeTime = 1;
    bool processing = false;
    OnFinishDelegate OnFinish;
    Curve curve = Curve::NonLinear;

    virtual ~AnimatedEntity() = default;

    // The value that weighs x1 by alpha1 and x2 by alpha2.
    virtual T Interpolate(const T& x1, const T& x2, float alpha1, float alpha2) const = 0;

    static float ProgressCurveValue(float t, Curve c) { return MathLib::ProgressCurveValue(t, c); }

    // Replaces a running animation without reporting its finish; 0 seconds jumps to the target
    // and reports the finish before returning.
    void StartAnimation(const T& targetEntity, const T& srcEntity, Curve animationCurve, float animationTime) {
        src = srcEntity;
        current = srcEntity;
        target = targetEntity;
        wholeTime = animationTime;
        curve = animationCurve;
        time = 1;
        progress = 0;
        processing = true;
        if (animationTime == 0) {
            time = 0;
            progress = 1;
            current = target;
            StopAnimation();
        }
    }

    const T& Update(float deltaTime) {
        if (time == 0 && processing) StopAnimation();
        // The finish callback may have started a new animation: time is read again.
        if (time == 0) {
            current = target;
        } else if (wholeTime > 0) {
            time = time - deltaTime / wholeTime;
            if (time < 0) time = 0;
            if (time > 0) {
                progress = ProgressCurveValue(1 - time, curve);
                current = Interpolate(src, target, 1 - progress, progress);
            } else {
                Arrive();
            }
        } else {
            Arrive();
        }
        return current;
    }

    // Reports the finish now, once; the value itself keeps moving toward target on later Updates.
    void StopAnimation() {
        if (!processing) return;
        processing = false;
        if (OnFinish) OnFinish();
    }

    bool Processing() const { return processing; }
    const T& Current() const { return current; }
    float Progress() const { return progress; }
    float PartElapsed() const { return 1 - time; }
    float PartLeft() const { return time; }

private:
    void Arrive() {
        time = 0;
        progress = 1;
        current = target;
    }
};

// The weighted sum x1 alpha1 + x2 alpha2, the weights taken in the value's scalar type S.
template <typename T, typename S = float>
class LinearAnimatedEntity : public AnimatedEntity<T> {
public:
    T Interpolate(const T& x1, const T& x2, float a1, float a2) const override {
        return x1 * static_cast<S>(a1) + x2 * static_cast<S>(a2);
    }
};

class AnimatedFloat : public LinearAnimatedEntity<float> {};
class AnimatedDouble : public LinearAnimatedEntity<double, double> {};
class AnimatedVector2 : public LinearAnimatedEntity<Engine::Vector2> {};
class AnimatedVector3 : public LinearAnimatedEntity<Engine::Vector3> {};
class AnimatedVector3D : public LinearAnimatedEntity<Vector3D, double> {};
class AnimatedVector4 : public LinearAnimatedEntity<Engine::Vector4> {};
class AnimatedVector4D : public LinearAnimatedEntity<Vector4D, double> {};

// The engine's spherical interpolation at alpha2 (alpha1 is not read).
class AnimatedQuaternion : public AnimatedEntity<Engine::Quaternion> {
public:
    Engine::Quaternion Interpolate(const Engine::Quaternion& x1, const Engine::Quaternion& x2, float,
                                   float a2) const override {
        return Engine::Quaternion::Slerp(x1, x2, a2);
    }
};

// QuaternionD::Slerp at alpha2 (alpha1 is not read).
class AnimatedQuaternionD : public AnimatedEntity<QuaternionD> {
public:
    QuaternionD Interpolate(const QuaternionD& x1, const QuaternionD& x2, float, float a2) const override {
        return QuaternionD::Slerp(x1, x2, static_cast<double>(a2));
    }
};

}  // namespace Tarq::MathLib
