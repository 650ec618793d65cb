/*
 * Turns a template path into a live control. The first Instance call registers the component types
 * and then fills a map of templates keyed by path. CreateWithFullPath looks in that map, falls
 * back to the packaged resources, instantiates the template under the given parent and returns the
 * first control found in the copy. Failures are logged and give null.
 */
#include "menus/menu/MenuBuilder.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "menus/menu/MenuComponents.h"

namespace Tarq::Interface::Menu {

std::unique_ptr<MenuBuilder> MenuBuilder::_instance;

namespace {
// The first control of the object or of its descendants, depth first.
Control* FirstControl(Engine::GameObject& o) {
    if (Control* c = o.GetComponent<Control>()) return c;
    for (Engine::GameObject* child : o.children())
        if (Control* c = FirstControl(*child)) return c;
    return nullptr;
}
}  // namespace

MenuBuilder& MenuBuilder::Instance() {
    if (!_instance) _instance.reset(new MenuBuilder());
    return *_instance;
}

void MenuBuilder::ResetForTesting() {
    if (_instance && _instance->objInstances) Engine::GameObject::DestroyImmediate(_instance->objInstances.get());
    _instance.reset();
}

MenuBuilder::MenuBuilder() {
    // The types come first, because the templates instantiated by the loop below are made of them.
    RegisterMenuComponents();
    objInstances = &Engine::GameObject::Create("MenuBuilderCache");
    objInstances->SetActive(false);
    Engine::GameObject::DontDestroyOnLoad(*objInstances);
    for (const char* path : {"Prefabs/Interface/ListItem", "Prefabs/Interface/Switcher",
                             "Prefabs/Interface/SwitcherDisabled", "Prefabs/Interface/Menu/Icons/Icon"})
        CacheResourceObject(path);
}

void MenuBuilder::CacheResourceObject(const std::string& path) {
    std::shared_ptr<const Engine::ObjectTemplate> t = Engine::Resources::Load<Engine::ObjectTemplate>(path);
    if (!t) {
        // A file that is there but does not load is an error; a missing one is not.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(Engine::Resources::folder()) / (path + ".template"), ec))
            Engine::Log::Warning("Unexisting prefab: " + path);
        return;
    }
    Engine::GameObject* copy = t->Instantiate(objInstances.get());
    if (!copy) {
        Engine::Log::Warning("Unexisting prefab: " + path);
        return;
    }
    // A copy without a control is still cached; CreateWithFullPath reports the lack when a row is
    // asked for.
    if (Control* c = FirstControl(*copy)) c->Layout(nullptr);
    // Reached only once a copy exists, so a template that failed stays out of the map and is
    // loaded anew on request.
    instantiatedObjects[path] = std::move(t);
}

Control* MenuBuilder::CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) {
    std::shared_ptr<const Engine::ObjectTemplate> t;
    if (auto it = instantiatedObjects.find(fullPath); it != instantiatedObjects.end()) t = it->second;
    else t = Engine::Resources::Load<Engine::ObjectTemplate>(fullPath);
    if (!t) {
        Engine::Log::Error("MenuBuilder.CreateWithFullPath: no template " + fullPath);
        return nullptr;
    }
    Engine::GameObject* copy = t->Instantiate(parent);
    Control* control = copy ? FirstControl(*copy) : nullptr;
    // A failed copy and a copy without a control share this error path; only the second leaves an
    // object to destroy.
    if (!control) {
        Engine::Log::Error("MenuBuilder.CreateWithFullPath: template " + fullPath + " holds no control");
        if (copy) Engine::GameObject::Destroy(copy);
        return nullptr;
    }
    // isEnabled can only take touches away: true leaves the control as its template made it.
    if (control->MouseControl()) control->SetMouseControl(isEnabled);
    return control;
}

}  // namespace Tarq::Interface::Menu
