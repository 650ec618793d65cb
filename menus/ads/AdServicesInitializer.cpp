/*
 * Runs the consent steps one after another and starts the ad services once they allow it. Each
 * step is the callback of the one before: consent information, then the form if one is available,
 * then the start of the SDK. An error at any consent step is logged and ends the chain, so the ads
 * stay uninitialized until Initialize is called again.
 */
#include "menus/ads/AdServicesInitializer.h"

#include "engine/core/Log.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"

namespace Tarq::Service::Ads {

namespace {
std::string ErrorText(const std::string& step, int code, const std::string& message) {
    return "AdServicesInitializer." + step + ": " + std::to_string(code) + ": " + message;
}
}  // namespace

AdServicesInitializer::AdServicesInitializer()
    : consentSdk(std::make_shared<NoConsentSdk>()), adServicesSdk(std::make_shared<StandInAdServicesSdk>()) {}

void AdServicesInitializer::Log(const std::string& message, bool isError) {
    if (isError)
        Engine::Log::Error(message);
    else
        Engine::Log::Info(message);
    CrashReportHelper::Log(message);
}

void AdServicesInitializer::Initialize() {
    // The callbacks capture this object, so it has to outlive the answers it waits for.
    consentSdk->RequestConsentInfoUpdate(false, [this](const auto& error) { OnConsentInfoUpdated(error); });
}

void AdServicesInitializer::OnConsentInfoUpdated(const std::optional<IConsentSdk::Error>& error) {
    if (error) {
        Log(ErrorText("OnConsentInfoUpdated", error->code, error->message), true);
        return;
    }
    if (consentSdk->IsConsentFormAvailable())
        LoadForm();
    else
        InitializeAds();
}

void AdServicesInitializer::LoadForm() {
    consentSdk->LoadConsentForm([this](auto form, const auto& error) { OnLoadConsentForm(std::move(form), error); });
}

void AdServicesInitializer::OnLoadConsentForm(std::shared_ptr<IConsentForm> form,
                                              const std::optional<IConsentSdk::Error>& error) {
    // A missing form without an error is treated as a failure too and logged with code 0.
    if (error || !form) {
        Log(ErrorText("OnLoadConsentForm", error ? error->code : 0, error ? error->message : "no form"), true);
        return;
    }
    _consentForm = std::move(form);
    // Only the status Required brings the form up; with any other the loaded form is kept unshown
    // and the ads start.
    if (consentSdk->GetConsentStatus() != IConsentSdk::ConsentStatus::Required) {
        InitializeAds();
        return;
    }
    // Kept alive by the member while it is shown.
    _consentForm->Show([this](const std::optional<ConsentError>& showError) { OnShowForm(showError); });
}

void AdServicesInitializer::OnShowForm(const std::optional<ConsentError>& error) {
    if (error) {
        Log(ErrorText("OnShowForm", error->code, error->message), true);
        return;
    }
    // Loading again makes OnLoadConsentForm look at the status anew: if the answer settled it the
    // ads start, otherwise the next form is shown.
    LoadForm();
}

void AdServicesInitializer::InitializeAds() {
    // The consent callbacks may come from another thread; the SDK starts on the main thread.
    Dispatcher::Add([this] {
        Log("AdServicesInitializer.InitializeAds", false);
        // Set before the start, so that it already applies when the SDK begins to raise events.
        adServicesSdk->SetRaiseAdEventsOnMainThread(true);
        adServicesSdk->Initialize([this](const std::string& status) {
            Log("AdServicesInitializer.IsInitialized", false);
            // Set before the signal, so a listener that checks the state finds it initialized.
            _isInitialized = true;
            _initialized.Raise(status);
        });
    });
}

}  // namespace Tarq::Service::Ads
