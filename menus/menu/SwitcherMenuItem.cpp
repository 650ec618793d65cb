/*
 * Connects value widgets to named values of the controller, in both directions. Init builds the
 * row, finds the widget on its right by a cast and adds handlers that write the user's change
 * through GuardedWrite; Update reads the value back into the widget. A row whose widget is missing
 * or of another type still exists, but neither writes nor follows a value. The name given to an
 * item is the key of its value and, except for the switch, also the end of its template's name.
 */
#include "menus/menu/SwitcherMenuItem.h"

#include "framework/Localization.h"

namespace Tarq::Interface::Menu {

SwitcherMenuItem::SwitcherMenuItem(std::string text, std::string name, MenuString comment, MenuString description)
    : _text(std::move(text)), _name(std::move(name)), _comment(std::move(comment)), _description(std::move(description)) {}

// Fills the enabled and the disabled row with the same texts, so the two differ only in their
// template. Returns null when the template gives no row.
ListItem* SwitcherMenuItem::MakeSwitchRow(IMenuBuilder* builder, Engine::GameObject* parent, const char* templateName) {
    ListItem* row = builder->CreateAs<ListItem>(std::string(MenuRowsPath) + templateName, parent, true);
    if (!row) return nullptr;
    row->SetTitle(Localization::Localize(_text));
    row->SetComment(_comment ? Localization::Localize(*_comment) : std::string());
    if (_description) row->SetDescription(Localization::Localize(*_description));
    row->gameObject().SetActive(false);
    return row;
}

void SwitcherMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    _controller = controller;
    _enabledItem = MakeSwitchRow(builder, parent, "ListItemSwitcherOn");
    _disabledItem = MakeSwitchRow(builder, parent, "ListItemSwitcherOff");
    // The base's row is the enabled one; Control() is what chooses between the two, and it falls
    // back to the enabled row when there is no disabled one.
    _control = _enabledItem;
    // Only the enabled row's switch is kept and wired. Update does not touch a switch on the
    // disabled row.
    _switcher = _enabledItem ? dynamic_cast<Switcher*>(_enabledItem->Right()) : nullptr;
    if (!_switcher) return;
    // The switch reads its value when its row is made.
    _switcher->SetOn(controller->GetBool(_name), false);
    // Added after the first value is set, so that setting can't come back here as a change by the
    // user.
    _switcher->OnStateChanged.push_back([this](Switcher*, bool on) {
        _controller->PlayClick();
        // A name the controller lacks is refused there; the switch goes back at the next Update.
        GuardedWrite("SwitcherMenuItem.OnStateChanged", [&] { _controller->SetBool(_name, on); });
    });
}

float SwitcherMenuItem::Space() {
    // Measures the row that Control() picks at this moment, so the space follows a change between
    // enabled and disabled. The height is brought up to date even for a hidden row, which then
    // takes 0.
    ListItem* row = Control();
    if (!row || !_controller) return 0;
    row->UpdateHeight(_controller->DefaultItemHeight());
    return _isVisible ? row->GetHeight() : 0;
}

void SwitcherMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (!_switcher) return;
    const bool on = controller->GetBool(_name);
    // Set only on a difference, so a switch that already agrees is left alone on every frame.
    if (_switcher->On != on) _switcher->SetOn(on, true);
}

void SliderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    // A slider named "Volume" needs a template called "ListItemVolume".
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItem" + _name);
    if (!row) return;
    _slider = dynamic_cast<Slider*>(row->Right());
    // Comes before the check of the slider, so that a row without one is hidden as well.
    row->gameObject().SetActive(false);
    if (!_slider) return;
    // The assignment replaces handlers the slider already had; the range slider below adds its
    // handler to them instead.
    _slider->OnChanged = {[this](Slider*, double progress, bool moving) {
        GuardedWrite("SliderMenuItem.OnChanged",
                     [&] { _controller->SetFloat(_name, static_cast<float>(progress)); });
        // The value is written first, so the action finds the new one. A position of 0.3 with
        // moving true is stored without an action; 0.7 with moving false is stored and then
        // reported.
        if (!moving) _controller->PerformAction("SliderStopped", _name);
    }};
    _slider->OnSlideEnd = {[this](Slider*) { _controller->PerformAction("SliderEnded", _name); }};
}

void SliderMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (_slider) _slider->Progress = controller->GetFloat(_name);
}

void RangeSliderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItem" + _name);
    if (!row) return;
    _slider = dynamic_cast<RangeSlider*>(row->Right());
    row->gameObject().SetActive(false);
    if (!_slider) return;
    _slider->OnChanged.push_back([this](RangeSlider*, FloatRange range, bool moving) {
        GuardedWrite("RangeSliderMenuItem.OnChanged", [&] { _controller->SetFloatRange(_name, range); });
        if (!moving) _controller->PerformAction("RangeSliderStopped", _name);
    });
    _slider->OnSlideEnd = {[this](RangeSlider*) { _controller->PerformAction("RangeSliderEnded", _name); }};
}

void RangeSliderMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    // Assigned on every call without a comparison, unlike the switch and the tabs.
    if (_slider) _slider->Progress = controller->GetFloatRange(_name);
}

float TabControlMenuItem::Space() {
    if (!_control) return 0;
    _control->UpdateHeight(0);
    // Takes the design height, not GetHeight() as the switch row does.
    return _isVisible ? _control->DesignSize.y : 0;
}

void TabControlMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItem" + _name);
    if (!row) return;
    _tabControl = dynamic_cast<TabControl*>(row->Right());
    row->gameObject().SetActive(false);
    if (!_tabControl) return;
    _tabControl->OnElementSelected.push_back([this](TabControl*, CheckBox* tab) {
        // Without a tab there is no name to store, so the value stays as it was.
        if (!tab) return;
        _controller->PlayClick();
        // The stored text is the name of the tab's game object. Renaming a tab in the template
        // therefore changes the values that select it.
        GuardedWrite("TabControlMenuItem.OnElementSelected",
                     [&] { _controller->SetString(_name, tab->gameObject().name()); });
    });
}

void TabControlMenuItem::Update(IMenuController* controller, Engine::GameObject*) {
    if (!_tabControl) return;
    const MenuString value = controller->GetString(_name);
    // An absent value is compared and selected as an empty name.
    const std::string chosen = value.value_or("");
    if (_tabControl->Selected != chosen) _tabControl->SelectElement(chosen, true);
}

}  // namespace Tarq::Interface::Menu
