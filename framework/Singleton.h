#pragma once
// A scene component of which exactly one exists per class T: found in the loaded scenes or
// created on the first Instance (which must happen on the main thread), kept across scene
// changes, and never re-created once its object has been destroyed (at quit): from then on
// Instance is null, HasInstance false and IsDestroyed true for the rest of the run.
//
//   class Dispatcher : public Singleton<Dispatcher> { ... };
//
// A subclass overriding OnDestroy calls Singleton<T>::OnDestroy.
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/ISingleton.h"
#include "framework/TypeName.h"

namespace Tarq {

// Tests: every singleton class used so far forgets its instance and its destroyed state.
void ResetSingletonsForTesting();
namespace detail {
void RegisterSingletonReset(void (*reset)());
}

template <typename T>
class Singleton : public Engine::Component, public ISingleton {
public:
    static T* Instance() {
        std::lock_guard lock(Lock());
        static const bool registered = (detail::RegisterSingletonReset(&ResetForTesting), true);
        (void)registered;
        if (Quitting()) {
            Engine::Log::Info("[Singleton] Instance '" + FullClassName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!Stored().get()) {
            auto found = Engine::GameObject::FindObjectsOfType<T>();
            Stored() = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                Engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (found.empty()) {
                auto& object = Engine::GameObject::Create("(singleton) " + FullClassName<T>());
                Engine::GameObject::DontDestroyOnLoad(object);
                Stored() = &object.template AddComponent<T>();
            } else {
                Engine::Log::Info("[Singleton] Using instance already created: " + found.front()->gameObject().Path());
            }
        }
        return Stored().get();
    }

    static bool HasInstance() {
        std::lock_guard lock(Lock());
        return Stored().get() != nullptr && !Quitting();
    }

    static bool IsDestroyed() {
        std::lock_guard lock(Lock());
        return Quitting();
    }

    static void ResetForTesting() {
        std::lock_guard lock(Lock());
        Stored() = nullptr;
        Quitting() = false;
    }

protected:
    void OnDestroy() override {
        std::lock_guard lock(Lock());
        Quitting() = true;
    }

private:
    // Recursive: the new instance's Awake may ask for Instance again.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex mutex;
        return mutex;
    }
    static Engine::Ref<T>& Stored() {
        static Engine::Ref<T> instance;
        return instance;
    }
    static bool& Quitting() {
        static bool quitting = false;
        return quitting;
    }
};

}  // namespace Tarq
