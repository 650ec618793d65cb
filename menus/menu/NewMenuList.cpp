/*
 * Turns one named menu list into headers and rows for the ListControl it extends. Init comes
 * first: it stores the controller and builder, and takes the description from the FAQ, a custom
 * provider or the JSON sections. ItemSpace then gives the layout its heights, and CreateItem hands
 * over the row that the item already holds, with its state, scale and separators set. Visibility
 * and enabled state are asked from the controller by item name each time, so a change there shows
 * at the next layout.
 */
#include "menus/menu/NewMenuList.h"

#include <cmath>

#include "framework/AppIdentifier.h"
#include "framework/CrashReportHelper.h"
#include "framework/Localization.h"
#include "framework/Utils.h"
#include "menus/menu/FAQProvider.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface::Menu {

void NewMenuList::Init(const std::string& listName, const nlohmann::json& sections, IMenuController* controller,
                       IMenuBuilder* builder) {
    _controller = controller;
    // The handler uses this list, so the subscription is kept in _orientation and dropped in
    // OnDestroy.
    _orientation = controller->OrientationChanged().Subscribe([this] {
        ScrollToItem(0, 0, false);
        CalculateOffsets();
    });
    _builder = builder;
    const float h = controller->DefaultSectionHeaderHeight();
    // Zero or less means that the controller sets no height of its own, and 28 is used.
    HeaderHeight = h > 0 ? h : HEADER_HEIGHT;
    CrashReportHelper::Log("NewMenuList.Init: " + listName);
    if (listName == "HELP_FAQ") {
        _description = ListDescription(listName, FAQProvider::CreateFAQ(controller, builder, &gameObject()));
        discreteMagnet = false;
    } else if (CustomProvider::Supports(listName)) {
        _description = ListDescription(listName, CustomProvider::CreateList(listName, controller, builder, &gameObject()));
        discreteMagnet = false;
    } else {
        _description = ListDescription::Build(listName, sections, *controller, *builder, &gameObject());
    }
}

void NewMenuList::Open() {
    if (!_description) return;
    for (const auto& s : _description->Sections())
        for (const auto& item : s.Items()) item->Open();
}

void NewMenuList::Close() {
    if (!_description) return;
    for (const auto& s : _description->Sections())
        for (const auto& item : s.Items()) item->Close();
}

void NewMenuList::Update() {
    ListControl::Update();
    if (!_description) return;
    // The indices live outside the try so that the catch can log which item threw. A throw at (0,
    // 1) leaves (0, 0) refreshed and the later items waiting; the next frame starts again from (0,
    // 0).
    int i = 0, j = 0;
    try {
        for (i = 0; i < _description->SectionsCount(); ++i)
            for (j = 0; j < GetSection(i).ItemsCount(); ++j) GetItem(i, j)->Update(_controller, &gameObject());
    } catch (const std::exception& e) {
        CrashReportHelper::Log("NewMenuList.Update: desc: True, name " + _description->Name + ", sections " +
                               (_description->SectionsCount() > 0 ? "True" : "False") + " i,j = " +
                               std::to_string(i) + " " + std::to_string(j));
        CrashReportHelper::LogException(e);
    }
}

void NewMenuList::OnDestroy() {
    _orientation.reset();
    ListControl::OnDestroy();
}

bool NewMenuList::IsSectionVisible(int section) {
    const auto& name = GetSection(section).Name;
    return name && !name->empty() && _controller->IsItemVisible(*name);
}

// Besides answering, this stores the flag in the item. Space() may depend on it, as it does in
// NestedListMenuItem, so ItemSpace calls this before it asks for the space.
bool NewMenuList::IsVisible(IMenuItem* item) {
    const bool visible = _controller->IsItemVisible(item->Name());
    item->SetIsVisible(visible);
    return visible;
}

Control* NewMenuList::CreateHeader(int section) {
    if (!IsSectionVisible(section)) return nullptr;
    Control* header = _builder->Create(_controller->GetMenuSectionHeaderPath(), nullptr, true);
    if (!header) return nullptr;
    header->SetForcedScaleRecursive(PixelScale());  // as the rows, below
    // The name can be dereferenced because IsSectionVisible has refused a section without one. The
    // app name is replaced after localization, in the translated text and not in its key.
    const std::string title = ProductNameIdentifier::ReplaceAppName(Localization::Localize(*GetSection(section).Name));
    // The header template's text "title", or the title of a row used as a header.
    Engine::GameObject* node = Utils::FindChildRecursively(&header->gameObject(), "title");
    if (SpriteText* text = node ? node->GetComponent<SpriteText>() : nullptr) text->SetText(title);
    else if (auto* row = dynamic_cast<ListItem*>(header)) row->SetTitle(title);
    UIUtils::ChangeStyleRecursively(&header->gameObject());
    return header;
}

