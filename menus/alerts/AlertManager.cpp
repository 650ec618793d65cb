/*
 * Creates the alerts, fills and opens them on request, and passes the answers back. The show
 * methods lead to OpenAlert, which raises the _isAlertOpened flag that makes later requests fail;
 * an answer lowers it again before the caller's callback runs. Every alert is registered once
 * through Prepare, which wires its open and close events to the manager's own. Trigger points go
 * through ShowServerAlert, which tries the rating prompts before the listeners, and rating answers
 * end as a state change in the rate center, at once or after a feedback mail.
 */
#include "menus/alerts/AlertManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/AppIdentifier.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/StringExtensions.h"
#include "framework/Styles.h"
#include "framework/Versions.h"
#include "menus/alerts/ImageAlert.h"
#include "menus/alerts/Rate.h"
#include "services/Market.h"
#include "services/OpenURLManager.h"
#include "services/StartupInitializers.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::Alerts {

namespace {

std::string Common(const char* key) { return Localization::Localize(key, "common"); }

// One client is shared by all managers in the process. Returning the pointer by reference lets
// ReviewManager fill it on first use and ResetForTesting empty it.
std::unique_ptr<Service::ReviewClient>& SharedReviewClient() {
    static std::unique_ptr<Service::ReviewClient> client;
    return client;
}

// The type and the texts every shown alert takes.
void SetTexts(Alert& alert, const std::string& type, const std::optional<std::string>& title,
              const std::optional<std::string>& text, const std::optional<std::string>& okTitle,
              const std::optional<std::string>& cancelTitle) {
    // The type has to be in place before the alert opens, because OpenAlert and CloseAlert log it.
    alert.type = type;
    alert.SetTitle(title);
    alert.SetText(text);
    alert.SetOkTitle(okTitle);
    alert.SetCancelTitle(cancelTitle);
}

}  // namespace

Service::ReviewClient& AlertManager::ReviewManager() {
    auto& client = SharedReviewClient();
    if (!client) client = std::make_unique<Service::ReviewClient>();
    return *client;
}

void AlertManager::ResetForTesting() {
    SharedReviewClient().reset();
    Service::ReviewClient::ResetForTesting();
}

// None until the first image alert has been made; a dynamic_cast of a null pointer gives null.
ImageAlert* AlertManager::Image() const { return dynamic_cast<ImageAlert*>(_image.get()); }

void AlertManager::Awake() {
    _ok = Instantiate(_okPrefab);
    _okCancel = Instantiate(_okCancelPrefab);
    _rateView = Instantiate(_ratePrefab);
    // A provider set before creation wins, so the initializer is asked only when there is none.
    if (!configDataProvider)
        if (auto* config = ServiceInitializer::Instance<ConfigInitializer>()) configDataProvider = config->ConfigDataProvider();
    _rateCenter = std::make_unique<Service::RateNotificationCenter>(configDataProvider);
    // Comes after the alerts and the rate center are made, because this trigger can open the rate
    // prompt at once, and that needs the OK/Cancel alert. A listener added after this call isn't
    // asked about "launch".
    ShowServerAlert("launch");
    // The handler captures this, so the connection is kept in a member for OnDestroy to give up.
    // Without a panel manager, closing panels trigger nothing.
    if (_panelManager)
        _panelDidClose = _panelManager->OnPanelDidClose.Subscribe([this](Panel* panel) {
            if (panel) ShowServerAlert(panel->PanelTag());
        });
    if (Sharing* sharing = Sharing::Instance())
        _sharingFinished = sharing->onSharingFinished().Subscribe([this](SharingMode mode, SharingResult result) {
            OnSharingFinished(mode, result);
        });
}

// Both handlers capture this, so their connections are dropped before the manager goes. The panel
// manager is a plain pointer that isn't owned here, so it is just forgotten.
void AlertManager::OnDestroy() {
    _panelDidClose = {};
    _sharingFinished = {};
    _panelManager = nullptr;
}

// Returns a hidden, registered alert, or null when there is no template, no node or no Alert on
// the node.
Alert* AlertManager::Instantiate(const std::shared_ptr<const Engine::ObjectTemplate>& prefab) {
    if (!prefab) return nullptr;
    Engine::GameObject* node = prefab->Instantiate(_parentTransform);
    if (!node) return nullptr;
    Alert* alert = node->GetComponent<Alert>();
    if (!alert) {
        Engine::Log::Error("AlertManager.Instantiate: a template without an alert");
        // Without this the unusable node would stay behind under the parent.
        Engine::GameObject::Destroy(node);
        return nullptr;
    }
    Prepare(*alert);
    return alert;
}

