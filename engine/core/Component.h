#pragma once
// A behaviour attached to a scene object. The engine calls, in this order: Awake (once, when the
// object is first active), OnEnable (each time it becomes active and enabled), Start (once, before
// its first Update), Update (every frame while active and enabled), OnApplicationPause (pause and
// resume), OnApplicationQuit, OnDisable (each time it stops being active and enabled) and
// OnDestroy (once, when destroyed; only after Awake ran).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    // False for a component made on its own, not (yet) added to an object.
    bool hasGameObject() const { return _gameObject != nullptr; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Starts a per-frame task owned by this component: it runs at once to its first yield, then
    // frame by frame; it ends with the component's object (destroyed or made inactive).
    uint64_t StartTask(Routine routine);
    void StopTask(uint64_t id);
    void StopAllTasks();

    std::weak_ptr<void> AliveToken() const { return _alive; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend struct Lifecycle;
    GameObject* _gameObject = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _destroying = false;
};

}  // namespace Engine
