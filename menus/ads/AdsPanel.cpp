/*
 * Runs the life of the advert offer: WillOpen resets the state, Update counts down, and a press
 * hands over to the interstitials controller. From the press on, isPressed keeps the countdown
 * stopped until the next opening, even while the panel fades out. The wait ends in EndWaiting,
 * whether the advert closed, failed or was given up with the back key. Both the countdown and
 * EndWaiting call Close, and DidClose then tells the owner through DontShowAds.
 */
#include "menus/ads/AdsPanel.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "menus/ads/InterstitialsController.h"
#include "menus/menu/MenuComponents.h"
#include "menus/services/RemoteConfig.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

namespace {

std::string Common(const char* key) { return Localization::Localize(key, "common"); }

std::string Countdown(int seconds) {
    std::string text = Common("COMMON_SHOW_AD_TIMEOUT");
    const std::string number = std::to_string(seconds);
    // The search resumes behind the inserted number, so a text with several placeholders gets them
    // all filled; one without any stays as it is.
    for (size_t at = text.find("%S"); at != std::string::npos; at = text.find("%S", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

// Looks at direct children only and returns null when none carries a text.
SpriteText* ButtonText(Button& button) {
    for (Engine::GameObject* child : button.gameObject().children())
        if (auto* text = child->GetComponent<SpriteText>()) return text;
    return nullptr;
}

}  // namespace

int AdsPanel::ShownSeconds(float seconds) {
    const double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    // std::round takes halves away from zero, so 2.5 would give 3. Here 2.5 has the even whole 2
    // and stays 2, while 3.5 has the odd whole 3 and becomes 4.
    if (fraction == 0.5) return static_cast<int>(std::fmod(whole, 2.0) == 0 ? whole : whole + 1);
    return static_cast<int>(std::round(seconds));
}

void AdsPanel::RegisterComponents() {
    Menu::RegisterMenuComponents();
    using Engine::GameObject;
    // A missing object or component leaves the pointer null, which is why the methods check both
    // before use.
    Menu::WithControl(Engine::ComponentRegistry::Register<AdsPanel>("AdsPanel"))
        .Property<GameObject*>("caption", [](AdsPanel& p, GameObject* o) { p.caption = o ? o->GetComponent<SpriteText>() : nullptr; })
        .Property<GameObject*>("showAdButton",
                               [](AdsPanel& p, GameObject* o) { p.showAdButton = o ? o->GetComponent<Button>() : nullptr; });
}

void AdsPanel::WillOpen() {
    Engine::Log::Info("AdsPanel.WillOpen");
    Panel::WillOpen();
    // Setup has to come before timeRemaining is set, so that a remote length already applies to
    // the first opening. The isInit guard matters too: a second run would add another click
    // handler, and one tap would then act twice.
    if (!isInit) Setup();
    isPressed = false;
    _waiting = false;
    _advertOpened = false;
    timeRemaining = ShowTime;
    if (showAdButton) showAdButton->gameObject().SetActive(true);
    if (caption) caption->SetText(Countdown(ShownSeconds(timeRemaining)));
}

void AdsPanel::Setup() {
    Engine::Log::Info("AdsPanel.Start");
    if (showAdButton) {
        showAdButton->OnButtonClick.push_back([this](Button*) { OnShowAdClick(); });
        if (SpriteText* text = ButtonText(*showAdButton)) showAdButton->DesignSize.x = text->RealTextWidth() + 40;
    }
    _fetch = Service::RemoteConfig::Instance()->OnFetchComplete().Subscribe([this] { UpdateParameters(); });
    UpdateParameters();
    isInit = true;
}

void AdsPanel::UpdateParameters() {
    Engine::Log::Info("AdsPanel.UpdateParameters");
    const int32_t seconds = Service::RemoteConfig::Instance()->GetValue<int32_t>(ShowTimeKey);
    // ShowTime is static, so the new length holds for later openings of any AdsPanel;
    // timeRemaining is left alone.
    if (seconds > 0) ShowTime = static_cast<float>(seconds);
}

void AdsPanel::Update() {
    Panel::Update();
    // Once timeRemaining is 0 this block is skipped, so Close and the event happen once although
    // Update may still run during the fade.
    if (timeRemaining > 0 && !isPressed) {
        timeRemaining -= Engine::Time::deltaTime();
        // Clamped because a long frame can overshoot: 0.3 s left minus a 1 s frame is -0.7, which
        // would show as -1.
        if (caption) caption->SetText(Countdown(ShownSeconds(std::max(timeRemaining, 0.0f))));
        if (timeRemaining <= 0) {
            timeRemaining = 0;
            Close();
            Analytics::LogEvent("AdsPanel", "Close", "Auto");
        }
    }
    // The button stands below the caption.
    if (showAdButton && caption) showAdButton->BorderMax.y = caption->DesignSize.y + showAdButton->DesignSize.y;
}

void AdsPanel::OnShowAdClick() {
    // Returns before isPressed is set, so the countdown goes on.
    if (!interstitialsController) return;
    isPressed = true;
    _waiting = true;
    _advertOpened = false;
    // Subscribed before the show, because a failure may be raised inside ShowInterstitialForced;
    // EndWaiting has then already cleared _waiting, and the check after the call skips the caption
    // change and the event.
    _opened = interstitialsController->OnAdOpening().Subscribe([this] { _advertOpened = true; });
    _closed = interstitialsController->OnAdClosed().Subscribe([this] { EndWaiting(); });
    _failed = interstitialsController->OnAdShowFailed().Subscribe([this] { EndWaiting(); });
    Engine::Log::Info("AdsPanel: ad unit " + adUnit + " passed");
    const int seconds = ShownSeconds(timeRemaining);
    interstitialsController->ShowInterstitialForced(adId, adUnit, true);
    if (!_waiting) return;  // the show failed at once and the panel is closing
    if (showAdButton) showAdButton->gameObject().SetActive(false);
    if (caption) caption->SetText(Common("COMMON_AD_OPENING"));
    Analytics::LogEvent("AdsPanel", "ShowAd", std::to_string(seconds));
}

// Runs inside a callback of one of the connections it resets, when the controller ends the wait.
// Dropping all three keeps a late answer from closing a later opening.
void AdsPanel::EndWaiting() {
    _opened.reset();
    _closed.reset();
    _failed.reset();
    _waiting = false;
    Close();
}

void AdsPanel::OnBackButtonPressed() {
    if (WaitsForAdvert()) {
        Engine::Log::Info("AdsPanel.OnBackButtonPressed: the advert did not open");
        EndWaiting();
    }
}

void AdsPanel::DidClose() {
    if (DontShowAds) DontShowAds();
    Panel::DidClose();
}

void AdsPanel::OnDestroy() {
    // Cleared before the base teardown, so a DidClose from there could no longer call the owner.
    // The subscriptions capture this and must not outlive the panel; _fetch, unlike the others,
    // has been held since Setup.
    DontShowAds = nullptr;
    _opened.reset();
    _closed.reset();
    _failed.reset();
    _fetch.reset();
    Panel::OnDestroy();
}

}  // namespace Tarq::Interface