// Must run once per alert: a second call would subscribe again and raise the manager's events
// twice for one opening or closing. That is why ShowAlert looks the alert up with Find first.
void AlertManager::Prepare(Alert& alert) {
    if (_parentTransform && alert.gameObject().parent() != _parentTransform) alert.gameObject().SetParent(_parentTransform);
    alert.gameObject().SetActive(false);
    UIUtils::ChangeStyleRecursively(&alert.gameObject());
    auto managed = std::make_unique<Managed>();
    managed->alert = &alert;
    // The entry is looked up when the alert closes, not captured, because temporary may be set
    // long after this and a handler of the raised event may have changed the list. Raising first
    // lets those handlers still use the alert before it is marked for destruction.
    managed->connections.push_back(alert.OnDidClose.Subscribe([this, &alert](Panel* panel) {
        OnAlertDidClose.Raise(panel);
        Managed* m = Find(&alert);
        if (m && m->temporary) DestroyLater(&alert);
    }));
    managed->connections.push_back(alert.OnWillOpen.Subscribe([this](Panel* panel) { OnAlertWillOpen.Raise(panel); }));
    _panelList.push_back(std::move(managed));
}

// Compares addresses, so callers must pass a real alert: null could match an entry whose alert is
// already gone.
AlertManager::Managed* AlertManager::Find(const Alert* alert) {
    for (auto& m : _panelList)
        if (m->alert.get() == alert) return m.get();
    return nullptr;
}

void AlertManager::DestroyLater(Alert* alert) {
    auto it = std::find_if(_panelList.begin(), _panelList.end(), [alert](auto& m) { return m->alert.get() == alert; });
    if (it == _panelList.end()) return;
    // The closing alert is inside its own event: its entry (with that event's connection) is kept
    // until the manager's next frame, and its object goes at the frame's end.
    _closed.push_back(std::move(*it));
    // The move above left a null pointer in this slot. Find and PanelList dereference every slot,
    // so it has to be erased at once.
    _panelList.erase(it);
    Engine::GameObject::Destroy(&alert->gameObject());
}

void AlertManager::Update() { _closed.clear(); }

// Returns a separate list of the alerts that still exist. Callers can therefore open or close
// alerts while looping, even if that changes _panelList.
std::vector<Alert*> AlertManager::PanelList() const {
    std::vector<Alert*> list;
    for (auto& m : _panelList)
        if (Alert* a = m->alert.get()) list.push_back(a);
    return list;
}

// Asks the alerts themselves, whereas IsAlertOpened returns the manager's flag. The two can
// differ, since the flag drops before an alert is told to close.
bool AlertManager::IsAnyOpened() const {
    for (Alert* a : PanelList())
        if (a->IsOpened()) return true;
    return false;
}

bool AlertManager::IsAnyAnimating() const {
    for (Alert* a : PanelList())
        if (a->IsAnimating()) return true;
    return false;
}

void AlertManager::OpenAlert(Alert& alert) {
    // Raised before Open, so a request made from the alert's opening events is already refused.
    _isAlertOpened = true;
    Analytics::LogEvent("Alert", "Open", alert.type, true);
    alert.Open();
}

void AlertManager::CloseAlert(Alert& alert) {
    // Lowered before Close, so the manager accepts a new request while this alert is still
    // closing.
    _isAlertOpened = false;
    Analytics::LogEvent("Alert", "Close", alert.type, true);
    alert.Close();
}

// Replaces whatever answer handler the alert had, which matters because the template alerts are
// reused. The alert is closed before the callback, so a callback that asks for the next alert
// finds the flag already down. An empty callback still closes the alert.
void AlertManager::SetAnswer(Alert& alert, OnAlertDelegate onAlert) {
    alert.OnAlert = [this, &alert, onAlert = std::move(onAlert)](const std::string& action) {
        CloseAlert(alert);
        if (onAlert) onAlert(action);
    };
}

