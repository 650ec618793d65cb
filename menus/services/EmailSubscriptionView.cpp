/*
 * Drives the newsletter form from entry through waiting to a confirmed or retry screen. Init
 * creates the provider and shows the empty form; the button then reads the fields, shows the
 * waiting screen and subscribes, and the provider's event brings the answer back to choose the
 * last screen. _state tells the button whether to send or to start over, while _buttonEnabled
 * decides whether it reacts at all. Changes that affect placement set _needLayout, and the next
 * OnLayout does the work once.
 */
#include "menus/services/EmailSubscriptionView.h"

#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "framework/Styles.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface {

namespace {

std::string Common(const char* key) { return Localization::Localize(key, "common"); }

// Missing and blank texts both give "". For "  Ada " the first kept index is 2 and the last is 4,
// so 4 - 2 + 1 = 3 characters are taken.
std::string Trimmed(const std::optional<std::string>& text) {
    if (!text) return "";
    const auto first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text->substr(first, text->find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void EmailSubscriptionView::Awake() {
    Panel::Awake();
    SetOverlays(false);
    auto placeholder = [](EditText* e, const char* key) {
        if (e && e->placeHolder) e->placeHolder->SetText(Common(key));
    };
    placeholder(_emailEditText, "COMMON_EMAIL_SUBSCRIPTION_EMAIL_PLACEHOLDER");
    placeholder(_firstNameEditText, "COMMON_EMAIL_SUBSCRIPTION_FIRST_NAME_PLACEHOLDER");
    placeholder(_lastNameEditText, "COMMON_EMAIL_SUBSCRIPTION_LAST_NAME_PLACEHOLDER");
    if (_description) _description->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_DESCRIPTION"));
    if (_confirmButtonText) _confirmButtonText->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_BUTTON_CONFIRM"));
    // Only the address is watched; the names are optional and never affect the button.
    if (_emailEditText)
        _emailEditText->OnTextChanged.push_back([this](EditText*, const std::string& text) { OnTextFieldChanged(text); });
    if (_confirmButton) _confirmButton->OnButtonClick.push_back([this](Button*) { OnButtonClick(); });
    // The handler just sets the flag, so several turns before the next layout cost one update.
    if (Orientation* o = Orientation::Instance()) _orientation = o->OrientationChanged.Subscribe([this] { _needLayout = true; });
}

void EmailSubscriptionView::OnEnableImplTarq() {
    Panel::OnEnableImplTarq();
    for (EditText* e : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (e) e->SetReturnKey(EditText::Done);
}

void EmailSubscriptionView::OnDestroy() {
    // Both connections call back into this view, so they are released before the base class tears
    // it down.
    _response = {};
    if (Orientation::HasInstance()) _orientation = {};
    Panel::OnDestroy();
}

void EmailSubscriptionView::Init(std::shared_ptr<Service::Core::IServiceStates> states) {
    // The provider and its listener are made once. A later Init keeps them, ignores the states it
    // is given and returns the form to its empty entry screen.
    if (!_subscriptionProvider) {
        _subscriptionProvider = std::make_unique<Service::EmailSubscriptionProvider>(std::move(states));
        _response = _subscriptionProvider->ResponseReceived.Subscribe(
            [this](Service::EmailSubscriptionProvider::Status s, const std::optional<std::string>& m) { OnResponseReceived(s, m); });
    }
    EntryWindow();
    _needLayout = true;
}

void EmailSubscriptionView::ShowBars(bool visible) {
    for (Control* bar : {_emailEditBar, _firstNameEditBar, _lastNameEditBar})
        if (bar) bar->SetActive(visible);
    if (!_description) return;
    // With the bars shown the description sits below the last one: a border of 100, a height of 44
    // and an offset of 10 put it at 154. With the bars hidden it moves to a fixed offset.
    if (visible && _lastNameEditBar)
        _description->BorderMax.y = _lastNameEditBar->BorderMax.y + _lastNameEditBar->DesignSize.y + _descriptionOffsetWithEditBars;
    else
        _description->BorderMax.y = _descriptionOffsetWithoutEditBars;
}

void EmailSubscriptionView::SetOverlays(bool visible) {
    for (EditText* e : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (e) e->SetVisibility(visible);
}

void EmailSubscriptionView::EntryWindow() {
    // The state is set and the fields are emptied before the button is disabled, so whatever a
    // text change triggers, the form starts with a disabled button.
    _state = SubscriptionState::Entry;
    for (EditText* e : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (e) {
            e->SetText("");
            if (e->clearButton) e->clearButton->alpha = 0;
        }
    ShowBars(true);
    SetOverlays(true);
    // The confirmed screen hides the button, so a fresh form has to bring it back.
    if (_confirmButton) _confirmButton->SetActive(true);
    SetButtonEnabled(false);
    if (_confirmButtonText) _confirmButtonText->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_BUTTON_CONFIRM"));
    if (_description) _description->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_DESCRIPTION"));
}

// _state is left as it was; the disabled button is what stops a second press while the answer is
// awaited.
void EmailSubscriptionView::WaitingWindow() {
    ShowBars(false);
    SetOverlays(false);
    SetButtonEnabled(false);
    if (_description) _description->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_WAIT"));
}

void EmailSubscriptionView::SetButtonEnabled(bool enabled) {
    // Stored even when there is no button control, because OnButtonClick goes by this flag.
    _buttonEnabled = enabled;
    if (_confirmButtonText)
        _confirmButtonText->colorTag = enabled ? _enabledConfirmButtomTextNormalColorTag : _disabledConfirmButtomTextNormalColorTag;
    if (_confirmButtomNormalSprite)
        _confirmButtomNormalSprite->colorTag = enabled ? _enabledConfirmButtomNormalColorTag : _disabledConfirmButtomNormalColorTag;
    if (!_confirmButton) return;
    const Styles& styles = Styles::Instance();
    // Runs after the colour tags above are changed, so that the new keys are the ones looked up in
    // the styles.
    UIUtils::ColorizeRecursively(&_confirmButton->gameObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); });
    _confirmButton->SetMouseControl(enabled);
}

void EmailSubscriptionView::OnTextFieldChanged(const std::string& text) {
    // Ignored in the retry state, where the button must stay enabled whatever the fields hold.
    if (_state == SubscriptionState::Entry) SetButtonEnabled(Service::EmailSubscriptionProvider::IsEmailCorrect(text));
}

void EmailSubscriptionView::OnButtonClick() {
    if (!_buttonEnabled) return;
    // Retry does not resend: it leads back to an empty form, and the next press sends.
    if (_state == SubscriptionState::Retry) {
        EntryWindow();
        return;
    }
    // The address check trims its own copy while Subscribe sends what it is given, so the blanks
    // are removed here.
    const std::string email = Trimmed(_emailEditText ? _emailEditText->GetText() : std::nullopt);
    const std::string first = Trimmed(_firstNameEditText ? _firstNameEditText->GetText() : std::nullopt);
    const std::string last = Trimmed(_lastNameEditText ? _lastNameEditText->GetText() : std::nullopt);
    // Shown before the request is made, so the answer's screen always replaces the waiting one and
    // never the other way round.
    WaitingWindow();
    if (_subscriptionProvider) _subscriptionProvider->Subscribe(email, first, last);
}

void EmailSubscriptionView::OnResponseReceived(Service::EmailSubscriptionProvider::Status status,
                                               const std::optional<std::string>& message) {
    ShowBars(false);
    SetOverlays(false);
    if (status == Service::EmailSubscriptionProvider::Status::Error) {
        _state = SubscriptionState::Retry;
        if (_confirmButton) _confirmButton->SetActive(true);
        SetButtonEnabled(true);
        if (_confirmButtonText) _confirmButtonText->SetText(Common("COMMON_EMAIL_SUBSCRIPTION_BUTTON_RETRY"));
        // The service's own message wins; the localized default is used when it sent none.
        if (_description) _description->SetText(message ? *message : Common("COMMON_EMAIL_SUBSCRIPTION_DEFAULT_ERROR_MESSAGE"));
    } else {
        // Nothing is left to press after a confirmation; a new Init brings the entry form back.
        if (_confirmButton) _confirmButton->SetActive(false);
        if (_description) _description->SetText(message ? *message : Common("COMMON_EMAIL_SUBSCRIPTION_CONFIRMED"));
    }
    // The new description may have another height, which can change the landscape placement.
    _needLayout = true;
}

void EmailSubscriptionView::Close() {
    for (EditText* e : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (e) e->SetText("");
    Panel::Close();
}

void EmailSubscriptionView::WillClose() {
    Panel::WillClose();
    SetOverlays(false);
}

void EmailSubscriptionView::DidOpen() {
    Panel::DidOpen();
    SetOverlays(true);
}

void EmailSubscriptionView::OnLayout() {
    Panel::OnLayout();
    if (!_needLayout) return;
    // Cleared before the update, so a request made during it is kept for the next pass.
    _needLayout = false;
    UpdateLayout();
}

void EmailSubscriptionView::UpdateLayout() {
    const bool portrait = Device::IsPortrait();
    if (_head) {
        _head->Anchor[1] = portrait ? CENTER : MAX_SIDE;
        _head->BorderMax.y = portrait ? _headOffsetInPortrait : _headOffsetInLandscape;
    }
    if (!_description) return;
    // Starts again from the centred placement on each update, so the wide one from an earlier
    // landscape pass does not stick.
    _description->Anchor[0] = CENTER;
    _description->BorderMin.x = _description->BorderMax.x = _descriptionBorderForCenter;
    _description->SetExpectedWidth(_description->DesignSize.x);
    if (portrait) return;
    const Engine::Vector2 own = size(true);
    const float headOffset = _head ? _head->BorderMax.y : 0;
    const float buttons = _buttons ? _buttons->DesignSize.y + _buttons->BorderMin.y : 0;
    // The height left between the description's top and the buttons: 320 - 20 - 150 - 60 leaves
    // 90, so a description 120 high does not fit and is stretched between both sides, where longer
    // lines make it lower. The wide text gets the view's width less a border on either side.
    const float free = own.y - headOffset - _description->BorderMax.y - buttons;
    if (_description->DesignSize.y > free) {
        _description->Anchor[0] = BOTH_SIDE;
        _description->BorderMin.x = _description->BorderMax.x = _descriptionBorderForBothSide;
        _description->SetExpectedWidth(own.x - 2 * _descriptionBorderForBothSide);
    }
}

}  // namespace Tarq::Interface
