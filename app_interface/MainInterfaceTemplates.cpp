#include "app_interface/MainInterfaceTemplates.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/glintor/CalibrationView.h"
#include "app_interface/CameraFadeScript.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InfoPanelTemplates.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/Toast.h"
#include "app_interface/TwoStateButton.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/text/TextMesh.h"
#include "menus/menu/NewMenuView.h"
#include "services/SafeZones.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/PanelManager.h"
#include "ui/core/SafeZoneControl.h"
#include "ui/core/TemplateParts.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Interface::Control;
using Interface::SearchTemplates;
using Interface::TemplateParts::Above;
using Interface::TemplateParts::LayerUnder;
using Interface::TemplateParts::Node;

const Color White(1, 1, 1, 1);
const Color Pale(0.72f, 0.77f, 0.88f, 1);
const Color Grey(0.62f, 0.67f, 0.78f, 1);
const Color BarFill(0.03f, 0.04f, 0.08f, 0.82f);
const Color StripFill(0.10f, 0.12f, 0.19f, 0.85f);
const Color OnBand(0.20f, 0.45f, 0.85f, 1);
const Color OnBandPressed(0.35f, 0.60f, 0.95f, 1);
const Color PressedGlow(1, 1, 1, 0.14f);
const Color PanelFill(0.06f, 0.07f, 0.11f, 1);
const Color TitleBarFill(0.10f, 0.12f, 0.17f, 1);

// Points of the title bar of the panels made here (the packaged title bar's height).
constexpr float PanelBarHeight = 48;

// The strip's buttons stand at their BorderMin.x from the strip's centre (MIN_SIDE of a strip
// without width); the strip moves so that the span of the shown ones is centred in its parent,
// whichever of them are shown, and keeps the bottom safe-zone inset below itself. The plate
// behind them takes that span.
class ViewButtonsStrip : public Control {
public:
    std::array<Control*, 3> buttons{};
    Control* plate = nullptr;

    void Layout(Control* parent) override {
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (Control* b : buttons)
            if (b && b->gameObject().activeSelf()) {
                lo = std::min(lo, b->BorderMin.x);
                hi = std::max(hi, b->BorderMin.x + b->DesignSize.x);
            }
        if (lo <= hi) {
            const float middle = (lo + hi) / 2;
            BorderMin.x = -middle;
            BorderMax.x = middle;
            if (plate) {
                plate->BorderMin.x = lo;
                plate->DesignSize.x = hi - lo;
            }
        }
        BorderMin.y = Lift + SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
        Control::Layout(parent);
    }
    // Points between the screen's bottom (or its safe-zone inset) and the buttons.
    static constexpr float Lift = 6;
};

// The bar's text column: between the two buttons, and no wider than a phone's on a wide screen.
class TextColumn : public Control {
public:
    float minBorder = 0, maxWidth = 0;

    void Layout(Control* parent) override {
        if (parent) BorderMin.x = BorderMax.x = std::max(minBorder, (parent->size(true).x - maxWidth) / 2);
        Control::Layout(parent);
    }
};

// The info panel's holder keeps the panel's top at the bar's bottom, the bar's height being set
// by the controller's layout before its children are laid out.
class InfoPanelHolder : public Control {
public:
    Control* bar = nullptr;
    Control* panel = nullptr;

    void Layout(Control* parent) override {
        if (bar && panel) panel->BorderMax.y = bar->DesignSize.y;
        Control::Layout(parent);
    }
};

using Interface::TemplateParts::Picture;

// An icon of the interface's art (32 x 32 at design size), centred.
Interface::Sprite& Icon(const std::string& name, GameObject& parent, const char* art, Color colour, float side) {
    return Picture(name, parent, std::string("Materials/Interface/") + art + "@1", {32, 32}, colour, Control::CENTER,
                   Control::CENTER, {side, side});
}

// A fill of its parent, first among its siblings so that it draws behind them.
Interface::Sprite& Fill(GameObject& parent, Color colour) { return SearchTemplates::Shade("Fill", parent, colour); }

// A rounded plate of the interface's art, tinted.
Interface::Sprite9& Plate(const std::string& name, GameObject& parent, Color colour, float inset = 0) {
    auto& s = Picture<Interface::Sprite9>(name, parent, "Materials/Interface/Plate@1", {32, 32}, colour);
    s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
    s.BorderMin = s.BorderMax = {inset, inset};
    return s;
}

