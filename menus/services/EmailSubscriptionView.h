#pragma once
// The newsletter sign-up panel: three inputs (e-mail, first and last name), a description and one
// button that walks the user through entry, waiting, an error with a retry, and success. The
// button is enabled only while the e-mail input holds a correct address. Init (with the service
// states) comes before the panel opens; the first one makes the provider. Nothing in the
// application opens it yet. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "menus/services/EmailSubscriptionProvider.h"
#include "ui/core/Panel.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface {

class EmailSubscriptionView : public Panel {
public:
    enum class SubscriptionState : int32_t { Entry = 0, Retry = 1 };

    Control* _head = nullptr;
    Control* _emailEditBar = nullptr;
    Control* _firstNameEditBar = nullptr;
    Control* _lastNameEditBar = nullptr;
    EditText* _emailEditText = nullptr;
    EditText* _firstNameEditText = nullptr;
    EditText* _lastNameEditText = nullptr;
    SpriteText* _description = nullptr;
    float _descriptionOffsetWithEditBars = 0;
    float _descriptionOffsetWithoutEditBars = 0;
    float _headOffsetInPortrait = 0;
    float _headOffsetInLandscape = 0;
    float _descriptionBorderForCenter = 0;
    float _descriptionBorderForBothSide = 0;
    Control* _buttons = nullptr;
    Button* _confirmButton = nullptr;
    SpriteText* _confirmButtonText = nullptr;
    Sprite9* _confirmButtomNormalSprite = nullptr;
    Sprite9* _confirmButtonPressedSprite = nullptr;
    std::string _enabledConfirmButtomTextNormalColorTag, _disabledConfirmButtomTextNormalColorTag;
    std::string _enabledConfirmButtomNormalColorTag, _disabledConfirmButtomNormalColorTag;

    void Init(std::shared_ptr<Service::Core::IServiceStates> states);
    void Close() override;
    SubscriptionState State() const { return _state; }
    bool ButtonEnabled() const { return _buttonEnabled; }
    Service::EmailSubscriptionProvider* Provider() const { return _subscriptionProvider.get(); }

protected:
    void Awake() override;
    void OnEnableImplTarq() override;
    void WillClose() override;
    void DidOpen() override;
    void OnLayout() override;
    void OnDestroy() override;

private:
    void EntryWindow();
    void WaitingWindow();
    void ShowBars(bool visible);
    void SetOverlays(bool visible);
    void SetButtonEnabled(bool enabled);
    void OnTextFieldChanged(const std::string& text);
    void OnButtonClick();
    void OnResponseReceived(Service::EmailSubscriptionProvider::Status status, const std::optional<std::string>& message);
    void UpdateLayout();

    std::unique_ptr<Service::EmailSubscriptionProvider> _subscriptionProvider;
    SubscriptionState _state = SubscriptionState::Entry;
    bool _needLayout = true;
    bool _buttonEnabled = false;
    Engine::Connection _response, _orientation;
};

}  // namespace Tarq::Interface
