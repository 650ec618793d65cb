#pragma once
// Owns the interface's alerts and shows at most one at a time: a request while an alert is open
// is refused (false or none), never queued. The answer callbacks get the pressed button's name
// after the alert has started closing. It runs the trigger points: "launch" at creation and the
// tag of every panel of the panel manager that closes; at each, the native review or the rate
// prompt when the rating rules have one due there, else its listeners in the order they were
// added until one shows something. Alerts made from templates are kept for the manager's life;
// custom ones (ShowAlert with an instance, ShowCustomAlert) are destroyed after they close.
//
// The rate answers: the prompt's OK opens the store page (Like); the star value 1 to 3 sends a
// feedback mail to the setting "SupportEmailAddress" (with filtering; the state follows the
// mail's result) or opens the store page (NoFeedback); 4 and 5 open the store page (Like);
// anything else is Ignore. The rules file's "filtering" wins over the caller's. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "menus/alerts/Alert.h"
#include "menus/alerts/RateNotificationCenter.h"
#include "menus/alerts/ReviewClient.h"
#include "services/Sharing.h"
#include "ui/core/PanelManager.h"

namespace Engine {
class Texture2D;
}

namespace Tarq::Interface::Alerts {

class ImageAlert;
class Rate;

class AlertManager : public Engine::Component {
public:
    using OnAlertDelegate = std::function<void(const std::string& action)>;
    using TryToShowDelegate = std::function<bool(const std::string& identifier)>;

    Panel::PanelEvent OnAlertDidClose, OnAlertWillOpen;
    PanelManager* _panelManager = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> _okPrefab, _okCancelPrefab, _ratePrefab, imagePrefab;
    Engine::GameObject* _parentTransform = nullptr;
    std::function<bool(const std::string&)> IgnoreAlert;
    std::function<bool(const std::string&)> ShouldShowServerAlert;
    bool waitRateFeedback = false;
    // The rules' configuration source; when unset at creation, the one of ConfigInitializer.
    std::shared_ptr<Service::Configs::IConfigDataProvider> configDataProvider;

    Alert* Ok() const { return _ok.get(); }
    Alert* OkCancel() const { return _okCancel.get(); }
    Alert* RateView() const { return _rateView.get(); }
    ImageAlert* Image() const;
    Service::RateNotificationCenter* RateCenter() const { return _rateCenter.get(); }
    bool IsAlertOpened() const { return _isAlertOpened; }
    bool IsAnyOpened() const;
    bool IsAnyAnimating() const;
    bool IsImageAlertSupported() const { return imagePrefab != nullptr; }
    std::vector<Alert*> PanelList() const;

    bool ShowAlert(const std::string& type, const std::optional<std::string>& title, const std::optional<std::string>& text,
                   const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                   bool backReport, OnAlertDelegate onAlert);
    bool ShowAlert(const std::string& type, const std::optional<std::string>& title, const std::optional<std::string>& text,
                   const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                   OnAlertDelegate onAlert) {
        return ShowAlert(type, title, text, okTitle, cancelTitle, false, std::move(onAlert));
    }
    bool ShowAlertOk(const std::string& type, const std::optional<std::string>& title, const std::optional<std::string>& text,
                     OnAlertDelegate onAlert);
    bool ShowAlertOkCancel(const std::string& type, const std::optional<std::string>& title,
                           const std::optional<std::string>& text, OnAlertDelegate onAlert);
    bool ShowSettingsAlert(const std::string& type, const std::optional<std::string>& title,
                           const std::optional<std::string>& text, OnAlertDelegate onAlert);
    bool ShowSettingsAlert(const std::string& type, const std::optional<std::string>& title,
                           const std::optional<std::string>& text, const std::optional<std::string>& okTitle,
                           const std::optional<std::string>& cancelTitle, OnAlertDelegate onAlert);
    Alert* ShowCustomAlert(const std::string& type, const std::string& templatePath, OnAlertDelegate onAlert);
    Alert* ShowAlert(Alert* alert, OnAlertDelegate onAlert);
    Alert* LoadAlert(const std::string& path);