Interface::SpriteText& Text(const std::string& name, GameObject& parent, float size, Color colour,
                            Interface::HorizontalAlignment alignment, Control::anchor y = Control::CENTER,
                            Vector2 design = {}) {
    auto& t = SearchTemplates::Text(name, parent, size, colour, Control::BOTH_SIDE, y, design);
    t.horizontalAlignment = alignment;
    return t;
}

// A look of a button: a control filling the button that holds the pictures given.
Control& Look(const char* name, GameObject& button) { return Node<Control>(name, button, Control::BOTH_SIDE, Control::BOTH_SIDE); }

// A button of one icon: pale, and white over a faint disc while pressed.
Interface::Button& IconButton(const std::string& name, GameObject& parent, const char* art, Control::anchor x) {
    auto& holder = GameObject::Create(name, &parent);
    holder.SetLayer(LayerUnder(parent));
    holder.SetActive(false);
    auto& b = holder.AddComponent<Interface::Button>();
    b.Anchor = {x, Control::CENTER};
    b.DesignSize = {MainInterfaceTemplates::BarButtonSize, MainInterfaceTemplates::BarButtonSize};
    Control& normal = Look("normal", holder);
    Icon("Icon", normal.gameObject(), art, White, 26);
    Control& pressed = Look("pressed", holder);
    Picture("Glow", pressed.gameObject(), "Materials/Interface/Mask@1", {32, 32}, PressedGlow, Control::CENTER, Control::CENTER,
            {40, 40});
    Icon("Icon", pressed.gameObject(), art, White, 26);
    b.SetMouseControl(true);
    holder.SetActive(true);
    return b;
}

// A view-mode button: off a pale icon, on a white icon on a blue band; pressed a shade lighter.
TwoStateButton& ViewButton(const std::string& name, GameObject& parent, const char* art) {
    auto& holder = GameObject::Create(name, &parent);
    holder.SetLayer(LayerUnder(parent));
    holder.SetActive(false);
    auto& b = holder.AddComponent<TwoStateButton>();
    b.Anchor = {Control::MIN_SIDE, Control::CENTER};
    b.DesignSize = MainInterfaceTemplates::ViewButtonSize;
    constexpr float IconSide = 30, BandInset = 5;
    auto look = [&](const char* lookName, Color band, bool withBand, Color icon) -> Control* {
        Control& l = Look(lookName, holder);
        if (withBand) Plate("Band", l.gameObject(), band, BandInset);
        Icon("Icon", l.gameObject(), art, icon, IconSide);
        return &l;
    };
    b.offNormal = look("offNormal", {}, false, Pale);
    b.offPressed = look("offPressed", PressedGlow, true, White);
    b.onNormal = look("onNormal", OnBand, true, White);
    b.onPressed = look("onPressed", OnBandPressed, true, White);
    holder.SetActive(true);
    return b;
}

void MakeTopPanel(GameObject& content, MainInterfaceTemplates::Parts& parts) {
    constexpr float Bar = MainInterfaceTemplates::BarHeight, Side = MainInterfaceTemplates::BarButtonSize + 8;
    auto& top = Node<Control>("TopPanel", content, Control::BOTH_SIDE, Control::MAX_SIDE, {0, Bar});
    Fill(top.gameObject(), BarFill);
    auto& safe = Node<Interface::SafeZoneControl>("SafeZone", top.gameObject(), Control::BOTH_SIDE, Control::MAX_SIDE, {0, Bar});
    safe.SetAutomatic(true);
    GameObject& in = safe.gameObject();
    parts.menuButton = &IconButton("MenuButton", in, "MenuBars", Control::MIN_SIDE);
    parts.menuButton->BorderMin.x = 4;
    parts.searchButton = &IconButton("SearchButton", in, "Magnifier", Control::MAX_SIDE);
    parts.searchButton->BorderMax.x = 4;
    // The title on the first line, the place and the clock under it at either end.
    auto& columnNode = GameObject::Create("Texts", &in);
    columnNode.SetLayer(LayerUnder(in));
    auto& column = columnNode.AddComponent<TextColumn>();
    column.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    column.minBorder = Side;
    column.maxWidth = 360;
    GameObject& texts = column.gameObject();
    auto& title = Text("ObjectTitle", texts, 17, White, Interface::HorizontalAlignment::Center, Control::MAX_SIDE, {0, 26});
    title.BorderMax.y = 6;
    title.TextMesh().fontStyle = Engine::FontStyle::Bold;
    title._minCharacterSize = 12;  // a long title shrinks before it is cut
    // The place may take most of the line; the clock ("28 Nov 12:00") needs some 80 points.
    auto& place = Text("CurrentLocation", texts, 12, Grey, Interface::HorizontalAlignment::Left, Control::MIN_SIDE, {0, 18});
    place.BorderMin.y = 7;
    place.BorderMax.x = 90;
    auto& clock = Text("CurrentTime", texts, 12, Pale, Interface::HorizontalAlignment::Right, Control::MIN_SIDE, {0, 18});
    clock.BorderMin.y = 7;
    clock.BorderMin.x = 120;
    parts.topPanel = &top;
    parts.topPanelSafeZoneControl = &safe;
    parts.objectTitle = &title;
    parts.currentLocation = &place;
    parts.currentTime = &clock;
}