bool AlertManager::ShowAlert(const std::string& type, const std::optional<std::string>& title,
                             const std::optional<std::string>& text, const std::optional<std::string>& okTitle,
                             const std::optional<std::string>& cancelTitle, bool backReport, OnAlertDelegate onAlert) {
    // Checked before any text is set, so a refused request leaves the open alert as it was.
    if (_isAlertOpened) return false;
    // The presence of a cancel caption picks the alert, not its content: an empty string still
    // gives the one with two buttons.
    Alert* alert = cancelTitle ? _okCancel.get() : _ok.get();
    if (!alert) {
        Engine::Log::Error("AlertManager.ShowAlert: no alert template for " + type);
        return false;
    }
    SetTexts(*alert, type, title, text, okTitle, cancelTitle);
    alert->ReportBack = backReport;
    SetAnswer(*alert, std::move(onAlert));
    OpenAlert(*alert);
    return true;
}

bool AlertManager::ShowAlertOk(const std::string& type, const std::optional<std::string>& title,
                               const std::optional<std::string>& text, OnAlertDelegate onAlert) {
    // No cancel caption selects the OK alert, and this overload leaves back reporting off.
    return ShowAlert(type, title, text, Common("COMMON_OK"), std::nullopt, std::move(onAlert));
}

bool AlertManager::ShowAlertOkCancel(const std::string& type, const std::optional<std::string>& title,
                                     const std::optional<std::string>& text, OnAlertDelegate onAlert) {
    return ShowAlert(type, title, text, Common("COMMON_OK"), Common("COMMON_NO_THANKS"), std::move(onAlert));
}

bool AlertManager::ShowSettingsAlert(const std::string& type, const std::optional<std::string>& title,
                                     const std::optional<std::string>& text, OnAlertDelegate onAlert) {
    return ShowSettingsAlert(type, title, text, Common("COMMON_OK"), Common("COMMON_CANCEL"), std::move(onAlert));
}

bool AlertManager::ShowSettingsAlert(const std::string& type, const std::optional<std::string>& title,
                                     const std::optional<std::string>& text, const std::optional<std::string>& okTitle,
                                     const std::optional<std::string>& cancelTitle, OnAlertDelegate onAlert) {
    if (_isAlertOpened)
        for (Alert* a : PanelList())
            if (a->IsOpened() || a->IsOpening()) {
                a->CloseImmediately();
                break;
            }
    // Where the settings can't be opened, a plain OK alert takes over; the captions passed in are
    // dropped for the standard one.
    if (!OpenURLManager::CanOpenSettings()) return ShowAlertOk(type, title, text, std::move(onAlert));
    // The caller's callback runs before the settings open, so its work is done before the user is
    // sent there. The settings open on OK even when there is no callback.
    return ShowAlert(type, title, text, okTitle, cancelTitle, [onAlert = std::move(onAlert)](const std::string& action) {
        if (onAlert) onAlert(action);
        if (action == Alert::ButtonOk) OpenURLManager::OpenSettings();
    });
}

Alert* AlertManager::LoadAlert(const std::string& path) {
    // An empty path is a quiet "none", while a path without a template is logged.
    if (path.empty()) return nullptr;
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(path);
    if (!prefab) {
        Engine::Log::Error("AlertManager.LoadAlert: no alert template at " + path);
        return nullptr;
    }
    // The result is hidden and registered but not yet temporary. It becomes temporary when it is
    // passed to ShowAlert.
    return Instantiate(prefab);
}

Alert* AlertManager::ShowCustomAlert(const std::string& type, const std::string& templatePath, OnAlertDelegate onAlert) {
    // Refused before anything is loaded, so a refusal leaves nothing behind.
    if (_isAlertOpened) return nullptr;
    Alert* alert = LoadAlert(templatePath);
    if (!alert) return nullptr;
    // Set here because the overload for a given alert takes no type, and opening the alert logs
    // it.
    alert->type = type;
    return ShowAlert(alert, std::move(onAlert));
}

// Accepts an alert from LoadAlert or one built elsewhere; the latter is registered first, which
// also moves it under the manager's parent. Returns the alert, or null when refused.
Alert* AlertManager::ShowAlert(Alert* alert, OnAlertDelegate onAlert) {
    if (_isAlertOpened || !alert) return nullptr;
    Managed* m = Find(alert);
    if (!m) {
        Prepare(*alert);
        m = Find(alert);
    }
    // Makes the close handler destroy the alert. It applies to alerts that were already registered
    // too, so passing one of the manager's own, such as Ok(), would have it destroyed after
    // closing.
    m->temporary = true;
    SetAnswer(*alert, std::move(onAlert));
    OpenAlert(*alert);
    return alert;
}

