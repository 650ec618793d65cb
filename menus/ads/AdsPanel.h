#pragma once
// A panel that offers an interstitial advert instead of showing it at once: its caption counts the
// seconds down ("COMMON_SHOW_AD_TIMEOUT", "%S" the whole seconds left, halves to the even
// neighbour) and its button shows the advert of the inputs (controller, ad id, ad unit) at once.
// At 0 it closes itself ("AdsPanel", "Close", "Auto"); a press stops the countdown, says
// "COMMON_AD_OPENING" and sends "AdsPanel", "ShowAd" with the seconds left. It then waits for the
// controller's advert to close, and also ends when the controller reports that nothing could be
// shown. The back key closes it only while it waits for an advert that has not opened (a show that
// never starts would else hold the screen for good); otherwise the back key leaves it open.
// The countdown length ShowTime (30 s) follows the remote value "ads_panel_show_time" (when above
// 0) from the next opening. Its template is "Prefabs/Interface/Ads/AdsPanel" (parts "caption" and
// "showAdButton"). Main thread.
#include <functional>
#include <string>

#include "engine/core/Signal.h"
#include "ui/core/Panel.h"

namespace Tarq::Service::Ads {
class InterstitialsController;
}

namespace Tarq::Interface {

class Button;
class SpriteText;

class AdsPanel : public Panel {
public:
    static constexpr const char* TemplatePath = "Prefabs/Interface/Ads/AdsPanel";
    static constexpr const char* ShowTimeKey = "ads_panel_show_time";
    static constexpr float DefaultShowTime = 30;
    static inline float ShowTime = DefaultShowTime;

    float timeRemaining = 0;
    bool isPressed = false;
    bool isInit = false;
    SpriteText* caption = nullptr;
    Button* showAdButton = nullptr;
    std::string adId, adUnit;
    Service::Ads::InterstitialsController* interstitialsController = nullptr;
    std::function<void()> DontShowAds;

    void OnBackButtonPressed() override;
    // Pressed, and the advert has neither opened nor ended yet.
    bool WaitsForAdvert() const { return _waiting && !_advertOpened; }

    // Seconds as the caption shows them: the nearest whole number, halves to the even neighbour.
    static int ShownSeconds(float seconds);
    // "AdsPanel" and the controls its template is made of.
    static void RegisterComponents();
    static void ResetForTesting() { ShowTime = DefaultShowTime; }

protected:
    void WillOpen() override;
    void DidClose() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Setup();
    void UpdateParameters();
    void OnShowAdClick();
    void EndWaiting();

    bool _waiting = false;  // from the press to the advert's close or failed show
    bool _advertOpened = false;
    Engine::Connection _fetch, _closed, _opened, _failed;
};

}  // namespace Tarq::Interface
