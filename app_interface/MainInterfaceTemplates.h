#pragma once
// The main interface's own tree and the templates of two of its panels, built in code and drawn
// for the 667-point reference height.
//
// The tree (Make), under the interface's root after the sky views, in drawing order:
//   SkyContent     an empty full-screen control, the holder of the sky overlays;
//   Content        a full-screen control holding the rest:
//     TopPanel     the top bar (BarHeight points plus the top safe-zone inset) on a dark
//                  translucent fill; its SafeZone control (BarHeight high, the inset above it)
//                  holds the menu button (three bars, left) and the search button (a magnifier,
//                  right), 44 points square, and between them the satellite's title (bold,
//                  centred, first line) over the observer's place (left) and the clock (right);
//     ViewButtons  the strip at the bottom centre (the bottom safe-zone inset below it): the Map,
//                  Big and Glintor buttons, ViewButtonSize points each, left edges at BorderMin.x
//                  from the strip's centre, which keeps the shown buttons centred on the screen as
//                  a whole; off a pale icon, on a white icon on a blue band;
//     InfoPanelHolder  a full-screen control with the info panel, its top BarHeight (plus the
//                  inset) points below the screen's top;
//     Panels       a full-screen control with the panel manager (panels load under it);
//     Toast        the passing message above the strip (closed), over the panels.
// The alerts come after the tree, over everything. On the root itself the interface camera (the
// root's own, made when missing) and the mode fade (black, its alpha the fade), disabled.
// Everything stands on the "UI" layer.
//
// The panel templates (Register), answered by the toolkit's template loader:
//   "Prefabs/Interface/Menu/MenuView"               a full-screen settings menu, closed;
//   "Prefabs/Interface/Calibration/CalibrationView" the compass calibration, closed: a title bar
//                                                   with a back button, the rose's place, the
//                                                   heading, the accuracy line and the advice.
// Main thread.
#include <array>

#include "engine/math/Vector2.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Tarq {
class CameraFadeScript;
namespace Interface {
class Button;
class Control;
class PanelManager;
class SafeZoneControl;
class SpriteText;
}  // namespace Interface
}  // namespace Tarq

namespace Tarq::Zandrel {

class InfoPanel;
class InterfaceScript;
class Toast;
class TwoStateButton;

class MainInterfaceTemplates {
public:
    static constexpr const char* MenuViewPath = "Prefabs/Interface/Menu/MenuView";
    static constexpr const char* CalibrationViewPath = "Prefabs/Interface/Calibration/CalibrationView";
    // Points: the top bar below the safe-zone inset, its buttons, and one view button.
    static constexpr float BarHeight = 58;
    static constexpr float BarButtonSize = 44;
    static constexpr Engine::Vector2 ViewButtonSize{72, 56};

    struct Parts {
        Interface::Control* skyContent = nullptr;
        Interface::Control* content = nullptr;
        Interface::Control* topPanel = nullptr;
        Interface::SafeZoneControl* topPanelSafeZoneControl = nullptr;
        Interface::SpriteText* objectTitle = nullptr;
        Interface::SpriteText* currentLocation = nullptr;
        Interface::SpriteText* currentTime = nullptr;
        Interface::Button* menuButton = nullptr;
        Interface::Button* searchButton = nullptr;
        std::array<TwoStateButton*, 3> viewButtons{};
        InfoPanel* infoPanel = nullptr;
        Toast* toast = nullptr;
        Interface::PanelManager* panelManager = nullptr;
        Engine::Camera* interfaceCamera = nullptr;
        CameraFadeScript* mainFade = nullptr;
    };

    // The tree under root (see above). Under an inactive root the components awake with it.
    static Parts Make(Engine::GameObject& root);
    // The tree under the controller's object, its fields set.
    static void Build(InterfaceScript& script);
    // Makes the panel templates known to the toolkit's loader; again is harmless.
    static void Register();
};

}  // namespace Tarq::Zandrel
