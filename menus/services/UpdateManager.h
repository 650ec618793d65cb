#pragma once
// Tells the application when to refresh: when the network has come (at most every 10 minutes),
// an hour after the last hour event, at each local midnight, on going to the background and on
// coming back (always, after the default absence of 5 minutes, or after an absence a subscriber
// chooses). Conditions only raise flags; once per frame, after the frame's updates and its tasks,
// the handlers of the raised events are called, each handler object once however many of its
// events fired. The hour and day waits are per-frame tasks on real time, computed when a wait
// starts, and stop in the background; a boundary missed there is raised once on return.
//
// Created by the service registry (as "Tarq.Service.UpdateManager") before the configuration
// initializer and served as IUpdateManager. Main thread, but for adding and removing handlers.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/DateTime.h"
#include "services/IUpdateManager.h"

namespace Tarq::Service {

class UpdateManager : public Engine::Component, public IUpdateManager {
public:
    static constexpr float NetworkAvailableTimeLimit = 10;  // minutes
    static constexpr float HourPassedDuration = 1;          // hours
    static constexpr float DayPassedDuration = 1;           // days

    // The device's local wall-clock time and real seconds since start; tests move them.
    struct Clocks {
        std::function<Engine::DateTime()> now;
        std::function<double()> realtime;
    };
    static Clocks& Clock();
    static void ResetClockForTesting();

    UpdateManager();

    RequestUpdateEvent& NetworkAvailable() override { return _networkAvailableEvent; }
    RequestUpdateEvent& HourPassed() override { return _hourPassedEvent; }
    RequestUpdateEvent& DayPassed() override { return _dayPassedEvent; }
    RequestUpdateEvent& BackgroundEntered() override { return _backgroundEnteredEvent; }
    RequestUpdateEvent& ForegroundEnteredDefault() override { return _foregroundEnteredDefaultEvent; }
    RequestUpdateEvent& ForegroundEnteredAfterDefaultDeltaTime() override {
        return _foregroundEnteredAfterDefaultDeltaTimeEvent;
    }
    Engine::TimeSpan ForegroundEnteredDefaultDeltaTime() const override { return _foregroundEnteredDefaultDeltaTime; }
    // Applies from the next return to the foreground.
    void SetForegroundEnteredDefaultDeltaTime(Engine::TimeSpan value) override {
        _foregroundEnteredDefaultDeltaTime = value;
    }
    void SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler,
                                                          Engine::TimeSpan delta) override;
    // Removes the first pair of the same handler object and the same span.
    void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                              Engine::TimeSpan delta) override;

    // The connectivity checker's probe completed.
    void OnInternetAvailable();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForHour();
    Engine::Routine WaitForDay();
    Engine::Routine DispatchEachFrame();
    void StartWaits();
    void StopWaits();
    void CallMethodsSubscribedToEvents();

    RequestUpdateEvent _networkAvailableEvent, _hourPassedEvent, _dayPassedEvent, _backgroundEnteredEvent,
        _foregroundEnteredDefaultEvent, _foregroundEnteredAfterDefaultDeltaTimeEvent;
    Engine::TimeSpan _foregroundEnteredDefaultDeltaTime{0, 5, 0};
    std::vector<std::pair<RequestUpdateEventHandler, Engine::TimeSpan>> _foregroundEnteredDelegateList;
    bool _networkAvailable = false, _hourPassed = false, _dayPassed = false, _backgroundEntered = false,
         _foregroundEnteredDefault = false, _foregroundEnteredAfterDefaultDeltaTime = false,
         _foregroundEnteredAfterCustomDeltaTime = false;
    Engine::DateTime _lastNetworkAvailableUpdate;
    Engine::DateTime _lastHourPassedUpdate;
    Engine::DateTime _lastDayPassedUpdate;
    Engine::DateTime _lastPauseTime;
    Engine::TimeSpan _lastbackgroundTime;
    uint64_t _waitForHourCoroutine = 0, _waitForDayCoroutine = 0;
};

}  // namespace Tarq::Service
