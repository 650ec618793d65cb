/*
 * Builds the panel, a pass row and a crew row in code, for use when no packaged template exists
 * under their paths. Load is the way in: it tries the packaged resource, then the templates
 * already made, then the table of builders. Each builder creates its root inactive, adds the
 * component, hangs the child controls under it and stores their pointers in the component's
 * fields, and activates the root last. Sizes and borders depend on one another across the builders
 * and on the height sums in InfoPanel, so they have to change together.
 */
#include "app_interface/InfoPanelTemplates.h"

#include <map>
#include <string>

#include "app_interface/AppearanceItem.h"
#include "app_interface/InfoItems.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/PeopleItem.h"
#include "app_interface/TwoStateButton.h"
#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "ui/core/ClippingPanel.h"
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

const Color White(1, 1, 1, 1);
const Color Caption(0.7f, 0.75f, 0.85f, 1);
const Color DigitColour(1, 0.85f, 0.3f, 1);
const Color Band(0.12f, 0.15f, 0.24f, 1);

// A template's objects take the layer of the object they are made under: the interface's for the
// panel, the contents' clipped layer for everything under the contents.
using Interface::TemplateParts::LayerUnder;
using Interface::TemplateParts::Node;
using Interface::TemplateParts::Picture;

// A fill of its parent behind the parent's other children.
Interface::Sprite& Fill(GameObject& parent, Color colour) { return Interface::SearchTemplates::Shade("Fill", parent, colour); }

// Always centred vertically. By default it stretches over the parent's width, so callers make room
// at the sides through BorderMin.x and BorderMax.x; with a side anchor the width comes from
// design.
Interface::SpriteText& Text(const std::string& name, GameObject& parent, float size, Color colour,
                            Control::anchor x = Control::BOTH_SIDE, Vector2 design = {}) {
    return Interface::SearchTemplates::Text(name, parent, size, colour, x, Control::CENTER, design);
}

// A two-state button of one icon: dim when off, lit when on; pressed looks a shade lighter.
TwoStateButton& Toggle(const std::string& name, GameObject& parent, const char* material, Vector2 size, Color off, Color on) {
    auto& holder = GameObject::Create(name, &parent);
    holder.SetLayer(LayerUnder(parent));
    // Stays inactive until all four looks are assigned, so the button never becomes active with
    // some of them null.
    holder.SetActive(false);
    auto& b = holder.AddComponent<TwoStateButton>();
    b.DesignSize = size;
    auto look = [&](const char* n, Color c) -> Control* {
        return &Picture(n, holder, material, {32, 32}, c);
    };
    // Adds 0.2 to each channel, capped at 1, and keeps the alpha: (1, 0.85, 0.3) becomes (1, 1,
    // 0.5).
    auto lighter = [](Color c) { return Color(std::min(1.0f, c.r + 0.2f), std::min(1.0f, c.g + 0.2f), std::min(1.0f, c.b + 0.2f), c.a); };
    b.offNormal = look("offNormal", off);
    b.offPressed = look("offPressed", lighter(off));
    b.onNormal = look("onNormal", on);
    b.onPressed = look("onPressed", lighter(on));
    holder.SetActive(true);
    return b;
}

// A two-state arrow: pointing down while closed (off), up while open (on).
TwoStateButton& Arrow(GameObject& parent) {
    auto& holder = GameObject::Create("OpenButton", &parent);
    holder.SetLayer(LayerUnder(parent));
    holder.SetActive(false);
    auto& b = holder.AddComponent<TwoStateButton>();
    b.Anchor = {Control::CENTER, Control::MIN_SIDE};
    // The height of 22 equals the bottom border of the clipping panel in MakePanel; a taller arrow
    // would overlap the contents.
    b.DesignSize = {44, 22};
    // Unlike in Toggle, the material tells open from closed here, and the tint only tells pressed
    // from normal.
    auto look = [&](const char* n, const char* material, Color c) -> Control* {
        auto& s = Picture(n, holder, material, {32, 32}, c, Control::CENTER, Control::CENTER, {22, 22});
        return &s;
    };
    b.offNormal = look("offNormal", "Materials/Interface/ArrowDown@1", Caption);
    b.offPressed = look("offPressed", "Materials/Interface/ArrowDown@1", White);
    b.onNormal = look("onNormal", "Materials/Interface/ArrowUp@1", Caption);
    b.onPressed = look("onPressed", "Materials/Interface/ArrowUp@1", White);
    holder.SetActive(true);
    return b;
}

