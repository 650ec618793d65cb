#pragma once
// A value that moves to a new target over a given time along the NonLinear curve without its
// user advancing it: each change starts a per-frame task on an owner component that advances a
// tween (math/AnimatedEntity.h) every frame and hands every value to the update callback. The
// task reports the start value at once, interpolated values in the following frames, the exact
// target in the frame the time runs out, and the target once more in the next frame together
// with completion(true). A newer change retires the running task, which ends at its next frame
// with completion(false) and reports nothing more; a duration of 0 reports the target and
// completes inside the call. When the owner is disabled or destroyed its tasks stop without
// completing; when the entity is destroyed, its tasks end without another callback. Main thread.
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "math/AnimatedEntity.h"

namespace Tarq {

template <typename T, typename U>
class EngineAnimatedEntity {
public:
    using UpdateDelegate = std::function<void(const T&)>;
    using CompletionDelegate = std::function<void(bool reached)>;

    // Throws std::invalid_argument("owner") without an owner. Reports initialValue at once.
    EngineAnimatedEntity(const T& initialValue, UpdateDelegate animationUpdate, Engine::Component* owner)
        : _state(std::make_shared<State>()), _owner(owner) {
        if (owner == nullptr) throw std::invalid_argument("owner");
        _state->animationUpdate = std::move(animationUpdate);
        ChangeValue(initialValue, 0, nullptr);
    }
    ~EngineAnimatedEntity() { _state->destroyed = true; }
    EngineAnimatedEntity(const EngineAnimatedEntity&) = delete;
    EngineAnimatedEntity& operator=(const EngineAnimatedEntity&) = delete;

    const T& Value() const { return _state->animation.Current(); }
    void SetValue(const T& value) { ChangeValue(value, 0, nullptr); }
    // The most recently requested value.
    const T& Target() const { return _target; }

    void ChangeValue(const T& targetValue, float animationDuration, CompletionDelegate completion) {
        _target = targetValue;
        Engine::Component* owner = _owner.get();
        if (owner == nullptr) {
            Engine::Log::Error("EngineAnimatedEntity.ChangeValue: the owner component is gone; nothing is animated");
            return;
        }
        owner->StartTask(Animate(_state, _state->animation.Current(), targetValue, animationDuration,
                                 std::move(completion)));
    }

private:
    // Shared with the tasks, so that a task outliving the entity touches nothing freed.
    struct State {
        U animation;
        int animationId = 0;
        UpdateDelegate animationUpdate;
        bool destroyed = false;
    };

    static Engine::Routine Animate(std::shared_ptr<State> s, T src, T dst, float duration,
                                   CompletionDelegate completion) {
        const int id = ++s->animationId;
        s->animation.StartAnimation(dst, src, MathLib::Curve::NonLinear, duration);
        T v = src;
        while (s->animation.Processing()) {
            if (s->animationUpdate) s->animationUpdate(v);
            co_yield Engine::NextFrame{};
            if (s->destroyed) co_return;
            if (s->animationId != id) {
                if (completion) completion(false);
                co_return;
            }
            v = s->animation.Update(Engine::Time::deltaTime());
        }
        if (s->animationUpdate) s->animationUpdate(dst);
        if (completion) completion(true);
    }

    std::shared_ptr<State> _state;
    Engine::Ref<Engine::Component> _owner;
    T _target{};
};

// The value types in use; each adds only the constructor.
class EngineAnimatedFloat : public EngineAnimatedEntity<float, MathLib::AnimatedFloat> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedDouble : public EngineAnimatedEntity<double, MathLib::AnimatedDouble> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedVector2 : public EngineAnimatedEntity<Engine::Vector2, MathLib::AnimatedVector2> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedVector3 : public EngineAnimatedEntity<Engine::Vector3, MathLib::AnimatedVector3> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedVector4 : public EngineAnimatedEntity<Engine::Vector4, MathLib::AnimatedVector4> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedVector3D : public EngineAnimatedEntity<MathLib::Vector3D, MathLib::AnimatedVector3D> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedVector4D : public EngineAnimatedEntity<MathLib::Vector4D, MathLib::AnimatedVector4D> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedQuaternion : public EngineAnimatedEntity<Engine::Quaternion, MathLib::AnimatedQuaternion> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};
class EngineAnimatedQuaternionD : public EngineAnimatedEntity<MathLib::QuaternionD, MathLib::AnimatedQuaternionD> {
public:
    using EngineAnimatedEntity::EngineAnimatedEntity;
};

}  // namespace Tarq
