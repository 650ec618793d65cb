/*
 * Builds the search panel, its tab buttons and its list rows in code, as trees of game objects
 * registered under template names. Register ties each name to a builder, and MakePanel loads the
 * panel's template and returns its view. The builders share one order: create the root switched
 * off, add and wire the parts, switch it on, then turn on touch where it is wanted. Names, sizes
 * and borders here must agree with the code that reads them, such as SearchListItem's layout.
 */
#include "app_interface/search/SearchPanelTemplates.h"

#include <string>

#include "app_interface/search/SearchListItem.h"
#include "app_interface/search/TrackedDetailControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayerMask.h"
#include "framework/Localization.h"
#include "ui/text/SpriteBase.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/ListItem.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/TemplateParts.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Interface::Control;
using Interface::SearchTemplates;

// The navigation bar (the tab's title) at the top, the search field under it, then the tab bar.
constexpr float BarHeight = 56, TopBars = 2 * BarHeight, TabBarHeight = 48, DesignWidth = 360, MagnifierSize = 20;

using Interface::TemplateParts::Above;
using Interface::TemplateParts::LayerUnder;
using Interface::TemplateParts::Node;
using Interface::TemplateParts::Picture;


// Takes a control as parent and passes its game object on to the imported Node, which does the
// work.
template <typename T>
T& Node(const std::string& name, Control& parent, Control::anchor x, Control::anchor y, Vector2 size = {}) {
    return Node<T>(name, parent.gameObject(), x, y, size);
}

// A line of one colour: `size` gives its thickness on the side it does not stretch.
Control& Line(const std::string& name, GameObject& parent, Control::anchor x, Control::anchor y, Vector2 size, Color colour) {
    auto& line = Node<Control>(name, parent, x, y, size);
    SearchTemplates::Shade("line", line.gameObject(), colour, 1);
    return line;
}