    // The image alert: captions "COMMON_OK" and "COMMON_CANCEL" unless given.
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, const std::string& imagePath, OnAlertDelegate onAlert);
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, const std::string& imagePath,
                        const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                        OnAlertDelegate onAlert);
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, const std::string& imagePath,
                        const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                        bool backReport, OnAlertDelegate onAlert);
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                        OnAlertDelegate onAlert);
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                        const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                        OnAlertDelegate onAlert);
    bool ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                        const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                        const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                        bool backReport, OnAlertDelegate onAlert);

    // The rate prompt and its answers.
    void ShowRate();
    void RateResult();
    void RateResultWithValue(int rating) { RateResultWithValue(rating, true); }
    void RateResultWithValue(int rating, bool filtering);
    bool ShowRate(const std::optional<std::string>& title, const std::optional<std::string>& text,
                  const std::optional<std::string>& submitTitle, const std::optional<std::string>& cancelTitle,
                  std::function<void(Service::UserActionType)> onSubmit);
    bool ShowRate(const std::optional<std::string>& title, const std::optional<std::string>& text,
                  const std::optional<std::string>& submitTitle, const std::optional<std::string>& cancelTitle,
                  std::function<void(int)> onSubmit);
    // Requests the native review (a resumable task on the dispatcher); the rules record Native
    // once request and launch reported no error.
    void ShowNativeRate(const std::string& identifier);
    static Service::ReviewClient& ReviewManager();
    static void ResetForTesting();

    // The trigger point `id`: whether something was shown.
    bool ShowServerAlert(const std::string& id);
    // A server notification (ServerNotificationCenter::NotificationAction): whether it opened.
    bool TryShowServerAlertHandler(const std::string& identifier, const std::string& title, const std::string& text,
                                   const std::string& okTitle, const std::string& cancelTitle, OnAlertDelegate onAlert);
    // A handle for RemoveListener.
    int AddListener(TryToShowDelegate listener);
    void RemoveListener(int handle);

    // Every opened alert gets the back key; whether there was one.
    bool OnBackButtonPressed();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Managed {
        Engine::Ref<Alert> alert;
        bool temporary = false;
        std::vector<Engine::Connection> connections;
    };
    Alert* Instantiate(const std::shared_ptr<const Engine::ObjectTemplate>& prefab);
    void Prepare(Alert& alert);
    Managed* Find(const Alert* alert);
    void OpenAlert(Alert& alert);
    void CloseAlert(Alert& alert);
    // OnAlert: the manager's close step, then the caller's callback.
    void SetAnswer(Alert& alert, OnAlertDelegate onAlert);
    bool ShowImageAlertWith(const std::string& type, const std::optional<std::string>& title,
                            const std::optional<std::string>& text, const std::function<void(ImageAlert&)>& setImage,
                            const std::optional<std::string>& okTitle, const std::optional<std::string>& cancelTitle,
                            bool backReport, OnAlertDelegate onAlert);
    bool ShowRateWith(const std::optional<std::string>& title, const std::optional<std::string>& text,
                      const std::optional<std::string>& submitTitle, const std::optional<std::string>& cancelTitle,
                      const std::function<void(Rate&)>& bind);
    void OnSharingFinished(SharingMode mode, SharingResult result);
    void DestroyLater(Alert* alert);

    Engine::Ref<Alert> _ok, _okCancel, _rateView;
    Engine::Ref<Alert> _image;
    std::vector<std::unique_ptr<Managed>> _panelList;
    std::vector<std::unique_ptr<Managed>> _closed;
    std::unique_ptr<Service::RateNotificationCenter> _rateCenter;
    std::vector<std::pair<int, TryToShowDelegate>> _tryToShow;
    int _nextListener = 1;
    bool _isAlertOpened = false;
    Engine::Connection _panelDidClose, _sharingFinished;
};

}  // namespace Tarq::Interface::Alerts
