/*
 * Turns template paths into objects built by code. Load asks the resources first, then the
 * templates already made, and last the map of builders, whose function it wraps in a template and
 * keeps for the next call. The builders assemble their objects from Node, Shade and Text. Roots
 * that carry a check box, a row or a detail marker are held inactive until their parts are in
 * place. Register swaps a builder and drops the template made from the old one.
 */
#include "ui/search/SearchTemplates.h"

#include <functional>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/text/Font.h"
#include "ui/core/ListItem.h"
#include "ui/core/TemplateParts.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface {

namespace {

using Engine::GameObject;
using Engine::Vector2;

using TemplateParts::LayerUnder;
using TemplateParts::Node;


// The builders are free functions, so this forward and the next let them call the class's static
// helpers by their short names.
Sprite& Shade(const std::string& name, GameObject& parent, Engine::Color colour, float z = 1) {
    return SearchTemplates::Shade(name, parent, colour, z);
}

SpriteText& Text(const std::string& name, GameObject& parent, float size, Engine::Color colour) {
    return SearchTemplates::Text(name, parent, size, colour);
}

GameObject* MakeCheckBox(GameObject& parent) {
    auto& root = GameObject::Create("CheckBox", &parent);
    root.SetLayer(LayerUnder(parent));
    // The root stays off until both looks exist, so the check box becomes active with its children
    // complete.
    root.SetActive(false);
    auto& box = root.AddComponent<Interface::CheckBox>();
    // The width and offset are left open here: SearchView divides the tab bar among its boxes and
    // sets them on each instance.
    box.Anchor = {Control::RATIO, Control::BOTH_SIDE};
    for (const char* look : {"off", "on"}) {
        Sprite& icon = Node<Sprite>(look, root, Control::CENTER, Control::CENTER, {32, 32});
        icon.SetMaterial(Engine::Resources::Load<Engine::Material>(SearchTemplates::IconsMaterial), true);
        icon.uv_width = icon.uv_height = 32;
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address.
        icon.color = std::string_view(look) == "on" ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.45f, 0.45f, 0.45f, 1);
    }
    root.SetActive(true);
    box.SetMouseControl(true);
    return &root;
}

GameObject* MakeWaitWheel(GameObject& parent) {
    SimpleWaitWheel& wheel = Node<SimpleWaitWheel>("WaitWheel", parent, Control::CENTER, Control::CENTER, {32, 32});
    wheel.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/WaitWheel@1"), true);
    wheel.uv_width = wheel.uv_height = 32;
    return &wheel.gameObject();
}

GameObject* MakePanelShadow(GameObject& parent) {
    Control& band = Node<Control>("PanelShadow", parent, Control::MIN_SIDE, Control::BOTH_SIDE, {12, 0});
    // The band is 12 wide, so a border of -12 places it from -12 to 0, just outside the parent's
    // edge.
    band.BorderMin = {-12, 0};
    Shade("shade", band.gameObject(), Engine::Color(0, 0, 0, 0.35f));
    return &band.gameObject();
}

GameObject* MakeHeader(GameObject& parent) {
    Control& header = Node<Control>("Header", parent, Control::BOTH_SIDE, Control::BOTH_SIDE);
    Shade("background", header.gameObject(), Engine::Color(0.25f, 0.25f, 0.28f, 1));
    SpriteText& title = Text("title", header.gameObject(), 14, Engine::Color(0.85f, 0.85f, 0.85f, 1));
    // The text is anchored to both sides, so the two borders keep it 16 clear of either edge.
    title.BorderMin.x = 16;
    title.BorderMax.x = 16;
    return &header.gameObject();
}

