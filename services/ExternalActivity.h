/*
 * Singletons for activities and search indexing, and static classes for tracking and feedback,
 * answer most calls right here in the class bodies. Indexing calls that take a completion answer
 * it with false at once, while the tracking request goes through the dispatcher. Activity events
 * come in through static functions and reach subscribers through the signals.
 */
#pragma once
// Facades of platform features this platform lacks: launches from shortcuts, system search and
// handed-over activities (never reported here), search indexing (unavailable), tracking
// authorisation (not determined, answered on the main thread later), haptics and a frame counter.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "framework/Singleton.h"

namespace Tarq {

class ExternalActivity : public Singleton<ExternalActivity> {
public:
    enum class Type : int32_t { Shortcut = 0, Spotlight = 1, UserActivity = 2 };
    using Action = std::function<void(const std::string&)>;
    // Returns the subscription; dropping it unsubscribes.
    Engine::Connection Subscribe(Type type, Action action);
    // Entry points for the platform: they are static, so the caller needs no object, and without
    // an instance the event is dropped.
    static void OnShortcutHandler(const std::string& userInfo);
    static void OnSpotlightHandler(const std::string& userInfo);
    static void OnUserActivityHandler(const std::string& userInfo);
    void ShortcutCallAccepted(const std::string& userInfo);
    void SpotlightCallAccepted(const std::string& userInfo) { OnSpotlight.Raise(userInfo); }
    void UserActivityCallAccepted(const std::string& userInfo) { OnUserActivity.Raise(userInfo); }
    // OnShortcut carries the text found under the JSON key "type", the other two the userInfo
    // unchanged.
    Engine::Signal<const std::string&> OnShortcut, OnSpotlight, OnUserActivity;
    // How often a platform callback was registered per type (tests).
    std::map<Type, int> registrations;
};

class Spotlight : public Singleton<Spotlight> {
public:
    using OnIndexActionComplete = std::function<void(bool status)>;
    struct LocalizedAttribute {
        std::optional<std::string> Name;
        std::map<std::string, std::string> Names;
    };
    struct Item {
        std::string Identifier, Domain;
        LocalizedAttribute name, description;
        std::vector<LocalizedAttribute> alternateNames, keywords;
        std::string thumbnailPath;
    };
    static bool IsIndexingAvailable() { return false; }
    // The completion runs before the call returns, and an empty one is accepted. IsBusy and
    // currentCompletion are left alone, here and in the two delete calls.
    void IndexItems(const std::vector<Item>&, OnIndexActionComplete completion) { if (completion) completion(false); }
    void DeleteAllItems(OnIndexActionComplete completion) { if (completion) completion(false); }
    void DeleteItems(const std::vector<std::string>&, OnIndexActionComplete completion) { if (completion) completion(false); }
    bool CheckAvailability(OnIndexActionComplete completion) {
        if (completion) completion(false);
        return false;
    }
    void AddItem(const Item&) {}
    static void OnActionComplete(bool status);
    bool IsBusy = false;
    // OnActionComplete moves it out before calling it, so a stored completion runs at most once.
    OnIndexActionComplete currentCompletion;
};

class AppTracking {
public:
    enum class AuthorizationStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    using AuthorizationCompletionHandler = std::function<void(AuthorizationStatus)>;
    static AuthorizationStatus Status() { return AuthorizationStatus::NotDetermined; }
    static bool IsAvailable() { return false; }
    // One completion is pending at a time, in a slot shared by the whole process.
    static void RequestStatus(AuthorizationCompletionHandler completion);
    // Takes the number of an AuthorizationStatus, 0 to 3, and hands it to the pending completion
    // on the dispatcher.
    static void RequestStatusCallback(int32_t status);
    static void RegisterAppForAdNetworkAttribution() {}
    static void UpdateConversionValue(int32_t) {}
};

class FeedbackEngine {
public:
    static bool HapticAvailable();
    static void Feedback();
    static void Vibrate();
    static void Haptic() {}
    static void Prepare() { HapticAvailable(); }
    // Vibrate adds one and nothing sets the count back, so a test should compare it with an
    // earlier reading.
    static int VibrationCount();  // the engine's handheld vibrations so far (tests)
};

class FPSMeter : public Engine::Component {};

}  // namespace Tarq