// The caption is left empty and its text object handed back through label, so that the owner can
// set a localised text later. The button takes up 114 from the parent's right edge: 100 of width
// and a border of 14.
Interface::Button& TextButton(const std::string& name, GameObject& parent, Interface::SpriteText*& label) {
    auto& b = Node<Interface::Button>(name, parent, Control::MAX_SIDE, Control::CENTER, {100, 26});
    b.BorderMax.x = 14;
    Fill(b.gameObject(), Color(0.2f, 0.45f, 0.85f, 1));
    label = &Text("Text", b.gameObject(), 13, White);
    label->horizontalAlignment = Interface::HorizontalAlignment::Center;
    b.SetMouseControl(true);
    return b;
}

// A row of 36 holds a text 20 high with 8 above and below. Label and arrow come back through the
// reference parameters because the contents keep them in fields of their own.
Interface::Button& LinkRow(const std::string& name, GameObject& parent, Interface::SpriteText*& label, Control*& arrow) {
    auto& row = Node<Interface::Button>(name, parent, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 36});
    // Made directly rather than with Text, which would centre it vertically; this label hangs from
    // the top of its row.
    auto& text = Node<Interface::SpriteText>("Label", row.gameObject(), Control::BOTH_SIDE, Control::MAX_SIDE, {0, 20});
    text.BorderMin = {14, 8};
    text.BorderMax = {34, 8};
    text.font = Interface::SearchTemplates::Font();
    text.characterSize = text._realCharacterSize = 14;
    text.color = White;
    text.SetRichText(true);  // the link's colour tag
    text.SetText("");
    label = &text;
    arrow = &Picture("Arrow", row.gameObject(), "Materials/Interface/Chevron@1", {32, 32}, Caption, Control::MIN_SIDE,
                     Control::CENTER, {16, 16});
    row.SetMouseControl(true);
    return row;
}

