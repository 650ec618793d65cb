#include "app_interface/intro/BaseIntro.h"

#include <stdexcept>

#include "app/core/AppTrackingHelper.h"
#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "framework/Analytics.h"
#include "framework/AppIdentifier.h"
#include "framework/Localization.h"
#include "framework/StringExtensions.h"
#include "services/ApplicationExtensions.h"
#include "services/ExternalActivity.h"
#include "services/LocationManager.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"
#include "sky/PlanetNavigator.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {

using LocationService::Location;

namespace {

constexpr IntroBlockType AllTypes[] = {IntroBlockType::Location, IntroBlockType::Notification, IntroBlockType::AppTracking};

std::string Upper(const std::string& key) {
    return StringExtensions::ToUpper(ProductNameIdentifier::ReplaceAppName(Localization::Localize(key, BaseIntro::Table)));
}

}  // namespace

// The product's name goes into every text: the descriptions name it too.
std::string BaseIntro::Text(const std::string& key) {
    return ProductNameIdentifier::ReplaceAppName(Localization::Localize(key, Table));
}

bool BaseIntro::IsLocationDetermined() {
    if (!SkyCore::navigator) return false;
    const Location& current = SkyCore::navigator->Observer().CurrentLocation();
    switch (current.type()) {
        case Location::Type::User: return true;
        case Location::Type::GPS: return LocationManager::Instance()->IsLocationServiceAllowed();
        default: return false;
    }
}

bool BaseIntro::IsAppTrackingAvailable() {
    return AppTracking::IsAvailable() && AppTracking::Status() == AppTracking::AuthorizationStatus::NotDetermined;
}

bool BaseIntro::IsBlockAvailable(IntroBlockType block) const {
    switch (block) {
        case IntroBlockType::Location:
        case IntroBlockType::Notification:
        case IntroBlockType::AppTracking: break;
        default: throw std::out_of_range("BaseIntro.IsBlockAvailable: block");
    }
    if (_showSpecificBlock && *_showSpecificBlock != block) return false;
    switch (block) {
        case IntroBlockType::Location: return !IsLocationDetermined();
        case IntroBlockType::Notification: {
            NotificationScript* n = NotificationScript::Instance();
            return !(n && (n->IsAskedForRegistration() || n->IsRegisteredNotifications()));
        }
        default: return IsAppTrackingAvailable();
    }
}

bool BaseIntro::IsBlocksAvailable() const {
    for (IntroBlockType t : AllTypes)
        if (IsBlockAvailable(t)) return true;
    return false;
}

void BaseIntro::UpdateBlocksAvailability() {
    for (IntroBlockType t : AllTypes)
        if (!IsBlockAvailable(t)) DeactivateBlock(t);
}

void BaseIntro::DeactivateBlock(IntroBlockType type) {
    for (IntroBlock* b : blocks)
        if (b && b->Type() == type && !b->Done()) b->SetDone(true);
}

void BaseIntro::ShowLocationOnly() {
    _showSpecificBlock = IntroBlockType::Location;
    UpdateBlocksAvailability();
    if (locationBlock) locationBlock->SetBlockDescription(Text("INTRO_LOCATION_ONCE_DESCRIPTION"));
}

void BaseIntro::ShowAppTrackingOnly() {
    _showSpecificBlock = IntroBlockType::AppTracking;
    UpdateBlocksAvailability();
}

void BaseIntro::OpenLocationPick() {
    if (OpenPickLocationPanel) OpenPickLocationPanel();
}

void BaseIntro::OnButtonPressed(Interface::Button* button) {
    if (!button) return;
    if (button == setCurrentLocationButton) {
        // The result shows once the per-frame check finds the place settled.
        LocationManager::Instance()->RequestLocation(true);
    } else if (button == setCustomLocationButton) {
        OpenLocationPick();
    } else if (button == allowNotificationsButton) {
        NotificationScript* n = NotificationScript::Instance();
        if (!n) return;
        if (!n->IsAskedForRegistration()) {
            Analytics::LogEvent("Settings", "NotificationsRegister", "Intro");
            n->RegisterForNotifications();
        } else if (OpenURLManager::CanOpenSettings()) {
            Analytics::LogEvent("Settings", "NotificationsSettings", "Intro");
            OpenURLManager::OpenSettings();
        }
    } else if (button == closeButton) {
        OnClosePressed();
    } else if (button == allowAppTrackingButton) {
        AppTrackingHelper::InitAppTracking([self = std::weak_ptr<BaseIntro*>(_self)] {
            if (auto alive = self.lock()) (*alive)->UpdateAppTrackingBlock();
        });
    }
}

void BaseIntro::UpdateLocationBlock() {
    if (!locationBlock || !SkyCore::navigator) return;
    const Location& current = SkyCore::navigator->Observer().CurrentLocation();
    std::string text;
    if (current.type() == Location::Type::GPS && States::isHere) {
        text = Text("INTRO_LOCATION_RESULT1");
    } else if (current.Name() && !current.Name()->empty()) {
        text = StringExtensions::ReplaceAll(Text("INTRO_LOCATION_RESULT2"), "%{RT_CITY}", *current.Name());
    } else {
        text = StringExtensions::ReplaceAll(Text("INTRO_LOCATION_RESULT3"), "%{RT_COORDINATES}",
                                            current.ToStringLatitude(false) + " " + current.ToStringLongitude(false));
    }
    text = ProductNameIdentifier::ReplaceAppName(text);
    // Run every frame: an unchanged result is not set again.
    if (locationBlock->Done() && locationBlock->blockResult && locationBlock->blockResult->Text() == text) return;
    locationBlock->EnableResult(text, true);
}

