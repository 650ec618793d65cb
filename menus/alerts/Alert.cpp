/*
 * Lays out a message box around its texts and turns button presses and the back key into one
 * answer. Awake records the designed sizes, and each later layout starts from them, so repeated
 * passes do not add up. Text changes lay the box out at once, while a turn of the screen only sets
 * a flag that OnLayout acts on when no animation is running. Every change of the box size is
 * passed to the animation, which stages the box from it.
 */
#include "menus/alerts/Alert.h"

#include <algorithm>
#include <cmath>

#include "framework/Orientation.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "ui/core/MouseManager.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface::Alerts {

namespace {

// No value means the alert has no such text control; an empty string means the control is there
// but blank.
std::optional<std::string> TextOf(const SpriteText* t) {
    if (!t) return std::nullopt;
    return t->Text();
}

// The pressed look's caption follows the normal one.
void SetPressedCaption(Button* button, const std::string& caption) {
    if (!button || !button->pressed) return;
    if (auto* text = button->pressed->GetComponent<SpriteText>()) text->SetText(caption);
    // Only the pressed object and its direct children are searched; a caption nested deeper keeps
    // its old text.
    for (Engine::GameObject* child : button->pressed->children())
        if (auto* text = child->GetComponent<SpriteText>()) text->SetText(caption);
}

}  // namespace

void Alert::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}

void Alert::Awake() {
    Panel::Awake();
    alertAnimation = gameObject().GetComponent<IPanelAnimation>();
    if (alertAnimation && boxControl) alertAnimation->Init(boxControl->DesignSize);
    for (Button* b : {buttonOk, buttonCancel}) {
        if (!b) continue;
        b->OnButtonClick.push_back([this](Button* pressed) {
            PlayClick();
            // The answer is the object's name, so renaming a button object changes what OnAlert
            // receives.
            CloseAction(pressed->gameObject().name());
        });
    }
    // These must be taken before UpdateLayout below, which overwrites the box height and the text
    // border.
    if (titleControl) initialTitleDesignSize = titleControl->DesignSize;
    if (boxControl) initialBoxDesignSize = boxControl->DesignSize;
    if (alertText) initialTextBorderMax = alertText->BorderMax;
    FitTitle();
    // Until this is set UpdateLayout returns at once, so texts set earlier are laid out by the
    // call below.
    awakeComplete = true;
    UpdateLayout();
}

// The width follows the current box, the height the designed title. A box 400 wide with borders of
// 10 and 10 leaves 380 for the text.
void Alert::FitTitle() {
    if (!alertTitle || !boxControl) return;
    alertTitle->SetExpectedWidthAndHeight(
        boxControl->DesignSize.x - alertTitle->BorderMin.x - alertTitle->BorderMax.x,
        initialTitleDesignSize.y - alertTitle->BorderMin.y - alertTitle->BorderMax.y);
}

std::optional<std::string> Alert::Title() const { return TextOf(alertTitle); }
std::optional<std::string> Alert::Text() const { return TextOf(alertText); }
std::optional<std::string> Alert::OkTitle() const { return TextOf(buttonOkCaption); }
std::optional<std::string> Alert::CancelTitle() const { return TextOf(buttonCancelCaption); }

void Alert::SetTitle(const std::optional<std::string>& value) {
    if (!alertTitle) return;
    alertTitle->SetText(value.value_or(""));
    UpdateLayout();
}

void Alert::SetText(const std::optional<std::string>& value) {
    if (!alertText) return;
    alertText->SetText(value.value_or(""));
    UpdateLayout();
}

void Alert::SetOkTitle(const std::optional<std::string>& value) {
    if (!buttonOkCaption) return;
    buttonOkCaption->SetText(value.value_or(""));
    SetPressedCaption(buttonOk, value.value_or(""));
    if (!buttonCancel) FixLoneButton(buttonOk, buttonOkCaption, fixAutoButtonOkWidth);
}

void Alert::SetCancelTitle(const std::optional<std::string>& value) {
    if (!buttonCancelCaption) return;
    buttonCancelCaption->SetText(value.value_or(""));
    SetPressedCaption(buttonCancel, value.value_or(""));
    // Passes true, so fixAutoButtonOkWidth governs only a lone OK button.
    if (!buttonOk) FixLoneButton(buttonCancel, buttonCancelCaption, true);
}

// Searches all descendants with an explicit stack; a sprite on the button object itself does not
// count.
bool Alert::HasSpriteBackground(Button& button) {
    std::vector<Engine::GameObject*> open{&button.gameObject()};
    while (!open.empty()) {
        Engine::GameObject* node = open.back();
        open.pop_back();
        for (Engine::GameObject* child : node->children()) {
            if (child->GetComponent<Sprite>() || child->GetComponent<Sprite9>()) return true;
            open.push_back(child);
        }
    }
    return false;
}

void Alert::FixLoneButton(Button* button, SpriteText* caption, bool enabled) {
    if (!button || !caption || !boxControl || !enabled || !HasSpriteBackground(*button)) return;
    Control* container = button->parent();
    const float W = boxControl->DesignSize.x;
    // With a box 400 wide, a proportion of 0.5, caption borders of 10 and 10 and no container
    // borders, used is 220 and each side gets 90.
    float used = buttonWidthProportion * W + caption->BorderMin.x + caption->BorderMax.x;
    if (container) used += container->BorderMin.x + container->BorderMax.x;
    // Rounding down keeps the borders on whole pixels, and the lower limit of zero stops a wide
    // button from getting negative ones.
    const float side = std::max(0.0f, std::floor((W - used) * 0.5f));
    button->BorderMin.x = side;
    button->BorderMax.x = side;
}