bool AlertManager::ShowServerAlert(const std::string& id) {
    // This hook can veto a trigger before anything is tried; when unset, nothing is vetoed.
    if (IgnoreAlert && IgnoreAlert(id)) return false;
    if (_rateCenter && _rateCenter->TryShowNativeRate(id, [this, &id] { ShowNativeRate(id); })) return true;
    // The built-in prompt is tried only where the native review isn't supported. If it is
    // supported but not shown now, the trigger goes straight to the listeners.
    if (_rateCenter && !_rateCenter->IsNativeRateSupported() && _rateCenter->TryShow(id, [this] { ShowRate(); }))
        return true;
    const auto listeners = _tryToShow;  // a listener may add or remove listeners
    // The first listener to return true ends the search. Because the loop runs over a copy, one
    // removed by an earlier listener is still asked this time, and one added waits for the next
    // trigger.
    for (const auto& [handle, listener] : listeners)
        if (listener && listener(id)) return true;
    return false;
}

bool AlertManager::TryShowServerAlertHandler(const std::string& identifier, const std::string& title,
                                             const std::string& text, const std::string& okTitle,
                                             const std::string& cancelTitle, OnAlertDelegate onAlert) {
    // An unset hook means that every notification may be shown.
    if (ShouldShowServerAlert && !ShouldShowServerAlert(identifier)) return false;
    // The captions are plain strings and so always present, which means a server notification
    // always uses the OK/Cancel alert.
    return ShowAlert("ServerNotification", title, text, okTitle, cancelTitle, std::move(onAlert));
}

int AlertManager::AddListener(TryToShowDelegate listener) {
    // Handles count up and aren't given out again, so removing an old one can't hit a later
    // listener. An unknown handle removes nothing.
    const int handle = _nextListener++;
    _tryToShow.emplace_back(handle, std::move(listener));
    return handle;
}

void AlertManager::RemoveListener(int handle) {
    std::erase_if(_tryToShow, [handle](const auto& entry) { return entry.first == handle; });
}

bool AlertManager::OnBackButtonPressed() {
    bool any = false;
    // Doesn't stop at the first match. The separate list matters here, because handling the key
    // may close alerts. The result tells the caller whether an alert received the key.
    for (Alert* a : PanelList())
        if (a->IsOpened()) {
            a->OnBackButtonPressed();
            any = true;
        }
    return any;
}

// --- The rate prompt and its answers.

void AlertManager::ShowRate() {
    // Uses the ordinary OK/Cancel alert, not the rate view with its own submit callbacks. Cancel
    // is passed on as rating 0, which ends as Ignore; any other action changes no rating state.
    ShowAlert("Rate", Common("COMMON_RATE_TITLE"), ProductNameIdentifier::ReplaceAppName(Common("COMMON_RATE_MESSAGE")),
              Common("COMMON_OK"), Common("COMMON_NO_THANKS"), false, [this](const std::string& action) {
                  if (action == Alert::ButtonOk)
                      RateResult();
                  else if (action == Alert::ButtonCancel)
                      RateResultWithValue(0, true);
              });
}

void AlertManager::RateResult() {
    Engine::Log::Info("RateResult");
    Analytics::LogEvent("Rate", "Click", "Ok", false);
    Market::OpenMarketToRate(Versions::BundleId(), false, "", "");
    // A plain OK carries no star value and counts as Like.
    if (_rateCenter) _rateCenter->ChangeState(Service::UserActionType::Like);
}

void AlertManager::RateResultWithValue(int rating, bool filtering) {
    Engine::Log::Info("RateResultWithValue: " + std::to_string(rating));
    // The configured value replaces the caller's in both directions, so it can turn filtering off
    // as well as on.
    if (_rateCenter && _rateCenter->filteringEnabled()) filtering = *_rateCenter->filteringEnabled();
    Analytics::LogEvent("Rate", "Click", rating != 0 ? "Ok" : "Cancel", false);
    using Service::UserActionType;
    if (rating >= 1 && rating <= 3) {
        if (filtering) {
            // Set before the mail is started, so that OnSharingFinished recognises the result
            // however soon it comes. The state is changed there and not here, because it depends
            // on that result.
            waitRateFeedback = true;
            // A rating of 2 becomes "2/5", which replaces the placeholder in both subject and
            // body.
            const std::string value = std::to_string(rating) + "/5";
            const std::string subject = StringExtensions::ReplaceAll(
                ProductNameIdentifier::ReplaceAppName(Common("COMMON_RATE_MAIL_SUBJECT")), "%{RT_VALUE}", value);
            const std::string body = StringExtensions::ReplaceAll(Common("COMMON_RATE_MAIL_BODY"), "%{RT_VALUE}", value) +
                                     "\n\n\n" + Device::GetDeviceDescription();
            if (Sharing* sharing = Sharing::Instance()) sharing->ShareEmail(body, "", subject, Sharing::SupportEmailAddress());
            return;
        }
        Market::OpenMarket(Versions::BundleId(), false, "", "", false);
        // Without filtering a low rating has no mail to wait for, so the state is settled at once.
        if (_rateCenter) _rateCenter->ChangeState(UserActionType::NoFeedback);
    } else if (rating == 4 || rating == 5) {
        Market::OpenMarketToRate(Versions::BundleId(), false, "", "");
        if (_rateCenter) _rateCenter->ChangeState(UserActionType::Like);
    } else if (_rateCenter) {
        // Reached for 0, which Cancel sends, and for values outside 1 to 5.
        _rateCenter->ChangeState(UserActionType::Ignore);
    }
}