void MakeViewButtons(GameObject& content, MainInterfaceTemplates::Parts& parts) {
    constexpr Vector2 B = MainInterfaceTemplates::ViewButtonSize;
    auto& node = GameObject::Create("ViewButtons", &content);
    node.SetLayer(LayerUnder(content));
    auto& strip = node.AddComponent<ViewButtonsStrip>();
    strip.Anchor = {Control::CENTER, Control::MIN_SIDE};
    strip.DesignSize = {0, B.y};
    auto& plate = Plate("Plate", node, StripFill);
    plate.Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
    plate.BorderMin.y = plate.BorderMax.y = 0;
    strip.plate = &plate;
    const char* names[] = {"MapButton", "BigButton", "GlintorButton"};
    const char* arts[] = {"ModeMap", "ModeSatellite", "ModeGlintor"};
    for (size_t i = 0; i < 3; ++i) {
        TwoStateButton& b = ViewButton(names[i], node, arts[i]);
        // Glintor shown: the three side by side around the centre.
        b.BorderMin.x = (static_cast<float>(i) - 1) * B.x;
        strip.buttons[i] = &b;
        parts.viewButtons[i] = &b;
    }
}

void MakeInfoPanel(GameObject& content, MainInterfaceTemplates::Parts& parts) {
    auto& node = GameObject::Create("InfoPanelHolder", &content);
    node.SetLayer(LayerUnder(content));
    auto& holder = node.AddComponent<InfoPanelHolder>();
    holder.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto prefab = InfoPanelTemplates::Load(InfoPanelTemplates::Panel);
    GameObject* made = prefab ? prefab->Instantiate(&node) : nullptr;
    parts.infoPanel = made ? made->GetComponent<InfoPanel>() : nullptr;
    if (!parts.infoPanel) return;
    parts.infoPanel->BorderMax.y = MainInterfaceTemplates::BarHeight;
    holder.bar = parts.topPanel;
    holder.panel = parts.infoPanel;
}

void MakeToast(GameObject& content, MainInterfaceTemplates::Parts& parts) {
    // After the panels' parent: the message shows over an open panel.
    auto& node = GameObject::Create("Toast", &content);
    node.SetLayer(LayerUnder(content));
    node.SetActive(false);
    auto& toast = node.AddComponent<Toast>();
    toast.Anchor = {Control::CENTER, Control::MIN_SIDE};
    toast.DesignSize = {300, 40};
    toast.BorderMin.y = MainInterfaceTemplates::ViewButtonSize.y + 20;
    auto& plate = Node<Control>("Background", node, Control::CENTER, Control::BOTH_SIDE);
    plate.BorderMin.x = plate.BorderMax.x = -16;  // reaches 16 points past the text either side
    Plate("Plate", plate.gameObject(), Color(0.16f, 0.18f, 0.25f, 1));
    toast.background = &plate;
    auto& box = Node<Control>("Box", node, Control::BOTH_SIDE, Control::BOTH_SIDE);
    toast.box = &box;
    toast.Label = &Text("Label", box.gameObject(), 14, White, Interface::HorizontalAlignment::Center);
    parts.toast = &toast;  // stays closed until opened
}

