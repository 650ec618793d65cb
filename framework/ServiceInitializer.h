#pragma once
// The start-up sequence and service locator in one. A ServiceInitializer component walks its
// ordered groups when it is created: each group's class names (created by kind, once per run) and
// then its object templates (instantiated once per run, their root components registered). From
// then on ServiceInitializer::Instance<T>() answers a service by class or interface: the object
// registered under exactly T, else the first registered object that is a T (then also cached
// under T), else null. Main thread only.
//
// Classes are created by name from a table of factories filled by the targets that own them:
//   ServiceInitializer::RegisterClass<ConfigInitializer>("Tarq.ConfigInitializer");
// The kind follows from the class: a DataAsset is made fresh; an ISingleton is taken from its
// Instance(); a scene component gets a scene object named as the class under the registry's
// object; any other class is made with its default constructor and owned by the registry.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "framework/ISingleton.h"
#include "framework/TypeName.h"

namespace Tarq {

// Base of the editor-made data assets (the groups themselves are data assets).
class DataAsset {
public:
    virtual ~DataAsset() = default;
};

// An object template (the engine's): made under a parent, returning its root. Packaged
// templates are loaded by name from the packaged resources folder (Engine::Resources).
using ObjectTemplate = Engine::ObjectTemplate;

class InitializerGroup : public DataAsset {
public:
    std::vector<std::string> classes;
    std::vector<const ObjectTemplate*> templates;

    const std::vector<std::string>& Classes() const { return classes; }
    void SetClasses(std::vector<std::string> value) { classes = std::move(value); }
    const std::vector<const ObjectTemplate*>& Templates() const { return templates; }
    void SetTemplates(std::vector<const ObjectTemplate*> value) { templates = std::move(value); }
};

enum class ClassKind { DataAsset, Singleton, Component, Plain };

class ServiceInitializer : public Engine::Component {
public:
    explicit ServiceInitializer(std::vector<std::shared_ptr<InitializerGroup>> groups = {})
        : groups(std::move(groups)) {}
    std::vector<std::shared_ptr<InitializerGroup>> groups;

    // One registered object: who owns it, how to test "is a T", and its identity.
    struct Entry {
        std::shared_ptr<void> owned;              // plain objects and data assets
        Engine::Component* component = nullptr;   // scene components (owned by their objects)
        std::function<void()> throwPointer;       // throws the object's pointer, for base tests
        const void* identity = nullptr;
        std::string className;
    };
    struct ClassInfo {
        std::string name;
        std::type_index type = typeid(void);
        ClassKind kind = ClassKind::Plain;
        bool valid = false;  // creatable (a plain class needs a default constructor)
        std::function<std::shared_ptr<Entry>(Engine::GameObject& parent, const std::string& name)> create;
    };

    template <typename T>
    static void RegisterClass(const std::string& fullName);
    static const ClassInfo* GetType(const std::string& className);
    static bool IsClassValid(const std::string& className);

    template <typename T>
    static T* Instance();
    template <typename T>
    static void RegisterInstance(T* instance);
    template <typename T>
    static void UnregisterInstance(T* instance);

    static void Initialize(const std::vector<std::string>& classNames, Engine::GameObject& parent);
    static void Initialize(const std::vector<const ObjectTemplate*>& templates, Engine::GameObject& parent);
    static std::shared_ptr<Entry> CreateInstance(const ClassInfo& type, const std::string& className,
                                                 Engine::GameObject& parent);

    // Tests: forgets every registration and template (a run never does).
    static void ResetForTesting();

protected:
    void Awake() override;

private:
    using Map = std::vector<std::pair<std::type_index, std::shared_ptr<Entry>>>;
    static Map& ClassInstances();
    static std::map<std::string, ClassInfo>& Classes();
    static std::vector<const ObjectTemplate*>& InstantiatedTemplates();
    static std::map<std::type_index, Engine::Component*>& TemplateComponents();

