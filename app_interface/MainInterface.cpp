/*
 * Connects the interface to the Main scene by filling the scene's table of hooks; nothing is built
 * until the scene calls them. The scene's controller is made first, then buildTree hands it the
 * sky's views and builds the tree, and wire joins the alerts to the panel manager which that tree
 * brought. The remaining hooks set start options or answer questions about the running interface
 * as text. They capture nothing and find the controller through InterfaceScript::Instance() at
 * each call, so they hold no pointer to a scene that has gone.
 */
#include "app_interface/MainInterface.h"

#include <cmath>

#include "app/core/MainScene.h"
#include "app/core/States.h"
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
#include "app_interface/InfoPanel.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterfaceTemplates.h"
#include "app_interface/intro/IntroTemplates.h"
#include "app_interface/search/SearchPanelTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "menus/alerts/AlertManager.h"
#include "menus/menu/NewMenuList.h"
#include "menus/menu/NewMenuView.h"
#include "ui/core/PanelManager.h"
#include "ui/search/SearchTab.h"
#include "ui/search/SearchView.h"
#include "ui/search/SearchTemplates.h"

namespace Tarq::Zandrel {

void MainInterface::RegisterTemplates() {
    MainInterfaceTemplates::Register();
    Search::SearchPanelTemplates::Register();
    // The panel manager asks for its panels below its own folder.
    Interface::SearchTemplates::Register(std::string(Interface::PanelManager::PrefabFolder) + InterfaceScript::IntroPanelPath,
                                         [](Engine::GameObject& parent) {
                                             // A template that can't be loaded gives null instead
                                             // of an object, so whoever asks for the intro panel
                                             // has to allow for that.
                                             auto made = Intro::IntroTemplates::Load(Intro::IntroTemplates::Multipage);
                                             return made ? made->Instantiate(&parent) : nullptr;
                                         });
}

// Only stores functions and registers templates, so it needs no scene and no engine parts yet.
void MainInterface::Install() {
    // The interface's template components go on top of the menus' own when the engine's parts
    // are installed.
    MainScene::InterfaceComponents() = [] {
        RegisterAppInterfaceComponents();
        AppearanceView::RegisterComponents();
    };
    RegisterTemplates();
    auto& hooks = MainScene::InterfaceHooks();
    // The controller's type is settled here: buildTree and wire cast the root to InterfaceScript
    // without a check, so a root made any other way must not reach them.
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
        // Tells the views that the interface now places them. The map and the graph get their
        // design heights below, each only if the scene has that view.
        views.laidOutByInterface = true;
        if (views.map != nullptr) views.map->InitialSize.y = MapHeight;
        if (views.strip != nullptr) views.strip->InitialSize.y = GraphHeight;
        // Has to come before the overlays are moved: skyContent, their new parent, is made and
        // assigned in this call.
        MainInterfaceTemplates::Build(script);
        // The sky's overlays are held by the sky content, which the interface's blur moves.
        if (script.skyContent != nullptr)
            for (Interface::Control* overlay : std::initializer_list<Interface::Control*>{
                     script.captions, script.cardinalLabels, script.pointerArrows})
                if (overlay != nullptr) overlay->gameObject().SetParent(&script.skyContent->gameObject());
    };
    hooks.wire = [](Interface::InterfaceRoot& root, Interface::Alerts::AlertManager& alerts) {
        auto& script = static_cast<InterfaceScript&>(root);
        // Needs buildTree to have run, since the panel manager copied below is assigned there;
        // earlier it would pass on a pointer not yet set.
        script.alertManager = &alerts;
        // Before the root wakes: the alerts follow the panels' closings (the server's alerts).
        alerts._panelManager = script.panelManager;
    };
    // Both values are static, so they can be set before a controller exists. Opening a panel at
    // the start also skips the intro.
    hooks.openAtStart = [](const std::string& panel) {
        InterfaceScript::openAtStart = panel;
        InterfaceScript::skipIntro = true;
    };
    hooks.showAtOnce = [] { InterfaceScript::showAtOnce = true; };
    // With no controller there is nothing to wait for, so the answer is settled and a caller that
    // polls this doesn't wait forever.
    hooks.isSettled = [] {
        const InterfaceScript* script = InterfaceScript::Instance();
        return script == nullptr || script->IsSettled();
    };
    // Answers a question by name. An unknown name, a missing controller or a missing part gives an
    // empty string, so the caller can't tell these apart.
    hooks.describe = [](const std::string& name) -> std::string {
        InterfaceScript* script = InterfaceScript::Instance();
        if (script == nullptr) return {};
        Interface::PanelManager* panels = script->panelManager;
        if (name == "mode") return script->skyCore ? InterfaceScript::ModeName(script->skyCore->ViewerMode()) : "";
        if (name == "panel") {
            // The open panels by their objects' names, the info panel first.
            std::string open;
            // Joins names with commas and no spaces, as in "InfoPanel,MenuView".
            auto add = [&open](const std::string& n) { open += (open.empty() ? "" : ",") + n; };
            if (script->infoPanel != nullptr && script->infoPanel->Open()) add("InfoPanel");
            if (panels != nullptr)
                for (Interface::Panel* p : panels->Panels())
                    if (p != nullptr && p->IsOpened()) add(p->gameObject().name());
            // "none" means an interface with no open panel; an empty answer means there is no
            // interface.
            return open.empty() ? "none" : open;
        }
        if (name == "selected") return script->skyCore ? std::to_string(script->skyCore->satelliteID) : "";
        if (name == "reminders") return States::isSatelliteNotificationsOn ? "on" : "off";
        // The menu's current page: its shown section headers (the name and ":") and rows in order,
        // a shown row's second line, and where a drawn row's top edge is (window pixels from the top).
        auto* menu = panels != nullptr ? panels->GetPanel<Interface::Menu::NewMenuView>(false) : nullptr;
        // Null when the menu is absent, has no current tab, or its tab shows something other than
        // a menu list; the menu questions then answer with nothing.
        auto* page = menu && menu->CurrentTab() ? dynamic_cast<Interface::Menu::NewMenuList*>(menu->CurrentTab()->Content())
                                                : nullptr;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix; the rest of the name is the row's name.
        if (name == "menu.rows" || name.rfind("menu.comment.", 0) == 0 || name.rfind("menu.top.", 0) == 0) {
            if (page == nullptr) return {};
            std::string rows;
            for (int s = 0; s < page->SectionCount(); ++s) {
                // A section without header space shows no header and is left out, but its rows are
                // still listed. A section "View" with rows "Stars" and "Names" reads "View: Stars
                // Names".
                if (page->GetHeaderSpace(s) > 0) rows += (rows.empty() ? "" : " ") + page->GetSection(s).Name.value_or("") + ":";
                for (int i = 0; i < page->ItemCount(s); ++i) {
                    // Rows without height are hidden. They are skipped for the comment and top
                    // questions too, so asking for a hidden row gives an empty answer. Of several
                    // shown rows with one name, the first that has a control answers.
                    if (page->GetItemSpace(s, i) <= 0) continue;
                    Interface::Menu::IMenuItem* item = page->GetItem(s, i);
                    if (name == "menu.rows") rows += (rows.empty() ? "" : " ") + item->Name();
                    else if (name == "menu.comment." + item->Name() && item->Control() != nullptr) return item->Control()->Comment();
                    else if (name == "menu.top." + item->Name() && item->Control() != nullptr &&
                             item->Control()->gameObject().activeInHierarchy()) {
                        Interface::Control* row = item->Control();
                        // Positions are measured from the screen's centre with y upwards, and the
                        // answer from its top downwards. On a screen 1920 high, a row 100 high
                        // centred at y = 400 has its top at 960 - 400 - 50 = 510.
                        const float top = static_cast<float>(Engine::Screen::height()) / 2 - row->position().y - row->size().y / 2;
                        return std::to_string(static_cast<int>(std::lround(top)));
                    }
                }
            }
            // For a comment or a top, reaching this point means that no shown row matched; the
            // names gathered on the way are dropped.
            return name == "menu.rows" ? rows : "";
        }
        auto* search = panels != nullptr ? panels->GetPanel<Interface::SearchView>(false) : nullptr;
        // A tab without any search text and a missing tab both read as empty.
        if (name == "search.text") return search && search->_currentTab ? search->_currentTab->SearchText().value_or("") : "";
        if (name == "search.tab") return search && search->CurrentTab() ? search->CurrentTab()->Title() : "";
        return {};
    };
}

// Clears the hooks and the component function, so scenes built later get neither. Registered
// templates stay registered, and a controller already made is left alone.
void MainInterface::Uninstall() {
    MainScene::InterfaceHooks() = {};
    MainScene::InterfaceComponents() = nullptr;
}

}  // namespace Tarq::Zandrel
