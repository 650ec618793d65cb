/*
 * Builds a row of equally wide check-box buttons from a list of keys and turns a tap into the
 * index of its button. Apply first hides every button, then reuses the ones already made,
 * instantiates what is lacking and finally evens out the font size of the labels. The buttons and
 * keys vectors run in parallel, so a button's position in the first is also the index reported to
 * OnItemSelected. ButtonClick moves the selection that Apply set up.
 */
#include "ui/search/SortView.h"

#include <algorithm>

#include "framework/Localization.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

namespace {

// Walks the tree depth first, taking the node's own text before its children's. It appends to out
// without clearing it.
void Texts(Engine::GameObject& node, std::vector<SpriteText*>& out) {
    if (auto* t = node.GetComponent<SpriteText>()) out.push_back(t);
    for (Engine::GameObject* child : node.children()) Texts(*child, out);
}

}  // namespace

void SortView::Awake() {
    Control::Awake();
    ForceInit();
}

// Runs once, from Awake or from the first Apply, whichever comes first. safeZone has to be set by
// then, because the holder is not chosen again.
void SortView::ForceInit() {
    if (initDone) return;
    initDone = true;
    _buttonHolder = safeZone ? safeZone : this;
}

void SortView::Apply(const std::optional<std::vector<std::string>>& items, int activeItem) {
    ForceInit();
    for (CheckBox* b : buttons) b->SetActive(false);
    if (!items || !sortButtonLeftPrefab || !sortButtonCenterPrefab || !sortButtonRightPrefab) return;
    const size_t n = items->size();
    const Engine::Vector2 holder = _buttonHolder->DesignSize;
    // The test on n avoids a division by zero for an empty list. A holder 300 wide with three keys
    // gives w = 100 and buttons at 0, 100 and 200.
    const float w = n > 0 ? holder.x / static_cast<float>(n) : 0;
    std::vector<SpriteText*> texts;
    for (size_t k = 0; k < n; ++k) {
        const std::string label = Localization::Localize((*items)[k]);
        CheckBox* button = nullptr;
        if (k < buttons.size()) {
            button = buttons[k];
            keys[k] = (*items)[k];
        } else {
            const auto& prefab = k == 0 ? sortButtonLeftPrefab : (n > 1 && k == n - 1 ? sortButtonRightPrefab : sortButtonCenterPrefab);
            Engine::GameObject* made = prefab->Instantiate(&_buttonHolder->gameObject());
            button = made ? made->GetComponent<CheckBox>() : nullptr;
            if (!button) continue;
            UIUtils::ChangeStyleRecursively(made);
            button->OnButtonClick.push_back([this](Button* who) { ButtonClick(who); });
            buttons.push_back(button);
            keys.push_back((*items)[k]);
        }
        button->SetActive(true);
        button->SetOn(static_cast<int>(k) == activeItem);
        std::vector<SpriteText*> own;
        Texts(button->gameObject(), own);
        for (SpriteText* t : own) t->SetText(label);
        texts.insert(texts.end(), own.begin(), own.end());
        button->Anchor = {MIN_SIDE, MIN_SIDE};
        button->BorderMin.x = static_cast<float>(k) * w;
        button->DesignSize = {w, holder.y};
    }
    // One font size for all: the smallest any label needed.
    float smallest = 100;
    // Each label is laid out before its size is read, and the sizes are set only after all are
    // measured: 24, 18 and 30 give 18 for all. The starting value of 100 is also the upper limit.
    for (SpriteText* t : texts) {
        t->Layout(t->parent());
        smallest = std::min(smallest, t->RealCharacterSize());
    }
    for (SpriteText* t : texts) t->SetBaseCharacterSize(smallest);
    if (activeItem >= 0 && activeItem < static_cast<int>(buttons.size())) selected = buttons[static_cast<size_t>(activeItem)];
}

void SortView::ButtonClick(Button* who) {
    auto* box = dynamic_cast<CheckBox*>(who);
    if (!box) return;
    // Tapping the button that is already selected leaves it on and still reports its index.
    if (selected && selected != box) selected->SetOn(false);
    selected = box;
    box->SetOn(true);
    auto found = std::find(buttons.begin(), buttons.end(), box);
    if (found != buttons.end() && OnItemSelected) OnItemSelected(static_cast<int>(found - buttons.begin()));
}

void SortView::Switch(Button* button) {
    if (!button) return;
    std::swap(button->normal, button->pressed);
    std::swap(button->normalControl, button->pressedControl);
}

}  // namespace Tarq::Interface
