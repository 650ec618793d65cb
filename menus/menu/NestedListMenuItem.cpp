/*
 * Builds the cells of a nested choice list and keeps the marked one in step with an integer the
 * controller holds. A tap runs OnItemClick, which fires the callback that NestedListMenuItem::Init
 * installs, and that callback writes the index with SetInt. Update reads the value back with
 * GetInt and passes it to SetVariant. A cell gets its mark when it is created, so a new choice
 * shows through ResetContent, which lays the cells out again.
 */
#include "menus/menu/NestedListMenuItem.h"

#include "framework/Localization.h"
#include "framework/Utils.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::Menu {

void NestedList::Init(std::vector<std::string> texts, IMenuController* controller, IMenuBuilder* builder) {
    _texts = std::move(texts);
    _controller = controller;
    _builder = builder;
}

void NestedList::SetVariant(int value) {
    // Update comes here every frame, so without this return the list would be reset each frame.
    if (value == _variant) return;
    _variant = value;
    ResetContent();
}

Control* NestedList::CreateItem(int section, int index) {
    if (!_builder) return nullptr;
    auto* row = _builder->CreateAs<ListItem>(ChoicePath, nullptr, true);
    if (!row) return nullptr;
    Control* mark = _builder->CreateWithFullPath(CheckMarkPath, nullptr, true);
    if (mark) row->SetRight(mark);
    row->SetTitle(Localization::Localize(_texts[static_cast<size_t>(index)]));
    const bool chosen = index == _variant;
    if (mark) mark->gameObject().SetActive(chosen);
    if (Engine::GameObject* enable = Utils::FindChildRecursively(&row->gameObject(), "enable")) enable->SetActive(chosen);
    row->OnButtonClick.push_back([this, section, index](Button*) { OnItemClick(section, index); });
    UIUtils::ChangeStyleRecursively(&row->gameObject());
    // With three choices, index 0 is the first and index 2 the last, as 2 + 1 == 3.
    const int count = ItemCount(section);
    const SeparatorArgs args(index, index == 0, index + 1 == count, nullptr, nullptr, nullptr);
    row->UpdateTopSeparator(GetSeparatorState(SeparatorPosition::Top, args));
    row->UpdateBottomSeparator(GetSeparatorState(SeparatorPosition::Bottom, args));
    return row;
}

void NestedList::OnItemClick(int, int index) {
    _variant = index;
    // _variant is already set here, so a later SetVariant with the same stored value changes
    // nothing.
    if (NestedListItemSelected) NestedListItemSelected(index);
    ResetContent();
}

SeparatorState NestedList::GetSeparatorState(SeparatorPosition position, const SeparatorArgs& args) {
    return _controller ? _controller->ItemSeparatorState(position, args) : SeparatorState::None;
}

float NestedListMenuItem::Space() {
    if (!_control || !_controller) return 0;
    // Three choices at 58 give 174. The height is set for a hidden row too, though its space is 0.
    _control->UpdateHeight(_controller->DefaultItemHeight() * static_cast<float>(_items.size()));
    return _isVisible ? _control->GetHeight() : 0;
}

void NestedListMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, nullptr, std::string(MenuRowsPath) + "ListItemNested");
    if (!row) return;
    Engine::GameObject* node = Utils::FindChildRecursively(&row->gameObject(), "List");
    _list = node ? node->GetComponent<NestedList>() : nullptr;
    if (_list) {
        std::vector<std::string> texts;
        // A null text becomes an empty one, so that list indices still match _items.
        for (const auto& item : _items) texts.push_back(item.value_or(""));
        _list->Init(std::move(texts), controller, builder);
        _list->NestedListItemSelected = [this](int index) {
            GuardedWrite("NestedListMenuItem.OnItemSelected", [&] { _controller->SetInt(_name, index); });
        };
    }
    row->SetDescription(_description ? Localization::Localize(*_description) : std::string());
    // The row stays inactive until the list that shows it turns it on.
    row->gameObject().SetActive(false);
    row->gameObject().SetParent(parent);
}

void NestedListMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (_list) _list->SetVariant(controller->GetInt(_name));
}

}  // namespace Tarq::Interface::Menu
