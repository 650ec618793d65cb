#pragma once
// Settles the advertising consent and then starts the ad-services SDK: the consent information is
// updated; when a form is available it is loaded, and shown while the status is "required" (after
// each dismissal it is loaded again, so the status is read anew); then the SDK start is queued on
// the main thread. An error at any consent step is logged and ends the sequence for the run.
// The consent SDK and the ad-services SDK are platform interfaces; their stand-ins report that no
// form is needed and start at once (the ad network itself then loads nothing, see AdNetwork.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace Tarq::Service::Ads {

struct ConsentError {
    int code = 0;
    std::string message;
};

class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // The completion gets an error, or none when the form was dismissed normally.
    virtual void Show(std::function<void(const std::optional<ConsentError>& error)> dismissed) = 0;
};

class IConsentSdk {
public:
    enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
    using Error = ConsentError;
    virtual ~IConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                          std::function<void(const std::optional<Error>& error)> updated) = 0;
    virtual bool IsConsentFormAvailable() = 0;
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<IConsentForm> form, const std::optional<Error>& error)> loaded) = 0;
    virtual ConsentStatus GetConsentStatus() = 0;
};

class IAdServicesSdk {
public:
    virtual ~IAdServicesSdk() = default;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // The completion carries the SDK's start status.
    virtual void Initialize(std::function<void(const std::string& status)> started) = 0;
};

// The stand-ins of this platform: no form is needed; the SDK starts at once with "Ready".
class NoConsentSdk : public IConsentSdk {
public:
    void RequestConsentInfoUpdate(bool, std::function<void(const std::optional<Error>&)> updated) override {
        updated(std::nullopt);
    }
    bool IsConsentFormAvailable() override { return false; }
    void LoadConsentForm(std::function<void(std::shared_ptr<IConsentForm>, const std::optional<Error>&)> loaded) override {
        loaded(nullptr, Error{0, "no consent form on this platform"});
    }
    ConsentStatus GetConsentStatus() override { return ConsentStatus::NotRequired; }
};

class StandInAdServicesSdk : public IAdServicesSdk {
public:
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(std::function<void(const std::string&)> started) override { started("Ready"); }
};

class AdServicesInitializer {
public:
    AdServicesInitializer();

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    Engine::Signal<const std::string&>& Initialized() { return _initialized; }
    static void Log(const std::string& message, bool isError);

    // The platform's SDKs; tests script them.
    std::shared_ptr<IConsentSdk> consentSdk;
    std::shared_ptr<IAdServicesSdk> adServicesSdk;

private:
    void OnConsentInfoUpdated(const std::optional<IConsentSdk::Error>& error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<IConsentForm> form, const std::optional<IConsentSdk::Error>& error);
    void OnShowForm(const std::optional<ConsentError>& error);
    void InitializeAds();

    std::shared_ptr<IConsentForm> _consentForm;
    bool _isInitialized = false;
    Engine::Signal<const std::string&> _initialized;
};

}  // namespace Tarq::Service::Ads