void BaseIntro::UpdateNotificationsBlock() {
    NotificationScript* n = NotificationScript::Instance();
    if (!notificationsBlock || !n || _updatingNotifications) return;
    // The service keeps its first answer until told to ask again: a permission granted by the
    // request just made would otherwise read as refused. Asking again may raise the state event.
    _updatingNotifications = true;
    n->UpdateRegisterNotifications();
    _updatingNotifications = false;
    std::string text = Text(n->IsRegisteredNotifications() ? "INTRO_NOTIFICATION_RESULT1" : "INTRO_NOTIFICATION_RESULT2");
    text = StringExtensions::ReplaceAll(text, "%{RT_NOTIFICATIONS}", Localization::Localize("menuNotifications"));
    notificationsBlock->EnableResult(ProductNameIdentifier::ReplaceAppName(text), true);
}

void BaseIntro::UpdateAppTrackingBlock() {
    if (!appTrackingBlock) return;
    const bool authorized = AppTracking::Status() == AppTracking::AuthorizationStatus::Authorized;
    appTrackingBlock->EnableResult(
        ProductNameIdentifier::ReplaceAppName(Text(authorized ? "INTRO_APP_TRACKING_RESULT1" : "INTRO_APP_TRACKING_RESULT2")), true);
}

void BaseIntro::InitializeTexts() {
    struct Keys {
        IntroBlock* block;
        const char *title, *description, *button0, *button1;
    };
    const Keys all[] = {
        {locationBlock, "INTRO_LOCATION_TITLE", "INTRO_LOCATION_DESCRIPTION", "INTRO_LOCATION_BUTTON1", "INTRO_LOCATION_BUTTON2"},
        {notificationsBlock, "INTRO_NOTIFICATION_TITLE", "INTRO_NOTIFICATION_DESCRIPTION", "INTRO_NOTIFICATION_BUTTON1",
         "INTRO_NOTIFICATION_BUTTON1"},
        {appTrackingBlock, "INTRO_APP_TRACKING_TITLE", "INTRO_APP_TRACKING_DESCRIPTION", "INTRO_APP_TRACKING_BUTTON1",
         "INTRO_APP_TRACKING_BUTTON1"},
    };
    for (const Keys& k : all) {
        if (!k.block) continue;
        k.block->SetBlockTitle(Upper(k.title));
        k.block->SetBlockDescription(Text(k.description));
        k.block->SetButtonCaption(Upper(k.button0), 0);
        k.block->SetButtonCaption(Upper(k.button1), 1);
    }
}

void BaseIntro::UpdateBlockAvailability() {
    if (notificationsBlock) notificationsBlock->SetInteractable(true);
    if (appTrackingBlock) appTrackingBlock->SetInteractable(IsBlockAvailable(IntroBlockType::AppTracking));
}

void BaseIntro::UpdateButtons() {
    if (IsBlockAvailable(IntroBlockType::Location)) return;
    UpdateLocationBlock();
    UpdateBlockAvailability();
}

void BaseIntro::OnBackButtonPressed() {
    if (IsBlockAvailable(IntroBlockType::Location)) {
        ApplicationExtensions::Quit();
        return;
    }
    // As a press of the close button, shown or not.
    OnClosePressed();
}

void BaseIntro::Listen(Interface::Button* button) {
    if (!button) return;
    button->OnButtonClick.push_back([self = std::weak_ptr<BaseIntro*>(_self)](Interface::Button* b) {
        if (auto alive = self.lock()) (*alive)->OnButtonPressed(b);
    });
}

void BaseIntro::Awake() {
    Panel::Awake();
    _self = std::make_shared<BaseIntro*>(this);
    blocks = {locationBlock, notificationsBlock, appTrackingBlock};
    InitializeTexts();
    if (NotificationScript* n = NotificationScript::Instance()) {
        _notificationState = n->OnRegisterNotificationStateChanged().Subscribe([this] { UpdateNotificationsBlock(); });
        if (n->IsAskedForRegistration()) UpdateNotificationsBlock();
    }
}

void BaseIntro::Start() {
    Panel::Start();
    if (locationBlock) locationBlock->SetInteractable(true);
    Listen(setCurrentLocationButton);
    Listen(setCustomLocationButton);
    Listen(allowNotificationsButton);
    Listen(closeButton);
    if (allowAppTrackingButton) {
        allowAppTrackingButton->OnButtonClick.clear();
        Listen(allowAppTrackingButton);
    }
}

void BaseIntro::Update() {
    Panel::Update();
    UpdateButtons();
}

void BaseIntro::WillOpen() {
    Panel::WillOpen();
    UpdateBlocksAvailability();
}

void BaseIntro::OnDestroy() {
    // The button handlers hold only a weak handle: dropping it switches them off.
    _self.reset();
    _notificationState = Engine::Connection();
    Panel::OnDestroy();
}

}  // namespace Tarq::Zandrel::Intro
