#pragma once
// A weak reference to a scene object or component: answers null once the target is destroyed.
#include <memory>

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _target(target), _alive(target ? target->AliveToken() : std::weak_ptr<void>()) {}

    T* get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True for a reference that was set and whose target has since been destroyed.
    bool IsDestroyed() const { return _target != nullptr && _alive.expired(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _alive;
};

}  // namespace Engine