void Alert::SetAppearanceProgress(float value) {
    _appearanceProgress = value;
    if (alertAnimation) alertAnimation->UpdateAnimationState(value);
}

void Alert::UpdateAppearanceProgress(float state) { SetAppearanceProgress(state); }

void Alert::CloseAction(const std::string& action) {
    if (OnAlert)
        OnAlert(action);
    else
        Close();
}

void Alert::CloseImmediately() {
    const float time = _openingTime;
    // The opening time is zero only during the call, so the close it starts has no duration, while
    // a later opening keeps its own time.
    _openingTime = 0;
    OnBackButtonPressed();
    _openingTime = time;
}

void Alert::OnBackButtonPressed() {
    if (ReportBack) {
        CloseAction(ButtonBack);
        return;
    }
    // Back counts as Cancel, or as OK when there is no Cancel. It goes through the button's own
    // handlers, so the click sound and the answer are those of a real press.
    Button* b = buttonCancel ? buttonCancel : buttonOk;
    if (b)
        Button::Raise(b->OnButtonClick, b);
    else
        Close();
}

// Adds up the box height from its parts. A title of 60, text borders of 10 and 10 and a text of
// 100 give 180; without the title and with a noTitleBorder of 10 the same text gives 130.
void Alert::UpdateLayout() {
    if (!awakeComplete || !boxControl) return;
    const bool noTitle = !alertTitle || alertTitle->Text().empty();
    if (titleControl) titleControl->SetActive(!noTitle);
    if (messageControl) messageControl->BorderMax.y = noTitle ? 0 : initialTitleDesignSize.y;
    if (!noTitle) FitTitle();
    const float titleHeight = noTitle || !titleControl ? 0 : titleControl->DesignSize.y;
    const bool hasMessage = alertText && !alertText->Text().empty();
    if (hasMessage) {
        // The limit comes from the designed box height, because the current one is the result of
        // the previous layout and would feed back into this one.
        const float maxHeight =
            WholePixel(initialBoxDesignSize.y - (noTitle ? noTitleBorder : titleHeight) - alertText->BorderMin.y);
        // Starts from the recorded border, so noTitleBorder is added once and not again at each
        // layout.
        alertText->BorderMax.y = initialTextBorderMax.y + (noTitle ? noTitleBorder : 0);
        alertText->SetExpectedWidthAndHeight(
            WholePixel(boxControl->DesignSize.x - alertText->BorderMax.x - alertText->BorderMin.x), maxHeight);
    }
    float height = titleHeight;
    if (alertText) height += alertText->BorderMin.y + alertText->BorderMax.y + (hasMessage ? alertText->DesignSize.y : 0);
    boxControl->DesignSize.y = WholePixel(height);
    if (alertAnimation) alertAnimation->Init(boxControl->DesignSize);
}

void Alert::SetAlertBoxSizes(float boxMaxX, float boxMaxY, float borderX, float borderY) {
    if (!boxControl) return;
    const Engine::Vector2 own = size(true);
    // Takes the smaller of the wanted size and the room inside the borders: in an alert 500 wide
    // with borders of 20, 400 stays 400 but 480 becomes 460.
    boxControl->DesignSize.x = std::min(boxMaxX, own.x - 2 * borderX);
    boxControl->DesignSize.y = std::min(boxMaxY, own.y - 2 * borderY);
    UpdateLayout();
    _needToInitBoxSizes = false;
}

void Alert::UpdateInnerLayout() {
    if (!boxControl) return;
    // The current size serves as its own upper limit, so this call can narrow the box but not
    // widen it.
    SetAlertBoxSizes(boxControl->DesignSize.x, boxControl->DesignSize.y, _boxOuterBorders.x, _boxOuterBorders.y);
    if (alertAnimation) alertAnimation->Init(boxControl->DesignSize);
}

void Alert::OnLayout() {
    Panel::OnLayout();
    const Engine::Vector2 own = size(false);
    // While the animation stages the box its design size is the animation's: the box is laid out
    // again once the alert is fully open or closed.
    const bool staging = _appearanceProgress > 0 && _appearanceProgress < 1;
    // While the alert has no size yet the flags stay set, so a later layout does the work.
    if (own.x > 0 && own.y > 0 && !staging && (_needToInitBoxSizes || _needUpdateInnerLayout)) {
        UpdateInnerLayout();
        _needUpdateInnerLayout = false;
    }
}

void Alert::OnEnableImplTarq() {
    Panel::OnEnableImplTarq();
    if (Orientation* o = Orientation::Instance()) _orientation = o->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
    MouseManager::ResetState();
}

void Alert::OnDisableImplTarq() {
    _orientation = {};
    Panel::OnDisableImplTarq();
}

void Alert::WillOpen() {
    Panel::WillOpen();
    // Lays the alert out against its parent before the opening goes on, so pending size changes
    // need not wait for the next regular layout.
    Layout(parent());
}

}  // namespace Tarq::Interface::Alerts