// The root hangs from the top of its parent, so the panel grows downwards as InfoPanel::Update
// raises DesignSize.y. The closed height, the title's height and the clipping panel's top border
// are all 44 and must stay equal.
GameObject* MakePanel(GameObject& parent) {
    auto& root = GameObject::Create("InfoPanel", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& panel = root.AddComponent<InfoPanel>();
    panel.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    panel.DesignSize = {375, 44};
    panel.HeightWhenClosed = 44;
    Fill(root, Color(0.07f, 0.09f, 0.15f, 0.94f));

    auto& title = Node<Control>("Title", root, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 44});
    panel.title = &title;
    auto& titleButton = Node<Interface::Button>("TitleButton", title.gameObject(), Control::BOTH_SIDE, Control::BOTH_SIDE);
    titleButton.SetMouseControl(true);
    panel.titleButton = &titleButton;
    panel.label = &Text("Label", title.gameObject(), 15, White);
    // Only the left border is set here; InfoPanel::OnLayout sets the right one to suit the digits
    // or the button beside the label.
    panel.label->BorderMin.x = 14;

    // The digit band: hh:mm:ss from the right edge, the hours part (two digits and a colon) leftmost.
    constexpr float D = InfoPanelTemplates::DigitWidth, C = InfoPanelTemplates::ColonWidth;
    // Room for six digits and two colons, with a margin of 3 at each end. With D = 10 and C = 5,
    // for instance, the band would be 76 wide.
    auto& digits = Node<Control>("Digits", title.gameObject(), Control::MAX_SIDE, Control::CENTER, {6 * D + 2 * C + 6, 28});
    digits.BorderMax.x = 14;
    panel.digitsContainer = &digits;
    Fill(digits.gameObject(), Band);
    // The hours have a holder of their own so that InfoPanel can hide both digits and their colon
    // at once when less than an hour is left.
    auto& hours = Node<Control>("Hours", digits.gameObject(), Control::MAX_SIDE, Control::BOTH_SIDE, {2 * D + C, 0});
    // Skips what lies to the right: four digits, one colon and the margin. With D = 10 and C = 5
    // that is 48; the part's own 25 then reaches to 73, leaving 3 on the left.
    hours.BorderMax.x = 4 * D + C + 3;
    panel.hoursContainer = &hours;
    // The offset is measured from the right edge of the holder, so the hours digits count from the
    // hours part and the others from the whole band.
    auto digit = [&](const std::string& name, GameObject& holder, float right) {
        auto& t = Text(name, holder, 18, DigitColour, Control::MAX_SIDE, {D, 24});
        t.BorderMax.x = right;
        t.horizontalAlignment = Interface::HorizontalAlignment::Center;
        return &t;
    };
    auto colon = [&](GameObject& holder, float right) {
        auto& t = Text("Colon", holder, 18, DigitColour, Control::MAX_SIDE, {C, 24});
        t.BorderMax.x = right;
        t.horizontalAlignment = Interface::HorizontalAlignment::Center;
        t.SetText(":");
    };
    // The order of the array is fixed by InfoPanel::Refresh, which fills it as tens and units of
    // hours, minutes and seconds.
    panel.digits[0] = digit("H0", hours.gameObject(), D + C);
    panel.digits[1] = digit("H1", hours.gameObject(), C);
    colon(hours.gameObject(), 0);
    // Each offset adds up what stands further right. With D = 10 and C = 5 the minutes sit at 38
    // and 28, the colon at 23 and the seconds at 13 and 3.
    panel.digits[2] = digit("M0", digits.gameObject(), 3 + 3 * D + C);
    panel.digits[3] = digit("M1", digits.gameObject(), 3 + 2 * D + C);
    colon(digits.gameObject(), 3 + 2 * D);
    panel.digits[4] = digit("S0", digits.gameObject(), 3 + D);
    panel.digits[5] = digit("S1", digits.gameObject(), 3);
    panel.allPassesButton = &TextButton("AllPasses", title.gameObject(), panel.allPassesText);
    // Shares the right end of the title with the digits; InfoPanel::Refresh shows at most one of
    // the two.
    panel.allPassesButton->gameObject().SetActive(false);

    // The contents are drawn through a clipping panel between the title and the arrow, so that they
    // show only as far as the panel has opened.
    auto& clipHolder = GameObject::Create("Contents", &root);
    clipHolder.SetLayer(LayerUnder(root));
    auto& clip = clipHolder.AddComponent<Interface::ClippingPanel>();
    clip.layerName = InfoPanelTemplates::ContentsLayer;
    clip.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The borders leave out the title above and the arrow below. A panel opened to 266 thus leaves
    // 200 for the contents, the same sum as in InfoPanel::HeightWhenOpened.
    clip.BorderMax.y = 44;
    clip.BorderMin.y = 22;
    auto& itemsHolder = GameObject::Create("Items", &clipHolder);
    // Set explicitly, since LayerUnder would give the holder's own, unclipped layer. Everything
    // made below takes the layer from here.
    itemsHolder.SetLayer(Interface::ClippingPanel::LayerOf(InfoPanelTemplates::ContentsLayer));
    auto& items = itemsHolder.AddComponent<InfoItems>();
    items.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    panel.infoItems = &items;
    items._infoPanel = &panel;  // before either starts: the contents follow the panel's opening
    GameObject& in = items.gameObject();
    // The sections get no vertical offsets here and all start at the top; stacking them is left to
    // InfoItems.
    auto& passesTitle = Node<Control>("AppearanceTitle", in, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 30});
    items.appearanceTitle = &passesTitle;
    items.appearanceLabel = &Text("Label", passesTitle.gameObject(), 13, Caption);
    items.appearanceLabel->BorderMin.x = 14;
    // The button's 114 plus a gap of 14, so a long caption ends before the button.
    items.appearanceLabel->BorderMax.x = 128;
    items.allPassesButton = &TextButton("AllPasses", passesTitle.gameObject(), items.allPassesText);
    items.appearanceList = &Node<Control>("AppearanceList", in, Control::BOTH_SIDE, Control::MAX_SIDE);
    // Goes through Load as well, so a packaged row is used even in a panel built by code.
    items.appearanceItemTemplate = InfoPanelTemplates::Load(InfoPanelTemplates::Row);

    auto& crewTitle = Node<Control>("PeopleTitle", in, Control::BOTH_SIDE, Control::MAX_SIDE, {0, 30});
    items.peopleTitle = &crewTitle;
    items.peopleLabel = &Text("Label", crewTitle.gameObject(), 13, Caption);
    items.peopleLabel->BorderMin.x = 14;
    // The count's width of 40 and border of 14, plus a gap of 6.
    items.peopleLabel->BorderMax.x = 60;
    items.peopleCount = &Text("Count", crewTitle.gameObject(), 13, Caption, Control::MAX_SIDE, {40, 20});
    items.peopleCount->BorderMax.x = 14;
    items.peopleCount->horizontalAlignment = Interface::HorizontalAlignment::Right;
    auto& crew = Node<Control>("PeopleList", in, Control::BOTH_SIDE, Control::MAX_SIDE);
    items.peopleList = &crew;
    items.leftPeopleColumn = &Node<Control>("Left", crew.gameObject(), Control::BOTH_SIDE, Control::BOTH_SIDE);
    items.rightPeopleColumn = &Node<Control>("Right", crew.gameObject(), Control::BOTH_SIDE, Control::BOTH_SIDE);
    // Title and list start hidden, so no empty crew section shows before there is a crew to list.
    crewTitle.gameObject().SetActive(false);
    crew.gameObject().SetActive(false);

    items.goToMirosaTitle = &LinkRow("GoToMirosa", in, items.goToMirosaLabel, items.goToMirosaArrow);
    items.goToPellionTitle = &LinkRow("GoToPellion", in, items.goToPellionLabel, items.goToPellionArrow);
    items.goToMirosaTitle->gameObject().SetActive(false);

    // Made under the root and not under the clipping panel, so the arrow stays visible while the
    // contents are clipped.
    panel.openButton = &Arrow(root);
    root.SetActive(true);
    return &root;
}