    template <typename T>
    static T* As(const Entry& entry);
    template <typename T>
    static std::shared_ptr<Entry> MakeEntry(T* object, std::shared_ptr<void> owned);
    static std::shared_ptr<Entry> ComponentEntry(Engine::Component* component);
    static void Put(std::type_index key, std::shared_ptr<Entry> entry);
};

template <typename T>
const void* IdentityOf(T* p) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(p);
    else
        return p;
}

template <typename T>
T* ServiceInitializer::As(const Entry& entry) {
    if (entry.component) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<T*>(entry.component);
        else
            return nullptr;
    }
    try {
        entry.throwPointer();
    } catch (T* p) {
        return p;
    } catch (...) {
    }
    return nullptr;
}

template <typename T>
std::shared_ptr<ServiceInitializer::Entry> ServiceInitializer::MakeEntry(T* object, std::shared_ptr<void> owned) {
    auto entry = std::make_shared<Entry>();
    entry->owned = std::move(owned);
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
        entry->component = object;
    } else {
        entry->throwPointer = [object] { throw object; };
    }
    entry->identity = IdentityOf(object);
    entry->className = FullClassName<T>();
    return entry;
}

template <typename T>
void ServiceInitializer::RegisterClass(const std::string& fullName) {
    ClassInfo info;
    info.name = fullName;
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        info.kind = ClassKind::DataAsset;
        info.valid = true;
        info.create = [](Engine::GameObject&, const std::string&) {
            auto object = std::make_shared<T>();
            return MakeEntry<T>(object.get(), object);
        };
    } else if constexpr (std::is_base_of_v<ISingleton, T>) {
        info.kind = ClassKind::Singleton;
        info.valid = true;
        info.create = [](Engine::GameObject&, const std::string&) -> std::shared_ptr<Entry> {
            auto* object = T::Instance();
            if (!object) return nullptr;
            return MakeEntry(object, nullptr);
        };
    } else if constexpr (std::is_base_of_v<Engine::Component, T>) {
        info.kind = ClassKind::Component;
        info.valid = true;
        info.create = [](Engine::GameObject& parent, const std::string& name) -> std::shared_ptr<Entry> {
            auto& object = Engine::GameObject::Create(name, &parent);
            try {
                return MakeEntry<T>(&object.AddComponent<T>(), nullptr);
            } catch (...) {
                Engine::GameObject::DestroyImmediate(&object);
                throw;
            }
        };
    } else {
        info.kind = ClassKind::Plain;
        info.valid = std::is_default_constructible_v<T>;
        info.create = [](Engine::GameObject&, const std::string&) -> std::shared_ptr<Entry> {
            if constexpr (std::is_default_constructible_v<T>) {
                auto object = std::make_shared<T>();
                return MakeEntry<T>(object.get(), object);
            } else {
                return nullptr;
            }
        };
    }
    Classes()[fullName] = std::move(info);
}

template <typename T>
T* ServiceInitializer::Instance() {
    const std::type_index key = typeid(T);
    auto& map = ClassInstances();
    for (auto& [k, entry] : map)
        if (k == key)
            if (T* found = As<T>(*entry)) return found;
    for (auto& [k, entry] : map) {
        if (T* found = As<T>(*entry)) {
            Put(key, entry);
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void ServiceInitializer::RegisterInstance(T* instance) {
    if (!instance) return;
    const std::type_index key = typeid(T);
    for (auto& [k, entry] : ClassInstances())
        if (k == key && As<T>(*entry)) return;  // the first registration wins
    Put(key, MakeEntry(instance, nullptr));
}

template <typename T>
void ServiceInitializer::UnregisterInstance(T* instance) {
    if (!instance) return;
    const void* identity = IdentityOf(instance);
    std::vector<std::type_index> keys;
    for (auto& [k, entry] : ClassInstances())
        if (entry->identity == identity) keys.push_back(k);
    auto& map = ClassInstances();
    for (auto& key : keys) std::erase_if(map, [&](const auto& p) { return p.first == key; });
}

}  // namespace Tarq