void AlertManager::OnSharingFinished(SharingMode mode, SharingResult result) {
    // Other kinds of sharing, and mails that no rating asked for, must not touch the rating state.
    if (mode != SharingMode::Email || !waitRateFeedback) return;
    // Cleared so that a later, unrelated mail isn't counted as feedback. Every result except
    // Success counts as NoFeedback.
    waitRateFeedback = false;
    if (_rateCenter)
        _rateCenter->ChangeState(result == SharingResult::Success ? Service::UserActionType::Feedback
                                                                   : Service::UserActionType::NoFeedback);
}

bool AlertManager::ShowRateWith(const std::optional<std::string>& title, const std::optional<std::string>& text,
                                const std::optional<std::string>& submitTitle,
                                const std::optional<std::string>& cancelTitle, const std::function<void(Rate&)>& bind) {
    if (_isAlertOpened) return false;
    // Null both when the rate view was never made and when its template holds another kind of
    // alert.
    auto* rate = dynamic_cast<Rate*>(_rateView.get());
    if (!rate) {
        Engine::Log::Error("Can't show rate");
        return false;
    }
    SetTexts(*rate, "Rate", title, text, submitTitle, cancelTitle);
    // The callbacks are set before opening, so an answer can't meet those of an earlier prompt.
    // bind is called unchecked and must not be empty.
    bind(*rate);
    OpenAlert(*rate);
    return true;
}

bool AlertManager::ShowRate(const std::optional<std::string>& title, const std::optional<std::string>& text,
                            const std::optional<std::string>& submitTitle, const std::optional<std::string>& cancelTitle,
                            std::function<void(Service::UserActionType)> onSubmit) {
    return ShowRateWith(title, text, submitTitle, cancelTitle, [this, onSubmit = std::move(onSubmit)](Rate& rate) {
        // The view is reused, so a value callback left by the other overload has to be cleared.
        rate.OnSubmitWithValue = nullptr;
        rate.OnSubmit = [this, &rate, onSubmit](Service::UserActionType value) {
            // Repeats the bookkeeping of CloseAlert without calling Close. The flag drops before
            // onSubmit, so that callback may ask for another alert.
            _isAlertOpened = false;
            Analytics::LogEvent("Alert", "Close", rate.type, true);
            if (onSubmit) onSubmit(value);
        };
    });
}

bool AlertManager::ShowRate(const std::optional<std::string>& title, const std::optional<std::string>& text,
                            const std::optional<std::string>& submitTitle, const std::optional<std::string>& cancelTitle,
                            std::function<void(int)> onSubmit) {
    return ShowRateWith(title, text, submitTitle, cancelTitle, [this, onSubmit = std::move(onSubmit)](Rate& rate) {
        // The mirror of the overload above: here the callback for action types is cleared and the
        // number is passed on unchanged.
        rate.OnSubmit = nullptr;
        rate.OnSubmitWithValue = [this, &rate, onSubmit](int value) {
            _isAlertOpened = false;
            Analytics::LogEvent("Alert", "Close", rate.type, true);
            if (onSubmit) onSubmit(value);
        };
    });
}

