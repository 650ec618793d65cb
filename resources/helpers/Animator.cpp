/*
 * Four concrete animators behind the factories at the bottom, so users hold no more than the
 * Animator interface. Two are leaves that call a stored action; the other two own child animators
 * and pass the frame time down through Step. Step skips the ended check that Update makes, so each
 * composite tests its child first, and the UpdateImpl bodies rely on being entered while HasEnded
 * is still false.
 */
#include "resources/helpers/Animator.h"

#include <algorithm>
#include <cmath>

namespace Tarq {

namespace {

class SingleAnimator : public Animator {
public:
    explicit SingleAnimator(std::function<void()> action) : _action(std::move(action)) {}
    bool HasEnded() const override { return _hasEnded; }

protected:
    void UpdateImpl(float) override {
        // Set before the action runs, so an action that calls Update on this animator again does
        // not fire a second time. The frame time plays no part.
        _hasEnded = true;
        if (_action) _action();
    }

private:
    bool _hasEnded = false;
    std::function<void()> _action;
};

class LerpAnimator : public Animator {
public:
    // Speed is in value units per second: from 0 to 1 at speed 2 takes 0.5 s.
    LerpAnimator(float x0, float x1, float speed, std::function<void(float)> action)
        : _x0(x0), _x1(x1), _duration(std::fabs(x0 - x1) / speed), _action(std::move(action)) {}
    bool HasEnded() const override { return _currentTime >= _duration; }

protected:
    void UpdateImpl(float deltaTime) override {
        _currentTime += deltaTime;
        // The time is added first, so a frame that overshoots reports _x1 itself, free of
        // rounding. The same test keeps a zero duration out of the division.
        const float x = HasEnded() ? _x1 : _x0 + (_x1 - _x0) * std::clamp(_currentTime / _duration, 0.0f, 1.0f);
        if (_action) _action(x);
    }

private:
    float _x0, _x1;
    float _currentTime = 0;
    float _duration;
    std::function<void(float)> _action;
};

class QueueAnimator : public Animator {
public:
    explicit QueueAnimator(std::vector<std::unique_ptr<Animator>> animators) : _animators(std::move(animators)) {}
    bool HasEnded() const override { return _currentAnimatorIndex >= _animators.size(); }

protected:
    void UpdateImpl(float deltaTime) override {
        Animator& current = CurrentAnimator();
        // A child can be over before its turn, such as a ramp between equal ends; it is then
        // passed without being stepped. Time left over when a child ends is not handed to the
        // next.
        if (!current.HasEnded()) Step(current, deltaTime);
        if (current.HasEnded()) ++_currentAnimatorIndex;
    }

private:
    // Valid only while the index is below the size, which HasEnded guarantees on entry to
    // UpdateImpl.
    Animator& CurrentAnimator() { return *_animators[_currentAnimatorIndex]; }
    std::vector<std::unique_ptr<Animator>> _animators;
    size_t _currentAnimatorIndex = 0;
};

class ParallelAnimator : public Animator {
public:
    explicit ParallelAnimator(std::vector<std::unique_ptr<Animator>> animators) : _animators(std::move(animators)) {}
    bool HasEnded() const override {
        // True for an empty list, so an empty group counts as ended.
        return std::all_of(_animators.begin(), _animators.end(), [](const auto& a) { return a->HasEnded(); });
    }

protected:
    void UpdateImpl(float deltaTime) override {
        for (auto& a : _animators)
            if (!a->HasEnded()) Step(*a, deltaTime);
    }

private:
    std::vector<std::unique_ptr<Animator>> _animators;
};

}  // namespace

std::unique_ptr<Animator> Animator::Single(std::function<void()> action) {
    return std::make_unique<SingleAnimator>(std::move(action));
}

std::unique_ptr<Animator> Animator::Lerp(float x0, float x1, float speed, std::function<void(float)> action) {
    return std::make_unique<LerpAnimator>(x0, x1, speed, std::move(action));
}

std::unique_ptr<Animator> Animator::Queue(std::vector<std::unique_ptr<Animator>> animators) {
    return std::make_unique<QueueAnimator>(std::move(animators));
}

std::unique_ptr<Animator> Animator::Parallel(std::vector<std::unique_ptr<Animator>> animators) {
    return std::make_unique<ParallelAnimator>(std::move(animators));
}

}  // namespace Tarq
