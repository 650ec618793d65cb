/*
 * Loads a panel on the first request for its type and from then on relays its four transition
 * events. Registration stores a path by type, Get looks in the table of loaded panels, and
 * LoadPanel instantiates, prepares and subscribes. Queries and bulk operations run over the
 * load-ordered _panelList.
 */
#include "ui/core/PanelManager.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/Orientation.h"
#include "framework/TypeName.h"
#include "ui/core/UIUtils.h"
#include "ui/search/SearchTemplates.h"

namespace Tarq::Interface {

std::string PanelManager::PlainClassName(const Panel& panel) {
    std::string name = DemangledName(typeid(panel));
    const size_t bracket = name.find('<');
    // Searches backwards from the first '<', so that scopes inside template arguments are not
    // taken for the class's own: "A::Foo<B::C>" gives "Foo<B::C>". Without a bracket the whole
    // name is searched.
    const size_t colons = name.rfind("::", bracket);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void PanelManager::Awake() {
    if (Orientation* o = Orientation::Instance())
        _orientation = o->OrientationChanged.Subscribe([this] { UpdatePanels(); });
    auto scripts = Engine::GameObject::FindObjectsOfType<InterfaceRoot>();
    if (!scripts.empty()) {
        _interface = scripts.front();
        _interface->PanelsBack = [this] { return OnBackButtonPressed(); };
    }
}

void PanelManager::OnDestroy() {
    _orientation.reset();
    // The callback captures this manager, so it must not remain on the interface root after the
    // manager is gone.
    if (_interface) _interface->PanelsBack = nullptr;
    _panelList.clear();  // drops the subscriptions to every panel's events
    _panels.clear();
}

bool PanelManager::Register(const std::type_info& type, const std::string& path) {
    // emplace leaves an existing entry alone, so the first registered path stays in force.
    if (!_panelsPaths.emplace(type, path).second) {
        Engine::Log::Error("PanelManager.RegisterPanel: " + DemangledName(type) + " is registered already");
        return false;
    }
    return true;
}

Panel* PanelManager::Get(const std::type_info& type, bool load, const std::function<Panel*(Engine::GameObject&)>& find) {
    auto it = _panels.find(type);
    // An empty reference counts as not loaded and, if loading is allowed, leads to a new load.
    if (it != _panels.end() && it->second) return it->second.get();
    if (!load) return nullptr;
    Panel* panel = LoadPanel(type, find);
    // A failure is not remembered: the next loading request tries again and logs again.
    if (!panel) return nullptr;
    _panels[type] = panel;
    return panel;
}

Panel* PanelManager::LoadPanel(const std::type_info& type, const std::function<Panel*(Engine::GameObject&)>& find) {
    auto path = _panelsPaths.find(type);
    if (path == _panelsPaths.end()) {
        Engine::Log::Error("PanelManager.LoadPanel: no template registered for " + DemangledName(type));
        return nullptr;
    }
    const std::string resource = PrefabFolder + path->second;
    // A packaged template first, else one built in code (the application's panels).
    auto prefab = SearchTemplates::Load(resource);
    if (!prefab) {
        Engine::Log::Error("PanelManager.LoadPanel: no panel template \"" + resource + "\"");
        return nullptr;
    }
    Engine::GameObject* object = prefab->Instantiate(_parentTransform);
    Panel* panel = object ? find(*object) : nullptr;
    if (!panel) {
        Engine::Log::Error("PanelManager.LoadPanel: the template \"" + resource + "\" has no " + DemangledName(type));
        if (object) Engine::GameObject::DestroyImmediate(object);
        return nullptr;
    }
    const size_t slash = path->second.rfind('/');
    // Names the object after the last part of the path: "Screens/Search" gives "Search",
    // "Settings" stays as it is.
    object->SetName(slash == std::string::npos ? path->second : path->second.substr(slash + 1));
    UIUtils::ChangeStyleRecursively(object);
    object->SetActive(false);
    // At this point the panel is styled and switched off but in neither table yet, so a handler
    // should use the pointer it receives and not look the panel up.
    OnPanelLoaded.Raise(panel);
    Loaded entry{panel, std::type_index(type), {}};
    entry.connections.push_back(panel->OnWillOpen.Subscribe([this](Panel* p) {
        const std::string name = PlainClassName(*p);
        // The analytics event precedes the manager's own signal and the screen report follows it.
        Analytics::LogEvent("Screen", "Open", name, true);
        OnPanelWillOpen.Raise(p);
        Analytics::LogScreen(name);
    }));
    entry.connections.push_back(panel->OnDidOpen.Subscribe([this](Panel* p) { OnPanelDidOpen.Raise(p); }));
    entry.connections.push_back(panel->OnWillClose.Subscribe([this](Panel* p) {
        Analytics::LogEvent("Screen", "Close", PlainClassName(*p), true);
        OnPanelWillClose.Raise(p);
    }));
    entry.connections.push_back(panel->OnDidClose.Subscribe([this](Panel* p) { OnPanelDidClose.Raise(p); }));
    _panelList.push_back(std::move(entry));
    return panel;
}

// Compares the dynamic type of each loaded panel, not the type it was registered under.
bool PanelManager::AnyExcept(const std::type_info& type, const std::function<bool(Panel&)>& test) {
    for (Loaded& l : _panelList)
        if (Panel* p = l.panel.get(); p && std::type_index(typeid(*p)) != std::type_index(type) && test(*p)) return true;
    return false;
}

// Returns a copy of the list, so a handler that loads another panel while a caller loops does not
// disturb that loop.
std::vector<Panel*> PanelManager::Panels() {
    std::vector<Panel*> out;
    for (Loaded& l : _panelList)
        if (Panel* p = l.panel.get()) out.push_back(p);
    return out;
}

void PanelManager::CloseAll() {
    for (Panel* p : Panels()) p->Close();
}

bool PanelManager::IsAnyOpened() {
    for (Panel* p : Panels())
        if (p->IsOpened()) return true;
    return false;
}

bool PanelManager::IsAnyAnimating() {
    for (Panel* p : Panels())
        if (p->IsAnimating()) return true;
    return false;
}

bool PanelManager::ShouldSkipTouch() {
    for (Panel* p : Panels())
        if (p->IsOpened() && p->ShouldSkipTouch()) return true;
    return false;
}

// Closed panels are left out because WillOpen sizes them afresh.
void PanelManager::UpdatePanels() {
    for (Panel* p : Panels())
        if (!p->IsClosed()) p->InitSize();
}

// A panel that is still opening does not count as opened: it gets no key and does not make the
// result true.
bool PanelManager::OnBackButtonPressed() {
    bool any = false;
    for (Panel* p : Panels())
        if (p->IsOpened()) {
            p->OnBackButtonPressed();
            any = true;
        }
    return any;
}

}  // namespace Tarq::Interface
