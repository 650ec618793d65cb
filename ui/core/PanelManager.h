#pragma once
// Loads panels on demand from the object templates "Prefabs/Interface/" + the path registered
// for their type (packaged, else built in code and known to SearchTemplates' loader), keeps them for its whole life, reports their openings and closings (also to
// analytics as "Screen" events with the panel's plain class name), gives them the back key and
// re-sizes the open ones when the screen turns; the interface controller's PanelsBack asks it. A template that is missing, or whose root lacks
// the panel's type, is logged and nothing is kept, so opening or closing that type does nothing.
// Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Ref.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/Panel.h"

namespace Tarq::Interface {

class PanelManager : public Engine::Component {
public:
    static constexpr const char* PrefabFolder = "Prefabs/Interface/";

    Engine::GameObject* _parentTransform = nullptr;
    Panel::PanelEvent OnPanelLoaded, OnPanelWillOpen, OnPanelDidOpen, OnPanelWillClose, OnPanelDidClose;
    Engine::Signal<PanelManager*, float, Panel*> OpenCloseProgressChanged;

    // False (logged) when the type has a path already.
    template <typename T>
    bool RegisterPanel(const std::string& path) {
        return Register(typeid(T), path);
    }
    template <typename T>
    T* GetPanel(bool load) {
        return dynamic_cast<T*>(
            Get(typeid(T), load, [](Engine::GameObject& o) -> Panel* { return o.GetComponent<T>(); }));
    }
    template <typename T>
    void Open() {
        if (T* p = GetPanel<T>(true)) p->Open();
    }
    template <typename T>
    void Close() {
        if (T* p = GetPanel<T>(true)) p->Close();
    }
    template <typename T>
    bool IsOpen() {
        T* p = GetPanel<T>(false);
        return p && p->IsOpened();
    }
    template <typename T>
    bool IsAnyOpenExceptOne() {
        return AnyExcept(typeid(T), [](Panel& p) { return p.IsOpened(); });
    }
    template <typename T>
    bool IsAnyOpeningExceptOne() {
        return AnyExcept(typeid(T), [](Panel& p) { return p.IsOpening(); });
    }

    void CloseAll();
    bool IsAnyOpened();
    bool IsAnyAnimating();
    bool ShouldSkipTouch();
    std::vector<Panel*> Panels();
    void UpdatePanels();
    // Every opened panel gets the key, in load order; whether there was one.
    bool OnBackButtonPressed();
    virtual void OnOpenCloseProgressChanged(float progress, Panel* panel) {
        OpenCloseProgressChanged.Raise(this, progress, panel);
    }

    // "SearchView" for Tarq::Interface::SearchView.
    static std::string PlainClassName(const Panel& panel);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Loaded {
        Engine::Ref<Panel> panel;
        std::type_index type;
        std::vector<Engine::Connection> connections;
    };
    bool Register(const std::type_info& type, const std::string& path);
    Panel* Get(const std::type_info& type, bool load, const std::function<Panel*(Engine::GameObject&)>& find);
    Panel* LoadPanel(const std::type_info& type, const std::function<Panel*(Engine::GameObject&)>& find);
    bool AnyExcept(const std::type_info& type, const std::function<bool(Panel&)>& test);

    std::map<std::type_index, std::string> _panelsPaths;
    std::map<std::type_index, Engine::Ref<Panel>> _panels;
    std::vector<Loaded> _panelList;
    Engine::Connection _orientation;
    Engine::Ref<InterfaceRoot> _interface;
};

}  // namespace Tarq::Interface