GameObject* MakeRow(GameObject& parent) {
    auto& root = GameObject::Create("ListItemSimple", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    ListItem& row = root.AddComponent<ListItem>();
    row.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    row.DesignSize = {0, 48};
    // Both backgrounds lie at z 2, behind the default depth of 1, and the pressed one starts
    // hidden so that just one shows.
    Sprite& normal = Shade("normal", root, Engine::Color(0.12f, 0.12f, 0.14f, 1), 2);
    normal.colorTag.clear();
    Shade("pressed", root, Engine::Color(0.3f, 0.3f, 0.36f, 1), 2).gameObject().SetActive(false);
    Control& cell = Node<Control>("Cell", root, Control::BOTH_SIDE, Control::BOTH_SIDE);
    row._cellContainer = &cell;
    row._title = &Text("title", cell.gameObject(), 18, Engine::Color(1, 1, 1, 1));
    row._comment = &Text("comment", cell.gameObject(), 13, Engine::Color(0.65f, 0.65f, 0.7f, 1));
    row._comment->SetActive(false);
    Control& separator = Node<Control>("separatorBottom", root, Control::BOTH_SIDE, Control::MIN_SIDE, {0, 1});
    // The inset is the same 16 as _defaultBorder below, so the two are to be changed together. At
    // z 0.5 the line is in front of both backgrounds.
    separator.BorderMin.x = 16;
    Shade("line", separator.gameObject(), Engine::Color(0.35f, 0.35f, 0.4f, 1), 0.5f);
    row._separatorBottom = &separator;
    row._defaultBorder = 16;
    row._leftControlSpace = 12;
    row._rightControlSpace = 8;
    row._customHeight = 48;
    root.SetActive(true);
    row.SetMouseControl(true);
    return &root;
}

GameObject* MakeDetails(GameObject& parent) {
    auto& root = GameObject::Create("ListItemDetails", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    ListItemDetails& details = root.AddComponent<ListItemDetails>();
    details.Anchor = {Control::MAX_SIDE, Control::CENTER};
    details.detailsControls.push_back(nullptr);  // None shows nothing
    // The order counts: the entries are appended after the null one, first Group, then
    // SelectableGroup, so reordering the names would shift which button an index finds.
    for (const char* kind : {"Group", "SelectableGroup"}) {
        Button& button = Node<Button>(kind, root, Control::CENTER, Control::CENTER, {40, 40});
        Sprite& chevron = Node<Sprite>("normal", button.gameObject(), Control::CENTER, Control::CENTER, {24, 24});
        chevron.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Chevron@1"), true);
        chevron.uv_width = chevron.uv_height = 32;
        chevron.color = std::string_view(kind) == "Group" ? Engine::Color(0.7f, 0.7f, 0.75f, 1)
                                                          : Engine::Color(0.3f, 0.75f, 1, 1);
        button.SetMouseControl(true);
        details.detailsControls.push_back(&button);
    }
    root.SetActive(true);
    return &root;
}

GameObject* MakeIcon(GameObject& parent) {
    // The holder fixes the size and place; the sprite fills it and follows when the holder is
    // resized.
    Control& holder = Node<Control>("Icon", parent, Control::MIN_SIDE, Control::CENTER, {32, 32});
    Sprite& s = Node<Sprite>("Icon", holder.gameObject(), Control::BOTH_SIDE, Control::BOTH_SIDE);
    s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Sprite@1"), true);
    return &holder.gameObject();
}

// A sort button: a check box whose "off" and "on" looks are a band and a label.
GameObject* MakeSortButton(GameObject& parent, const char* name) {
    auto& root = GameObject::Create(name, &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& box = root.AddComponent<Interface::CheckBox>();
    box.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
    for (const char* look : {"off", "on"}) {
        const bool on = std::string_view(look) == "on";
        Control& face = Node<Control>(look, root, Control::BOTH_SIDE, Control::BOTH_SIDE);
        // Each face is inset by 2 at the sides, so two buttons set edge to edge show a gap of 4
        // between their bands.
        face.BorderMin = face.BorderMax = {2, 4};
        Shade("band", face.gameObject(), on ? Engine::Color(0.2f, 0.45f, 0.85f, 1) : Engine::Color(0.2f, 0.2f, 0.24f, 1));
        SpriteText& label = Text("label", face.gameObject(), 16, Engine::Color(1, 1, 1, 1));
        label.horizontalAlignment = HorizontalAlignment::Center;
        // Larger z is further back: the band lies at 1, and -0.5 brings the label in front of it.
        label.transform().SetLocalPosition({0, 0, -0.5f});
    }
    root.SetActive(true);
    box.SetMouseControl(true);
    return &root;
}

// A local static is built at the first call, so Register can be used during another source's
// static initialisation. std::less<> lets find take a string_view without making a string.
std::map<std::string, Engine::ObjectTemplate::Builder, std::less<>>& Builders() {
    static std::map<std::string, Engine::ObjectTemplate::Builder, std::less<>> builders = {
        {SearchTemplates::CheckBox, MakeCheckBox},
        {SearchTemplates::WaitWheel, MakeWaitWheel},
        {"Prefabs/Interface/PanelShadow", MakePanelShadow},
        {"Prefabs/Interface/Header", MakeHeader},
        {"Prefabs/Interface/ListItems/ListItemSimple", MakeRow},
        {"Prefabs/Interface/ListItems/ListItemDetails", MakeDetails},
        {"Prefabs/Interface/Search/Icon", MakeIcon},
        {SearchTemplates::SortLeft, [](GameObject& p) { return MakeSortButton(p, "SortLeft"); }},
        {SearchTemplates::SortCenter, [](GameObject& p) { return MakeSortButton(p, "SortCenter"); }},
        {SearchTemplates::SortRight, [](GameObject& p) { return MakeSortButton(p, "SortRight"); }},
    };
    return builders;
}

std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>, std::less<>>& Made() {
    static std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>, std::less<>> made;
    return made;
}

}  // namespace

void SearchTemplates::Register(std::string path, Engine::ObjectTemplate::Builder builder) {
    // Erased first for two reasons: the next line moves path away, and a template made from the
    // old builder would go on being returned by Load. Holders of the old template keep it through
    // their shared pointer.
    Made().erase(path);
    Builders()[std::move(path)] = std::move(builder);
}

std::shared_ptr<Engine::ObjectTemplate> SearchTemplates::Load(std::string_view path) {
    // Asked at every call, so a packaged template is preferred even after a built-in one has been
    // made for the same path.
    if (auto packaged = Engine::Resources::Load<Engine::ObjectTemplate>(path)) return packaged;
    auto& made = Made();
    auto found = made.find(path);
    if (found != made.end()) return found->second;
    auto builder = Builders().find(path);
    // A miss is not remembered, so a path registered later is found by the next Load.
    if (builder == Builders().end()) return nullptr;
    auto t = std::make_shared<Engine::ObjectTemplate>(std::string(path), builder->second);
    made.emplace(std::string(path), t);
    return t;
}

std::shared_ptr<SpriteFontDefinition> SearchTemplates::Font() {
    static std::shared_ptr<SpriteFontDefinition> font = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    return font;
}

Sprite& SearchTemplates::Shade(const std::string& name, GameObject& parent, Engine::Color colour, float z) {
    Sprite& s = Node<Sprite>(name, parent, Control::BOTH_SIDE, Control::BOTH_SIDE);
    s.SetMaterial(Engine::Resources::Load<Engine::Material>(PlainMaterial), true);
    s.uv_width = s.uv_height = 8;
    s.color = colour;
    s.transform().SetLocalPosition({0, 0, z});
    return s;
}

SpriteText& SearchTemplates::Text(const std::string& name, GameObject& parent, float size, Engine::Color colour,
                                  Control::anchor x, Control::anchor y, Vector2 design) {
    // A design height of 0 or less means one line: size 14 gives 14 x 1.4 = 19.6.
    SpriteText& t = Node<SpriteText>(name, parent, x, y, {design.x, design.y > 0 ? design.y : size * 1.4f});
    t.font = Font();
    t.characterSize = t._realCharacterSize = size;
    t.color = colour;
    t.SetText("");
    return t;
}

}  // namespace Tarq::Interface