GameObject* MakeRow(GameObject& parent) {
    auto& root = GameObject::Create("AppearanceItem", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& row = root.AddComponent<AppearanceItem>();
    row.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    row.DesignSize = {0, 40};
    // Columns are placed by fixed left edges and widths: the date spans 14 to 124, the begin 132
    // to 202 and the end 208 to 278. A wider column has to push the next ones along, and the bell
    // needs the last 42 on the right.
    auto column = [&](const char* name, float left, float width) {
        auto& t = Text(name, root, 14, White, Control::MIN_SIDE, {width, 20});
        t.BorderMin.x = left;
        return &t;
    };
    row.dateText = column("Date", 14, 110);
    row.beginTimeText = column("Begin", 132, 70);
    row.endTimeText = column("End", 208, 70);
    auto& bell = Toggle("Bell", root, "Materials/Interface/Bell@1", {32, 32}, Color(0.5f, 0.55f, 0.65f, 1), DigitColour);
    bell.Anchor = {Control::MAX_SIDE, Control::CENTER};
    bell.BorderMax.x = 10;
    row.notificationButton = &bell;
    auto& line = Node<Control>("Separator", root, Control::BOTH_SIDE, Control::MIN_SIDE, {0, 1});
    // Lines the separator up with the left edge of the date.
    line.BorderMin.x = 14;
    Fill(line.gameObject(), Color(1, 1, 1, 0.12f));
    root.SetActive(true);
    return &root;
}

GameObject* MakePeople(GameObject& parent) {
    auto& root = GameObject::Create("PeopleItem", &parent);
    root.SetLayer(LayerUnder(parent));
    root.SetActive(false);
    auto& item = root.AddComponent<PeopleItem>();
    item.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    item.DesignSize = {0, 30};
    // The flag spans 14 to 36, and the name begins at 44 and takes the rest of the width, so a
    // larger flag needs a larger left border on the name.
    auto& flag = Picture("Flag", root, "Materials/Interface/Sprite@1", {64, 64}, White, Control::MIN_SIDE, Control::CENTER,
                         {22, 22});
    flag.BorderMin.x = 14;
    item.icon = &flag;
    auto& name = Text("Name", root, 14, White);
    name.BorderMin.x = 44;
    name.BorderMax.x = 6;
    name.SetRichText(true);  // the interface's texts take tags; Set turns them off for a name
    item.text = &name;
    root.SetActive(true);
    return &root;
}

// Built on first use, and the transparent comparison lets Load search with a string_view without
// making a string.
const std::map<std::string, Engine::ObjectTemplate::Builder, std::less<>>& Builders() {
    static const std::map<std::string, Engine::ObjectTemplate::Builder, std::less<>> builders = {
        {InfoPanelTemplates::Panel, MakePanel},
        {InfoPanelTemplates::Row, MakeRow},
        {InfoPanelTemplates::People, MakePeople},
    };
    return builders;
}

}  // namespace

// A packaged template wins over a built one, and it is asked for on every call. A path that is
// neither packaged nor in the table gives null, and that result is not remembered.
std::shared_ptr<Engine::ObjectTemplate> InfoPanelTemplates::Load(std::string_view path) {
    if (auto packaged = Engine::Resources::Load<Engine::ObjectTemplate>(path)) return packaged;
    // Keeps each built template for the life of the program, so repeated calls share one object.
    // The map has no lock, so calls must stay on one thread.
    static std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>, std::less<>> made;
    if (auto found = made.find(path); found != made.end()) return found->second;
    auto builder = Builders().find(path);
    if (builder == Builders().end()) return nullptr;
    auto t = std::make_shared<Engine::ObjectTemplate>(std::string(path), builder->second);
    made.emplace(std::string(path), t);
    return t;
}

}  // namespace Tarq::Zandrel