// Builds one button of the tab bar, with a face for each state under the names "off" and "on".
GameObject* MakeCheckBox(GameObject& parent) {
    auto& root = GameObject::Create("CheckBox", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& box = root.AddComponent<Interface::CheckBox>();
    box.Anchor = {Control::RATIO, Control::BOTH_SIDE};
    // A third of the 360 wide design, 120, so three tabs fill the bar and the panel's separators
    // fall between them.
    box.DesignSize = {DesignWidth / 3, 0};
    for (const char* look : {"off", "on"}) {
        const bool on = std::string_view(look) == "on";
        auto& face = Node<Control>(look, root, Control::BOTH_SIDE, Control::BOTH_SIDE);
        if (on) {
            // The selected tab is marked by a band 6 points high along the bottom, besides its
            // whiter caption.
            auto& band = Node<Control>("band", face.gameObject(), Control::BOTH_SIDE, Control::MIN_SIDE, {0, 6});
            SearchTemplates::Shade("fill", band.gameObject(), Color(0.25f, 0.55f, 1, 1), 1);
        }
        auto& caption = SearchTemplates::Text("caption", face.gameObject(), 15, on ? Color(1, 1, 1, 1) : Color(0.55f, 0.55f, 0.6f, 1));
        caption.horizontalAlignment = Interface::HorizontalAlignment::Center;
        caption.transform().SetLocalPosition({0, 0, -0.5f});
    }
    root.SetActive(true);
    box.SetMouseControl(true);
    return &root;
}

// The tracked toggle: a box (the interface's check-box pictures) and its caption, side by side.
TrackedDetailControl& MakeToggle(GameObject& parent) {
    auto& node = GameObject::Create("SelectableGroup", &parent);
    node.SetLayer(LayerUnder(parent));
    node.SetActive(false);
    auto& toggle = node.AddComponent<TrackedDetailControl>();
    toggle.Anchor = {Control::CENTER, Control::CENTER};
    // This width is what the row gives up on its right side while the toggle is shown.
    toggle.DesignSize = {96, 44};
    auto& boxNode = GameObject::Create("checkBox", &node);
    boxNode.SetLayer(node.layer());
    // The box is completed and switched on by itself first; the toggle around it follows once it
    // knows its box.
    boxNode.SetActive(false);
    auto& box = boxNode.AddComponent<Interface::CheckBox>();
    box.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    for (const char* look : {"off", "on"}) {
        const bool on = std::string_view(look) == "on";
        auto& face = Node<Control>(look, boxNode, Control::BOTH_SIDE, Control::BOTH_SIDE);
        auto& mark = Node<Interface::Sprite>("mark", face.gameObject(), Control::MIN_SIDE, Control::CENTER, {22, 22});
        mark.SetMaterial(Engine::Resources::Load<Engine::Material>(on ? "Materials/Interface/CheckBoxOn@2"
                                                                      : "Materials/Interface/CheckBoxOff@2"),
                         true);
        mark.uv_width = mark.uv_height = 64;
        auto& caption = SearchTemplates::Text("caption", face.gameObject(), 13, on ? Color(0.45f, 0.85f, 0.55f, 1) : Color(0.7f, 0.7f, 0.75f, 1));
        // The mark is 22 wide at the left edge, so the caption starts 6 points after it.
        caption.BorderMin.x = 28;
        (on ? toggle.onTitle : toggle.offTitle) = &caption;
    }
    boxNode.SetActive(true);
    // Has to be set before the toggle is switched on, like onTitle and offTitle in the loop above.
    toggle.checkBox = &box;
    node.SetActive(true);
    toggle.SetMouseControl(true);
    return toggle;
}

// Builds one row: backgrounds, a cell with three texts, the separator and the control at the
// right. The fields set here are the numbers that SearchListItem later turns into borders.
GameObject* MakeRow(GameObject& parent) {
    auto& root = GameObject::Create("ListItemSearch", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& row = root.AddComponent<SearchListItem>();
    row.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    row.DesignSize = {0, 70};
    SearchTemplates::Shade("normal", root, Color(0.12f, 0.12f, 0.14f, 1), 2).colorTag.clear();
    // The pressed background starts hidden; it would otherwise cover the normal one.
    SearchTemplates::Shade("pressed", root, Color(0.3f, 0.3f, 0.36f, 1), 2).gameObject().SetActive(false);
    auto& cell = Node<Control>("Cell", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    row._cellContainer = &cell;
    row._title = &SearchTemplates::Text("title", cell.gameObject(), 18, Color(1, 1, 1, 1));
    row._comment = &SearchTemplates::Text("comment", cell.gameObject(), 13, Color(0.65f, 0.65f, 0.7f, 1));
    row._comment->SetActive(false);
    row._subComment = &SearchTemplates::Text("subComment", cell.gameObject(), 12, Color(0.5f, 0.7f, 0.9f, 1), Control::BOTH_SIDE,
                            Control::MAX_SIDE);
    // Must be off at the start: SetNoradId with an empty value finds the text unchanged and
    // returns without hiding the line.
    row._subComment->SetActive(false);
    // Title at the top, the comment under it and the NORAD line at the bottom of the 70 points.
    row._spaceBeforeTitle = 5;
    row._titleBorder = 5;
    // Goes into BorderMin.y and so counts from the bottom, unlike the title's and the NORAD line's
    // borders, which count from the top.
    row._commentBorder = 25;
    // From 48 down to 70 there are 22 points left for the NORAD line.
    row._subCommentBorder = 48;
    auto& separator = Line("separatorBottom", root, Control::BOTH_SIDE, Control::MIN_SIDE, {0, 1}, Color(0.35f, 0.35f, 0.4f, 1));
    // Equal to _defaultBorder, so the separator starts under the text of a row without a left
    // control.
    separator.BorderMin.x = 16;
    row._separatorBottom = &separator;
    row._defaultBorder = 16;
    row._leftControlSpace = 12;
    // With the toggle shown and no outer border, the texts keep 96 + 8 = 104 points free on the
    // right.
    row._rightControlSpace = 8;
    // Not zero, which is what lets SearchListItem::UpdateBordersY use its own three-line
    // placement; the value matches the design height above.
    row._customHeight = 70;

    auto& detailsNode = GameObject::Create("Right", &cell.gameObject());
    detailsNode.SetLayer(root.layer());
    detailsNode.SetActive(false);
    auto& details = detailsNode.AddComponent<Interface::ListItemDetails>();
    details.Anchor = {Control::MAX_SIDE, Control::CENTER};
    details.detailsControls.push_back(nullptr);  // None shows nothing
    // The button is 40 points square around a 24 point chevron, which gives a finger more room
    // than the picture does.
    auto& group = Node<Interface::Button>("Group", detailsNode, Control::CENTER, Control::CENTER, {40, 40});
    auto& chevron = Node<Interface::Sprite>("normal", group.gameObject(), Control::CENTER, Control::CENTER, {24, 24});
    chevron.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Chevron@1"), true);
    chevron.uv_width = chevron.uv_height = 32;
    chevron.color = Color(0.7f, 0.7f, 0.75f, 1);
    group.SetMouseControl(true);
    details.detailsControls.push_back(&group);
    // The position in this list is the control's type: nothing, group, selectable group. Changing
    // the order of the three push_back calls would show the wrong control.
    details.detailsControls.push_back(&MakeToggle(detailsNode));
    detailsNode.SetActive(true);
    // Set before the row is switched on. The row reserves room for this control as long as its
    // object is active.
    row._right = &details;
    root.SetActive(true);
    row.SetMouseControl(true);
    return &root;
}

// A bar's back button: the interface's back arrow, white over a faint disc while pressed.
Interface::Button& BackButton(Control& bar) {
    // 56 wide and as high as its bar; both bars are 56 high, so the touch area is square.
    auto& b = Node<Interface::Button>("BackButton", bar, Control::MIN_SIDE, Control::BOTH_SIDE, {56, 0});
    for (const char* look : {"normal", "pressed"}) {
        auto& face = Node<Control>(look, b, Control::BOTH_SIDE, Control::BOTH_SIDE);
        // The disc is made before the arrow so that the arrow lies over it.
        if (std::string_view(look) == "pressed")
            Picture("Glow", face.gameObject(), "Materials/Interface/Mask@1", {32, 32}, Color(1, 1, 1, 0.14f), Control::CENTER,
                    Control::CENTER, {40, 40});
        Picture("Icon", face.gameObject(), "Materials/Interface/BackArrow@1", {32, 32}, Color(1, 1, 1, 1), Control::CENTER,
                Control::CENTER, {28, 28});
    }
    b.SetMouseControl(true);
    return b;
}

// Builds one of the panel's two pages, alike in structure. From the top, the navigation bar takes
// 0 to 56 and the search bar 56 to 112; the list has the rest. Both pages' lists are cut by the
// one clipping panel passed in.
Interface::SearchTabView& Page(const std::string& name, SatelliteSearchView& view, Interface::ClippingPanel& clip) {
    auto& page = Node<Interface::SearchTabView>(name, view, Control::BOTH_SIDE, Control::BOTH_SIDE);
    auto& nav = Node<Interface::NavigationBar>("NavigationBar", page, Control::BOTH_SIDE, Control::MAX_SIDE, {0, BarHeight});
    SearchTemplates::Shade("shade", nav.gameObject(), Color(0.16f, 0.17f, 0.2f, 1), 5);
    auto& title = SearchTemplates::Text("Title", nav.gameObject(), 20, Color(1, 1, 1, 1), Control::BOTH_SIDE, Control::BOTH_SIDE);
    title.horizontalAlignment = Interface::HorizontalAlignment::Center;
    // Wider than the back button's 56, and the same on both sides so that the title stays in the
    // middle of the bar.
    title.BorderMin.x = title.BorderMax.x = 60;
    BackButton(nav);
    Node<Interface::SimpleWaitWheel>("NavigationWaitWheel", nav, Control::MAX_SIDE, Control::CENTER, {28, 28});

    auto& edit = Node<Control>("EditBar", page, Control::BOTH_SIDE, Control::MAX_SIDE, {0, BarHeight});
    // Moves the search bar down by the height of the navigation bar above it.
    edit.BorderMax.y = BarHeight;
    SearchTemplates::Shade("shade", edit.gameObject(), Color(0.12f, 0.13f, 0.16f, 1), 5);
    // The field's frame: a rounded plate a shade lighter than the bar, between the back button and
    // the bar's right end.
    auto& frame = Picture<Interface::Sprite9>("Frame", edit.gameObject(), "Materials/Interface/Plate@1", {32, 32},
                                              Color(0.20f, 0.22f, 0.27f, 1));
    frame.BorderLeft = frame.BorderRight = frame.BorderTop = frame.BorderBottom = 10;
    // The back button's 40 point disc sits in the middle of 56 and ends at 48, so a frame from 52
    // on does not touch it.
    frame.BorderMin = {52, 8};
    frame.BorderMax = {8, 8};
    // The field's sign at the frame's left end, the text after it.
    auto& magnifier = Picture("Magnifier", edit.gameObject(), "Materials/Interface/Magnifier@1", {32, 32},
                              Color(0.62f, 0.65f, 0.72f, 1), Control::MIN_SIDE, Control::CENTER, {MagnifierSize, MagnifierSize});
    // 10 points inside the frame, which starts at 52.
    magnifier.BorderMin.x = 62;
    auto& fieldNode = GameObject::Create("EditField", &edit.gameObject());
    fieldNode.SetLayer(edit.gameObject().layer());
    // Off until the placeholder text has been added as its child.
    fieldNode.SetActive(false);
    auto& field = fieldNode.AddComponent<Interface::EditText>();
    field.viaGUI = true;
    field.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The text starts at 62 + 20 + 8 = 90, which is 8 points after the magnifier's right edge. A
    // change to the magnifier's place must be repeated here.
    field.BorderMin = {62 + MagnifierSize + 8, 10};
    field.BorderMax = {12, 10};
    // Shown while the field is empty: what it is for.
    auto& hint = SearchTemplates::Text("PlaceHolder", fieldNode, 17, Color(0.55f, 0.57f, 0.63f, 1), Control::BOTH_SIDE,
                                       Control::BOTH_SIDE);
    hint.horizontalAlignment = Interface::HorizontalAlignment::Left;
    hint.SetText(Localization::Localize("SEARCH_PLACEHOLDER"));
    fieldNode.SetActive(true);
    BackButton(edit);

    auto& list = Node<Interface::SearchList>("List", page, Control::BOTH_SIDE, Control::BOTH_SIDE);
    // The list starts at 112, behind the tab bar; with the inset of 48 its first row begins at
    // 160.
    list.BorderMax.y = TopBars;
    list.minInset = TabBarHeight;  // the first row starts under the tab bar
    list.clippingPanel = &clip;
    list.SetMouseControl(true);
    return page;
}

// Puts the panel together: the tab bar, the two clipping areas, both pages and the lines between
// them. The view's fields are filled before it is switched on.
GameObject* MakePanelObjects(GameObject& parent) {
    auto& node = GameObject::Create("SearchView", &parent);
    node.SetLayer(LayerUnder(parent));
    node.SetActive(false);
    auto& view = node.AddComponent<SatelliteSearchView>();
    view.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    SearchTemplates::Shade("background", node, Color(0.08f, 0.08f, 0.1f, 1), 20);

    const Color lineColour(0.4f, 0.42f, 0.48f, 1);
    auto& tabBar = Node<Interface::TabControl>("TabBar", view, Control::BOTH_SIDE, Control::MAX_SIDE, {DesignWidth, TabBarHeight});
    // The tab bar hangs on the view and not on a page, so both pages share it; it covers 112 to
    // 160 from the top.
    tabBar.BorderMax.y = TopBars;
    SearchTemplates::Shade("shade", tabBar.gameObject(), Color(0.2f, 0.21f, 0.25f, 1), 5);
    auto& content = Node<Control>("Content", tabBar, Control::BOTH_SIDE, Control::BOTH_SIDE, {DesignWidth, TabBarHeight});
    for (int i = 0; i < 2; ++i) {
        auto& line = Line("VerticalSeparator" + std::to_string(i), content.gameObject(), Control::RATIO, Control::BOTH_SIDE,
                          {1, 0}, lineColour);
        // The lines stand at 120 and 240. With 10 points free above and below, each is 28 high in
        // the 48 point bar.
        line.BorderMin = {DesignWidth / 3 * static_cast<float>(i + 1), 10};
        line.BorderMax.y = 10;
        view.verticalTabBarSeparators.push_back(&line);
    }
    auto& under = Line("TabBarSeparator", tabBar.gameObject(), Control::BOTH_SIDE, Control::MIN_SIDE, {0, 2}, lineColour);
    // The list's rows scroll up under the tab bar: the bar is hit before them.
    Above(tabBar.gameObject());
    // The first area covers the upper 112 points and the second everything below, so they meet
    // without overlapping.
    auto& navClip = Node<Interface::ClippingPanel>("NavClip", view, Control::BOTH_SIDE, Control::MAX_SIDE, {0, TopBars});
    navClip.layerName = "SearchNav";
    auto& clip = Node<Interface::ClippingPanel>("ListClip", view, Control::BOTH_SIDE, Control::BOTH_SIDE);
    clip.BorderMax.y = TopBars;
    auto& a = Page("Page", view, clip);
    auto& b = Page("NextPage", view, clip);
    // The search field's bottom line, after the pages so that it draws over their bars.
    auto& editLine = Line("EditBarSeparator", node, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 2}, lineColour);
    // Two points less than both bars together, so the line fills 110 to 112, the last points of
    // the search bar.
    editLine.BorderMax.y = TopBars - 2;
    // Starts hidden, unlike the line under the tab bar; the view gets a pointer to it below.
    editLine.gameObject().SetActive(false);

    view._tabBar = &tabBar;
    view.tabBarContent = &content;
    view.tabBarSeparator = &under;
    view.editBarSeparator = &editLine;
    view._navClippingPanel = &navClip;
    view._clippingPanel = &clip;
    view._currentTab = &a;
    view._nextTab = &b;
    // Found by the name Page gives it, so the two must change together. It has to be the list of
    // the page set as _currentTab.
    view._searchList = Interface::ControlExtensions::GetChild<Interface::SearchList>(a, "List");
    return &node;
}

}  // namespace

// Only ties names to builders. The row and tab button templates are registered along with the
// panel, so they are known by the time it is made.
void SearchPanelTemplates::Register() {
    SearchTemplates::Register(SearchView, MakePanelObjects);
    SearchTemplates::Register(CheckBox, MakeCheckBox);
    SearchTemplates::Register(ListItem, MakeRow);
}

// Registers the templates itself, so the caller need not do it first. The result is null if the
// template does not load, cannot be instantiated or carries no SatelliteSearchView.
SatelliteSearchView* SearchPanelTemplates::MakePanel(GameObject& parent) {
    Register();
    auto prefab = SearchTemplates::Load(SearchView);
    GameObject* made = prefab ? prefab->Instantiate(&parent) : nullptr;
    return made ? made->GetComponent<SatelliteSearchView>() : nullptr;
}

}  // namespace Tarq::Zandrel::Search