Control* NewMenuList::CreateItem(int section, int index) {
    IMenuItem* item = GetItem(section, index);
    if (!IsVisible(item)) return nullptr;
    const bool enabled = _controller->IsItemEnabled(item->Name());
    item->SetIsEnabled(enabled);
    ListItem* row = item->Control();
    if (!row) return nullptr;
    // The row is drawn at the list's scale, whatever its template says: its height in pixels is
    // then what the list counts, so the rows fill the list's band and follow the finger.
    row->SetForcedScaleRecursive(PixelScale());
    // A disabled item still returns its row, though inactive, while an invisible one returns null.
    row->gameObject().SetActive(enabled);
    item->Update(_controller, &gameObject());
    UIUtils::ChangeStyleRecursively(&row->gameObject());
    const auto& s = GetSection(section);
    // The neighbours are taken as they stand in the description, visible or not, while the first
    // and last flags count visible rows. With A and B hidden, C is the first row although its
    // previous item is B.
    IMenuItem* previous = index > 0 ? s[index - 1] : nullptr;
    IMenuItem* next = index + 1 < s.ItemsCount() ? s[index + 1] : nullptr;
    const SeparatorArgs args(index, IsFirstItemInSection(section, index), IsLastItemInSection(section, index), item,
                             previous, next);
    row->UpdateTopSeparator(_controller->ItemSeparatorState(SeparatorPosition::Top, args));
    row->UpdateBottomSeparator(_controller->ItemSeparatorState(SeparatorPosition::Bottom, args));
    return row;
}

// The row belongs to its item and a later CreateItem returns it again, so it is switched off here
// and not given up for destruction.
bool NewMenuList::WillItemDestroy(Control* ctrl, int, int) {
    if (ctrl) ctrl->gameObject().SetActive(false);
    return false;
}

bool NewMenuList::IsFirstItemInSection(int section, int index) {
    if (!_controller->IsItemVisible(GetItem(section, index)->Name())) return false;
    for (int k = 0; k < index; ++k)
        if (_controller->IsItemVisible(GetItem(section, k)->Name())) return false;
    return true;
}

// The mirror of IsFirstItemInSection, looking down from the row. A sole visible row is both first
// and last, and a hidden row is neither.
bool NewMenuList::IsLastItemInSection(int section, int index) {
    if (!_controller->IsItemVisible(GetItem(section, index)->Name())) return false;
    for (int k = index + 1; k < ItemCount(section); ++k)
        if (_controller->IsItemVisible(GetItem(section, k)->Name())) return false;
    return true;
}

float NewMenuList::ItemSpace(int section, int index, bool withLeftover) {
    IMenuItem* item = GetItem(section, index);
    item->SetIsEnabled(_controller->IsItemEnabled(item->Name()));
    IsVisible(item);
    const float space = item->Space();
    if (space >= 0) return space;
    // A filler row: its initial height, stretched by the free space while the whole list fits.
    auto it = _initialHeights.find(item);
    // The height is read from the row once and kept, so that a row resized later can't have its
    // stretched height counted as the initial one.
    if (it == _initialHeights.end()) {
        ListItem* row = item->Control();
        it = _initialHeights.emplace(item, row ? row->DesignSize.y : 0).first;
    }
    float result = it->second;
    // FitsInHeight and SpaceLeft both call Height, which comes back here with withLeftover false;
    // passing true there would recurse without end. Six rows of 44 and a filler of 36 make 300, so
    // in 1000 points the filler gets 36 + 700 = 736.
    if (withLeftover && FitsInHeight()) result += SpaceLeft();
    return result;
}

float NewMenuList::Height() {
    float h = 0;
    for (int s = 0; s < SectionCount(); ++s) {
        h += GetHeaderSpace(s);
        for (int i = 0; i < ItemCount(s); ++i) h += ItemSpace(s, i, false);
    }
    return h;
}

}  // namespace Tarq::Interface::Menu
