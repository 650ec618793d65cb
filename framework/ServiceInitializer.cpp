/*
 * Holds the registry's process-wide tables and the start-up walk that fills them. Awake goes
 * through the groups in order: class names pass through GetType and CreateInstance, templates are
 * instantiated and their root components wrapped by ComponentEntry, and both end in Put. A failed
 * creation is logged and the walk goes on. The tables have no locking, and their order matters,
 * because a lookup by interface takes the first match.
 */
#include "framework/ServiceInitializer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "framework/CrashReportHelper.h"
#include "framework/TracedException.h"

namespace Tarq {

// A vector and not a map, because Instance scans it from the front and registration order decides
// which object answers for an interface. Being local to the function, it exists from the first
// call on.
ServiceInitializer::Map& ServiceInitializer::ClassInstances() {
    static Map map;
    return map;
}

std::map<std::string, ServiceInitializer::ClassInfo>& ServiceInitializer::Classes() {
    static std::map<std::string, ClassInfo> classes;
    return classes;
}

// Templates are recognised by address, so two with the same name count as different.
std::vector<const ObjectTemplate*>& ServiceInitializer::InstantiatedTemplates() {
    static std::vector<const ObjectTemplate*> templates;
    return templates;
}

std::map<std::type_index, Engine::Component*>& ServiceInitializer::TemplateComponents() {
    static std::map<std::type_index, Engine::Component*> components;
    return components;
}

void ServiceInitializer::Put(std::type_index key, std::shared_ptr<Entry> entry) {
    auto& map = ClassInstances();
    for (auto& [k, e] : map)
        if (k == key) {
            // Replacing in place keeps the key's position, and with it the order in which
            // interface lookups see the objects.
            e = std::move(entry);
            return;
        }
    map.emplace_back(key, std::move(entry));
}

const ServiceInitializer::ClassInfo* ServiceInitializer::GetType(const std::string& className) {
    // Framework and application classes share the one table of names.
    auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : &it->second;
}

bool ServiceInitializer::IsClassValid(const std::string& className) {
    if (className.empty()) return false;
    const ClassInfo* info = GetType(className);
    return info && info->valid;
}

std::shared_ptr<ServiceInitializer::Entry> ServiceInitializer::ComponentEntry(Engine::Component* component) {
    auto entry = std::make_shared<Entry>();
    entry->component = component;
    // Casting to void gives the address of the complete object, whichever base the pointer came
    // from. UnregisterInstance relies on this to find all keys of one object.
    entry->identity = dynamic_cast<const void*>(component);
    entry->className = DemangledName(typeid(*component));
    return entry;
}

void ServiceInitializer::Awake() {
    // The scene objects made below become children of this one, so keeping it across scene changes
    // keeps them as well.
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    for (const auto& group : groups) {
        if (!group) continue;
        // Classes come first, so components of the same group's templates can already look them
        // up.
        Initialize(group->Classes(), gameObject());
        Initialize(group->Templates(), gameObject());
    }
}

void ServiceInitializer::Initialize(const std::vector<std::string>& classNames, Engine::GameObject& parent) {
    for (const auto& name : classNames) {
        if (name.empty()) continue;
        const ClassInfo* type = GetType(name);
        if (!type) {
            Engine::Log::Error("Class " + name + " not found");
            continue;
        }
        // Compares types, not names: a class registered under two names is still made once.
        bool known = std::any_of(ClassInstances().begin(), ClassInstances().end(),
                                 [&](const auto& p) { return p.first == type->type; });
        if (known) continue;
        // Null means that creation failed or a singleton gave no instance. No key is stored, so a
        // later group that names the class tries again.
        if (auto entry = CreateInstance(*type, name, parent)) Put(type->type, std::move(entry));
    }
}

void ServiceInitializer::Initialize(const std::vector<const ObjectTemplate*>& templates, Engine::GameObject& parent) {
    auto& done = InstantiatedTemplates();
    for (const ObjectTemplate* t : templates) {
        if (!t || std::find(done.begin(), done.end(), t) != done.end()) continue;
        Engine::GameObject* root = t->Instantiate(&parent);
        if (!root) {
            Engine::Log::Error("ServiceInitializer: can't instantiate template " + t->name);
            continue;
        }
        // Marked only after success, so a template that gave no root is tried again the next time
        // it is listed.
        done.push_back(t);
        for (Engine::Component* component : root->Components()) {
            std::string type = DemangledName(typeid(*component));
            // Searching backwards from position 0 can match only at the start, making this a
            // prefix test that leaves out the engine's own components.
            if (type.rfind("Engine::", 0) == 0) continue;
            std::type_index key = typeid(*component);
            // The first component of a type wins. A later one stays in the scene with its object
            // but is not registered.
            if (TemplateComponents().contains(key)) {
                Engine::Log::Error("ServiceInitializer: a component of the same type already exists: " + type +
                                   " (template " + t->name + ")");
                continue;
            }
            TemplateComponents()[key] = component;
            Put(key, ComponentEntry(component));
        }
    }
}

std::shared_ptr<ServiceInitializer::Entry> ServiceInitializer::CreateInstance(const ClassInfo& type,
                                                                              const std::string& className,
                                                                              Engine::GameObject& parent) {
    try {
        // Failures inside the new object's creation handlers count as failures of its creation.
        Engine::HookFailureScope propagate;
        auto entry = type.create(parent, className);
        if (!entry && type.kind == ClassKind::Plain) Engine::Log::Error("Class " + className + " has no default constructor");
        return entry;
    } catch (const std::exception& e) {
        std::string report = "Class " + className + " can't be initialized: " + DemangledName(typeid(e)) + ": " + e.what();
        try {
            // Does nothing if the exception carries no inner one; the report then stays a single
            // line.
            std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
            report += "\nInnerEx: " + DemangledName(typeid(inner)) + ": " + inner.what();
            auto* traced = dynamic_cast<const TracedException*>(&inner);
            if (traced && !traced->StackTrace().empty())
                report += "\n" + traced->StackTrace().substr(0, 700);
            else
                report += "\nNULL STACK";
        } catch (...) {
            // Reached when the inner failure is not a std::exception, so it has no text to add.
            report += "\nInnerEx: unknown: \nNULL STACK";
        }
        Engine::Log::Error(report);
        CrashReportHelper::LogException(CrashReportHelper::Failure{"std::runtime_error", report});
    }
    return nullptr;
}

// The table of class names is kept. Clearing the entries releases plain objects and data assets;
// scene components are not destroyed here.
void ServiceInitializer::ResetForTesting() {
    ClassInstances().clear();
    InstantiatedTemplates().clear();
    TemplateComponents().clear();
}

}  // namespace Tarq
