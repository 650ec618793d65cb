/*
 * Builds the rating row from its packaged prefab and turns taps into a number that goes to the
 * controller. Init finds the stars and the button by name and hooks their clicks to this item,
 * which therefore has to outlive them. The check boxes themselves hold the rating: a tap rewrites
 * them, and submitting counts them. Parts not found stay null and are skipped.
 */
#include "menus/menu/RateMenuItem.h"

#include <algorithm>

#include "framework/Localization.h"

namespace Tarq::Interface::Menu {

// Searches a child's whole subtree before its next sibling. The start node itself is not compared,
// and the result is null when nothing matches.
Engine::GameObject* FindDescendant(Engine::GameObject& node, const std::string& name) {
    for (Engine::GameObject* child : node.children()) {
        if (child->name() == name) return child;
        if (Engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

namespace {
// Pixels divided by the scale; a scale of zero or less leaves the pixel width as it is.
float WidthInPoints(Interface::Control& c) {
    const float scale = c.PixelScale();
    return scale > 0 ? c.size(false).x / scale : c.size(false).x;
}
}  // namespace

void RateMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) {
    ListItem* row = MakeRow(controller, builder, parent, std::string(MenuRowsPath) + "ListItemRate");
    if (!row) return;
    Engine::GameObject* holder = FindDescendant(row->gameObject(), "Stars");
    if (Engine::GameObject* b = FindDescendant(row->gameObject(), "ButtonSubmit")) buttonSubmit = b->GetComponent<Button>();
    if (buttonSubmit) {
        Interface::Control* rowParent = row->parent();
        const float parentWidth = rowParent ? WidthInPoints(*rowParent) : 120;
        buttonSubmit->DesignSize.x = std::min(parentWidth, 120.0f);
        buttonSubmit->OnButtonClick.push_back([this](Button*) { Submit(); });
    }
    if (_textColorTag && !_textColorTag->empty()) row->SetTextColorTag(*_textColorTag);
    row->SetTitle(Localization::Localize(_text));
    row->gameObject().SetActive(false);
    for (int i = 0; i < 5 && holder; ++i) {
        Engine::GameObject* star = FindDescendant(*holder, "star" + std::to_string(i));
        stars[static_cast<size_t>(i)] = star ? star->GetComponent<CheckBox>() : nullptr;
        if (CheckBox* box = stars[static_cast<size_t>(i)]) {
            box->SetOn(true);
            box->OnButtonClick.push_back([this](Button* tapped) { ChangeStarsState(tapped); });
        }
    }
}

void RateMenuItem::Update(IMenuController*, Engine::GameObject*) {
    // A row of 300 points gives a button of 80; from 340 points on it stays at 120.
    if (buttonSubmit && _control) buttonSubmit->DesignSize.x = std::min(WidthInPoints(*_control) - 220, 120.0f);
}

// The flag turns only after the tapped star was set: tapping "star2" leaves 0 to 2 on and 3 and 4
// off, so 3 is sent.
void RateMenuItem::ChangeStarsState(Button* tapped) {
    bool before = false;
    for (CheckBox* star : stars) {
        if (!star) continue;
        star->SetOn(!before);
        if (star == tapped) before = true;
    }
}

int RateMenuItem::StarsOn() const {
    return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](CheckBox* s) { return s && s->GetOn(); }));
}

void RateMenuItem::Submit() {
    if (!_controller) return;
    _controller->PlayClick();
    _controller->PerformAction("RateWithValue", std::to_string(StarsOn()));
}

}  // namespace Tarq::Interface::Menu