void MakePanels(GameObject& content, MainInterfaceTemplates::Parts& parts) {
    auto& panels = Node<Control>("Panels", content, Control::BOTH_SIDE, Control::BOTH_SIDE);
    auto& manager = panels.gameObject().AddComponent<Interface::PanelManager>();
    manager._parentTransform = &panels.gameObject();
    parts.panelManager = &manager;
}

void MakeCameraAndFade(GameObject& root, MainInterfaceTemplates::Parts& parts) {
    if (auto* interface = root.GetComponent<Interface::InterfaceRoot>()) {
        parts.interfaceCamera = &interface->EnsureCamera();
    } else {
        // As an interface root would make it.
        parts.interfaceCamera = root.GetComponent<Engine::Camera>();
        if (!parts.interfaceCamera) {
            parts.interfaceCamera = &root.AddComponent<Engine::Camera>();
            parts.interfaceCamera->orthographic = true;
            parts.interfaceCamera->cullingMask = Engine::LayerMask::GetMask({"UI"});
            parts.interfaceCamera->clearFlags = Engine::CameraClearFlags::Depth;
        }
    }
    auto& fade = root.AddComponent<CameraFadeScript>();
    fade.color = Color(0, 0, 0, 0);  // black, its alpha the fade's value
    fade.SetEnabled(false);  // on only while a fade shows
    parts.mainFade = &fade;
}

// The panels' templates.