void AlertManager::ShowNativeRate(const std::string& identifier) {
    Analytics::LogEvent("Rate", "Native", identifier, false);
    // Answers that arrive after the manager is gone find the token expired.
    std::weak_ptr<void> alive = AliveToken();
    // The request runs later, from the dispatcher. This outer task uses just the shared client and
    // no member, so the token is checked in the answer instead.
    Dispatcher::Add([this, alive] {
        ReviewManager().RequestReviewFlow([this, alive](int error, Service::ReviewClient::ReviewInfo info) {
            // Has to come before any use of a member, since this may point to a destroyed manager
            // by now.
            if (alive.expired()) return;
            if (error != Service::ReviewClient::NoError) {
                Engine::Log::Error("AlertManager.ShowNativeRate: review request error " + std::to_string(error));
                if (_rateCenter) _rateCenter->NativeRateFailed();
                return;
            }
            // The launch needs the info from a successful request. A failure in either step is
            // reported to the rate center, and success is reported only after both.
            const int launch = ReviewManager().LaunchReviewFlow(info);
            if (launch != Service::ReviewClient::NoError) {
                Engine::Log::Error("AlertManager.ShowNativeRate: review launch error " + std::to_string(launch));
                if (_rateCenter) _rateCenter->NativeRateFailed();
                return;
            }
            if (_rateCenter) _rateCenter->NativeRateShown();
        });
    });
}

// --- The image alert.

bool AlertManager::ShowImageAlertWith(const std::string& type, const std::optional<std::string>& title,
                                      const std::optional<std::string>& text,
                                      const std::function<void(ImageAlert&)>& setImage,
                                      const std::optional<std::string>& okTitle,
                                      const std::optional<std::string>& cancelTitle, bool backReport,
                                      OnAlertDelegate onAlert) {
    if (_isAlertOpened) return false;
    // The image alert is made on first use and then reused with new texts and a new picture.
    if (!_image) {
        if (!imagePrefab) return false;
        Alert* made = Instantiate(imagePrefab);
        if (!made) return false;
        if (!dynamic_cast<ImageAlert*>(made)) {
            Engine::Log::Error("AlertManager.ShowImageAlert: the image template makes no image alert");
            return false;
        }
        // Stored only after the cast has succeeded, which is why Image() can be dereferenced
        // below.
        _image = made;
    }
    ImageAlert& alert = *Image();
    SetTexts(alert, type, title, text, okTitle, cancelTitle);
    alert.ReportBack = backReport;
    // The picture is set before the alert opens, by whichever setter the caller's path or texture
    // needs.
    setImage(alert);
    SetAnswer(alert, std::move(onAlert));
    OpenAlert(alert);
    return true;
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, const std::string& imagePath,
                                  OnAlertDelegate onAlert) {
    // The short forms fill in the standard captions and leave back reporting off; all path forms
    // end in the longest overload.
    return ShowImageAlert(type, title, text, imagePath, Common("COMMON_OK"), Common("COMMON_CANCEL"), false,
                          std::move(onAlert));
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, const std::string& imagePath,
                                  const std::optional<std::string>& okTitle,
                                  const std::optional<std::string>& cancelTitle, OnAlertDelegate onAlert) {
    return ShowImageAlert(type, title, text, imagePath, okTitle, cancelTitle, false, std::move(onAlert));
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, const std::string& imagePath,
                                  const std::optional<std::string>& okTitle,
                                  const std::optional<std::string>& cancelTitle, bool backReport,
                                  OnAlertDelegate onAlert) {
    // Capturing the path by reference works because the setter is called before ShowImageAlertWith
    // returns and isn't kept.
    return ShowImageAlertWith(
        type, title, text, [&imagePath](ImageAlert& a) { a.SetImagePath(imagePath); }, okTitle, cancelTitle, backReport,
        std::move(onAlert));
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                                  OnAlertDelegate onAlert) {
    return ShowImageAlert(type, title, text, std::move(image), Common("COMMON_OK"), Common("COMMON_CANCEL"), false,
                          std::move(onAlert));
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                                  const std::optional<std::string>& okTitle,
                                  const std::optional<std::string>& cancelTitle, OnAlertDelegate onAlert) {
    return ShowImageAlert(type, title, text, std::move(image), okTitle, cancelTitle, false, std::move(onAlert));
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& text, std::shared_ptr<Engine::Texture2D> image,
                                  const std::optional<std::string>& okTitle,
                                  const std::optional<std::string>& cancelTitle, bool backReport,
                                  OnAlertDelegate onAlert) {
    // The texture forms meet here and differ from the path forms only in the setter. The local
    // shared pointer keeps the texture alive throughout the call.
    return ShowImageAlertWith(
        type, title, text, [&image](ImageAlert& a) { a.SetImageTexture(image); }, okTitle, cancelTitle, backReport,
        std::move(onAlert));
}

}  // namespace Tarq::Interface::Alerts
