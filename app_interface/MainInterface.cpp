#include "app_interface/MainInterface.h"

#include "app/core/MainScene.h"
#include "app/selection/SelectionScript.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/CaptionsScript.h"
#include "app/views/CardinalLabelsScript.h"
#include "app/views/PointerArrow.h"
#include "app/views/CamerasEffectsManager.h"
#include "app/views/MapControl.h"
#include "app/views/SkyViews.h"
#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/AppearanceView.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterfaceTemplates.h"
#include "app_interface/intro/IntroTemplates.h"
#include "app_interface/search/SearchPanelTemplates.h"
#include "engine/core/GameObject.h"
#include "menus/alerts/AlertManager.h"
#include "ui/core/PanelManager.h"
#include "ui/search/SearchTemplates.h"

namespace Tarq::Zandrel {

void MainInterface::RegisterTemplates() {
    MainInterfaceTemplates::Register();
    Search::SearchPanelTemplates::Register();
    // The panel manager asks for its panels below its own folder.
    Interface::SearchTemplates::Register(std::string(Interface::PanelManager::PrefabFolder) + InterfaceScript::IntroPanelPath,
                                         [](Engine::GameObject& parent) {
                                             auto made = Intro::IntroTemplates::Load(Intro::IntroTemplates::Multipage);
                                             return made ? made->Instantiate(&parent) : nullptr;
                                         });
}

void MainInterface::Install() {
    // The interface's template components go on top of the menus' own when the engine's parts
    // are installed.
    MainScene::InterfaceComponents() = [] {
        RegisterAppInterfaceComponents();
        AppearanceView::RegisterComponents();
    };
    RegisterTemplates();
    auto& hooks = MainScene::InterfaceHooks();
    hooks.makeController = [](Engine::GameObject& object) -> Interface::InterfaceRoot& {
        return object.AddComponent<InterfaceScript>();
    };
    hooks.buildTree = [](Interface::InterfaceRoot& root, SkyCore& core, SkyViews& views, SelectionScript& selection) {
        auto& script = static_cast<InterfaceScript&>(root);
        script.skyCore = &core;
        script.earthMap = views.map;
        script.altitudeGraph = views.strip;
        script.captions = views.captions;
        script.cardinalLabels = views.cardinals;
        script.pointerArrows = views.arrow;
        script.objectViewer = views.viewerControl;
        script.selection = &selection;
        script._effectsManager = CamerasEffectsManager::Instance();
        views.laidOutByInterface = true;
        if (views.map != nullptr) views.map->InitialSize.y = MapHeight;
        if (views.strip != nullptr) views.strip->InitialSize.y = GraphHeight;
        MainInterfaceTemplates::Build(script);
        // The sky's overlays are held by the sky content, which the interface's blur moves.
        if (script.skyContent != nullptr)
            for (Interface::Control* overlay : std::initializer_list<Interface::Control*>{
                     script.captions, script.cardinalLabels, script.pointerArrows})
                if (overlay != nullptr) overlay->gameObject().SetParent(&script.skyContent->gameObject());
    };
    hooks.wire = [](Interface::InterfaceRoot& root, Interface::Alerts::AlertManager& alerts) {
        auto& script = static_cast<InterfaceScript&>(root);
        script.alertManager = &alerts;
        // Before the root wakes: the alerts follow the panels' closings (the server's alerts).
        alerts._panelManager = script.panelManager;
    };
    hooks.openAtStart = [](const std::string& panel) {
        InterfaceScript::openAtStart = panel;
        InterfaceScript::skipIntro = true;
    };
    hooks.isSettled = [] {
        const InterfaceScript* script = InterfaceScript::Instance();
        return script == nullptr || script->IsSettled();
    };
}

void MainInterface::Uninstall() {
    MainScene::InterfaceHooks() = {};
    MainScene::InterfaceComponents() = nullptr;
}

}  // namespace Tarq::Zandrel