template <typename T>
T& PanelRoot(const char* name, GameObject& parent, Control::anchor x) {
    auto& root = GameObject::Create(name, &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    T& panel = root.AddComponent<T>();
    panel.Anchor = {x, Control::BOTH_SIDE};
    return panel;
}

GameObject* MakeMenuView(GameObject& parent) {
    // A sheet from the left edge, the whole screen where that would cover most of it.
    auto& view = PanelRoot<Interface::Menu::NewMenuView>("MenuView", parent, Control::MIN_SIDE);
    GameObject& root = view.gameObject();
    Fill(root, PanelFill);
    if (auto shadow = SearchTemplates::Load("Prefabs/Interface/PanelShadow")) shadow->Instantiate(&root);
    auto& safe = Node<Interface::SafeZoneControl>("SafeZone", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    safe.SetAutomatic(true);
    // The tabs go in here; each tab's list clips itself to its own place under the tab's bar.
    view._safeZoneControl = &safe;
    return &root;
}

// The calibration panel's title bar elements, made by its navigation bar.
GameObject* MakeBackButton(GameObject& parent) {
    auto& holder = GameObject::Create("BackButton", &parent);
    holder.SetLayer(LayerUnder(parent));
    holder.SetActive(false);
    auto& b = holder.AddComponent<Interface::Button>();
    b.Anchor = {Control::MIN_SIDE, Control::CENTER};
    b.DesignSize = {40, 40};
    b.BorderMin.x = 8;
    Icon("Icon", Look("normal", holder).gameObject(), "BackArrow", White, 32);
    Control& pressed = Look("pressed", holder);
    Picture("Glow", pressed.gameObject(), "Materials/Interface/Mask@1", {32, 32}, PressedGlow);
    Icon("Icon", pressed.gameObject(), "BackArrow", White, 32);
    b.SetMouseControl(true);
    holder.SetActive(true);
    return &holder;
}

GameObject* MakeBarTitle(GameObject& parent) {
    auto& t = Text("Title", parent, 17, White, Interface::HorizontalAlignment::Center, Control::CENTER, {0, 22});
    t.BorderMin.x = t.BorderMax.x = 8;
    return &t.gameObject();
}

GameObject* MakeCalibrationView(GameObject& parent) {
    auto& view = PanelRoot<CalibrationView>("CalibrationView", parent, Control::BOTH_SIDE);
    GameObject& root = view.gameObject();
    Fill(root, PanelFill);
    auto& safe = Node<Interface::SafeZoneControl>("SafeZone", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    safe.SetAutomatic(true);
    GameObject& in = safe.gameObject();

    auto& bar = Node<Interface::NavigationBar>("TitleBar", in, Control::BOTH_SIDE, Control::MAX_SIDE, {0, PanelBarHeight});
    Fill(bar.gameObject(), TitleBarFill);
    static const auto back = std::make_shared<Engine::ObjectTemplate>("CalibrationBackButton", MakeBackButton);
    static const auto title = std::make_shared<Engine::ObjectTemplate>("CalibrationTitle", MakeBarTitle);
    bar.leftObject = back;
    bar.centerObject = title;
    view._navigationBar = &bar;

    // The rose takes the widest square that leaves the texts their room below it.
    constexpr float TextRoom = 190, Margin = 24;
    auto& body = Node<Control>("Body", in, Control::BOTH_SIDE, Control::BOTH_SIDE);
    body.BorderMax.y = PanelBarHeight;
    auto& rose = Node<Control>("CompassRoot", body.gameObject(), Control::CENTER, Control::MAX_SIDE);
    rose.BorderMax.y = Margin;
    rose.BorderMin.y = TextRoom;
    view._compassRoot = &rose;
    auto& texts = Node<Control>("DescriptionContent", body.gameObject(), Control::BOTH_SIDE, Control::BOTH_SIDE);
    texts.BorderMin.x = texts.BorderMax.x = 20;
    view._descriptionContent = &texts;
    GameObject& t = texts.gameObject();
    view._angle = &Text("Angle", t, 30, White, Interface::HorizontalAlignment::Center, Control::MAX_SIDE, {0, 42});
    view._angle->SetText("0°");
    auto& accuracy = Node<Control>("Accuracy", t, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 22});
    accuracy.BorderMax.y = 46;
    // The label and the value, centred as one line: each leaves the other's width beside it.
    view._sensorLabel = &Text("SensorLabel", accuracy.gameObject(), 15, Grey, Interface::HorizontalAlignment::Center,
                              Control::BOTH_SIDE);
    view._sensorValue = &Text("SensorValue", accuracy.gameObject(), 15, White, Interface::HorizontalAlignment::Center,
                              Control::BOTH_SIDE);
    auto& advice = Text("Description", t, 14, Grey, Interface::HorizontalAlignment::Center, Control::MAX_SIDE, {0, 90});
    advice.BorderMax.y = 76;
    advice.multiline = true;
    view._description = &advice;
    return &root;
}

}  // namespace

MainInterfaceTemplates::Parts MainInterfaceTemplates::Make(GameObject& root) {
    Parts parts;
    parts.skyContent = &Node<Control>("SkyContent", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    auto& content = Node<Control>("Content", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    parts.content = &content;
    GameObject& in = content.gameObject();
    // Over the sky's views (the view area, the map and the graph) and hit before them.
    Above(in);
    MakeTopPanel(in, parts);
    MakeViewButtons(in, parts);
    // After the strip: the opened panel reaches over it; the panels over both, the toast over all.
    MakeInfoPanel(in, parts);
    MakePanels(in, parts);
    MakeToast(in, parts);
    for (auto [name, steps] : {std::pair{"InfoPanelHolder", 1.0f}, std::pair{"Panels", 2.0f}, std::pair{"Toast", 3.0f}})
        for (GameObject* child : in.children())
            if (child->name() == name) Above(*child, steps);
    MakeCameraAndFade(root, parts);
    return parts;
}

void MainInterfaceTemplates::Build(InterfaceScript& script) {
    Register();
    const Parts parts = Make(script.gameObject());
    script.skyContent = parts.skyContent;
    script.content = parts.content;
    script.topPanel = parts.topPanel;
    script.topPanelSafeZoneControl = parts.topPanelSafeZoneControl;
    script.objectTitle = parts.objectTitle;
    script.currentLocation = parts.currentLocation;
    script.currentTime = parts.currentTime;
    script.menuButton = parts.menuButton;
    script.searchButton = parts.searchButton;
    script.viewButtons = parts.viewButtons;
    script.infoPanel = parts.infoPanel;
    script._toast = parts.toast;
    script.panelManager = parts.panelManager;
    script.interfaceCamera = parts.interfaceCamera;
    script._mainFade = parts.mainFade;
}

void MainInterfaceTemplates::Register() {
    SearchTemplates::Register(MenuViewPath, MakeMenuView);
    SearchTemplates::Register(CalibrationViewPath, MakeCalibrationView);
}

}  // namespace Tarq::Zandrel
