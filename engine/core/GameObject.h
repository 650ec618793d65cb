#pragma once
// Scene objects: a name, a parent with ordered children, an active flag and components. Objects
// belong to the scene they were made in (their root's scene) unless marked to survive scene
// changes. Destroy (and loading or unloading scenes) during a frame takes effect at the end of
// the frame; DestroyImmediate at once, so never on an object whose hook is running.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// While one is alive on a thread, a failure inside a component hook (Awake, OnEnable...) reaches
// the caller (of AddComponent, SetActive...) instead of being logged; for code that must know
// whether an object could be made.
class HookFailureScope {
public:
    HookFailureScope();
    ~HookFailureScope();
    HookFailureScope(const HookFailureScope&) = delete;
    HookFailureScope& operator=(const HookFailureScope&) = delete;
    static bool Active();
};

class GameObject {
public:
    // Made in the scene being loaded, else in the active scene; under `parent` when given.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);
    // The object's root survives loading another scene in single mode.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    GameObject* parent() const { return _parent; }
    const std::vector<GameObject*>& children() const { return _children; }
    // Appends the object to the new parent's children (null: a root of its current scene).
    void SetParent(GameObject* parent);
    Scene* scene() const;
    // The names from the scene root down to this object, each followed by "/".
    std::string Path() const;
    // The descendant at a path of child names below this object ("Arm/Hand"; "" is the object
    // itself); null when there is none.
    GameObject* FindDescendant(std::string_view path);

    // The object's place in the world; every object has one.
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    // The layer (0 to 31) that cameras select by their culling mask; 0 ("Default") until set.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) found.push_back(t);
        return found;
    }
    std::vector<Component*> Components() const;

    // Active, enabled components of type T in every loaded scene and among the surviving objects.
    template <typename T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> found;
        for (Component* c : AllActiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    template <typename T>
    static T* FindObjectOfType() {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    static GameObject* Find(std::string_view name);

    std::weak_ptr<void> AliveToken() const { return _alive; }

private:
    friend struct Lifecycle;
    friend class SceneManager;
    explicit GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}
    void Attach(std::unique_ptr<Component> component);
    static std::vector<Component*> AllActiveComponents();

    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
    int _layer = 0;
    Scene* _scene = nullptr;  // meaningful for roots
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _pendingDestroy = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

inline Transform& Component::transform() const { return _gameObject->transform(); }

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
