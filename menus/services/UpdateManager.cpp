/*
 * Turns clock, network and pause conditions into handler calls in two steps. The hour and day
 * tasks, the connectivity callback and the pause callback raise flags; a third task, running since
 * Awake, looks at the flags at the end of each frame, gathers the handlers concerned, clears the
 * flags and then makes the calls. The wall clock decides how long a wait must be, and real time
 * decides when it is over.
 */
#include "menus/services/UpdateManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/RemoteFile.h"

namespace Tarq::Service {

namespace {

Engine::DateTime Now() { return UpdateManager::Clock().now(); }
double Realtime() { return UpdateManager::Clock().realtime(); }

// The handler kept in the connectivity checker's action list, found again by its manager.
struct NetworkHandler {
    // Not owned: OnDestroy has to take this handler out of the checker's list before the manager
    // is gone.
    UpdateManager* manager;
    void operator()() const { manager->OnInternetAvailable(); }
};

Engine::YieldInstruction WaitRealSeconds(double seconds) {
    // A boundary already passed still costs one frame, so the endless loops below cannot spin
    // without yielding.
    if (seconds <= 0) return Engine::NextFrame{};
    const double due = Realtime() + seconds;
    // The end is fixed when the wait begins, so a later change of the wall clock does not move it.
    return Engine::WaitUntil{[due] { return Realtime() >= due; }};
}

}  // namespace

UpdateManager::Clocks& UpdateManager::Clock() {
    static Clocks clocks{[] { return Engine::DateTime::Now(); }, [] { return Engine::Application::realtimeSinceStartup(); }};
    return clocks;
}

void UpdateManager::ResetClockForTesting() {
    Clock() = Clocks{[] { return Engine::DateTime::Now(); }, [] { return Engine::Application::realtimeSinceStartup(); }};
}

// MinValue lets the first network report through. The day mark is cut to midnight while the hour
// mark is the exact start: created at 23:30, the manager has its day event due in half an hour and
// its hour event at 00:30.
UpdateManager::UpdateManager()
    : _lastNetworkAvailableUpdate(Engine::DateTime::MinValue()),
      _lastHourPassedUpdate(Now()),
      _lastDayPassedUpdate(Now().Date()),
      _lastPauseTime(Now()) {}

void UpdateManager::Awake() {
    if (auto* checker = InternetChecker::Instance()) checker->InternetAvailableAction.push_back(NetworkHandler{this});
    StartWaits();
    StartTask(DispatchEachFrame());
}

void UpdateManager::OnDestroy() {
    if (InternetChecker::HasInstance()) {
        auto& actions = InternetChecker::Instance()->InternetAvailableAction;
        std::erase_if(actions, [this](const std::function<void()>& f) {
            // The target is null for a callable of another type, so other subscribers' actions
            // stay in the list.
            const auto* handler = f.target<NetworkHandler>();
            return handler && handler->manager == this;
        });
    }
}

void UpdateManager::StartWaits() {
    // Stopping first keeps a resume without a preceding pause from leaving two pairs of waits
    // running.
    StopWaits();
    _waitForHourCoroutine = StartTask(WaitForHour());
    _waitForDayCoroutine = StartTask(WaitForDay());
}

void UpdateManager::StopWaits() {
    if (_waitForHourCoroutine) StopTask(_waitForHourCoroutine);
    if (_waitForDayCoroutine) StopTask(_waitForDayCoroutine);
    _waitForHourCoroutine = _waitForDayCoroutine = 0;
}

Engine::Routine UpdateManager::WaitForHour() {
    for (;;) {
        // The remainder counts from the last event, so a restarted wait does not begin a whole
        // hour again: 40 minutes after it, 20 are left.
        co_yield WaitRealSeconds((HourPassedDuration - (Now() - _lastHourPassedUpdate).TotalHours()) * 3600);
        // Taking the present time, not the mark plus one hour, makes several missed hours a single
        // event.
        _lastHourPassedUpdate = Now();
        _hourPassed = true;
    }
}

Engine::Routine UpdateManager::WaitForDay() {
    for (;;) {
        co_yield WaitRealSeconds((DayPassedDuration - (Now() - _lastDayPassedUpdate).TotalDays()) * 86400);
        // Cutting the time off keeps the next event at midnight, however late in the day this one
        // was noticed.
        _lastDayPassedUpdate = Now().Date();
        _dayPassed = true;
    }
}

Engine::Routine UpdateManager::DispatchEachFrame() {
    for (;;) {
        co_yield Engine::WaitForEndOfFrame{};
        CallMethodsSubscribedToEvents();
    }
}

void UpdateManager::OnInternetAvailable() {
    const Engine::DateTime now = Now();
    // A report that comes too early leaves the time mark alone, so frequent reports cannot put the
    // event off for ever.
    if ((now - _lastNetworkAvailableUpdate).TotalMinutes() >= NetworkAvailableTimeLimit) {
        _lastNetworkAvailableUpdate = now;
        _networkAvailable = true;
    }
}

void UpdateManager::OnApplicationPause(bool paused) {
    if (paused) {
        StopWaits();
        _lastPauseTime = Now();
        _backgroundEntered = true;
        return;
    }
    // The new waits are computed from the marks kept before the pause; a boundary missed meanwhile
    // gives a remainder of zero or less and is raised after one frame.
    StartWaits();
    _lastbackgroundTime = Now() - _lastPauseTime;
    _foregroundEnteredDefault = true;
    // An absence of exactly the set span counts.
    if (_lastbackgroundTime >= _foregroundEnteredDefaultDeltaTime) _foregroundEnteredAfterDefaultDeltaTime = true;
    // One flag serves the whole list; the dispatch compares the spans again to pick the handlers.
    for (const auto& [handler, delta] : _foregroundEnteredDelegateList)
        if (delta <= _lastbackgroundTime) _foregroundEnteredAfterCustomDeltaTime = true;
}

void UpdateManager::SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler,
                                                                     Engine::TimeSpan delta) {
    _foregroundEnteredDelegateList.emplace_back(std::move(handler), delta);
}

void UpdateManager::UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                                         Engine::TimeSpan delta) {
    auto it = std::find_if(_foregroundEnteredDelegateList.begin(), _foregroundEnteredDelegateList.end(),
                           [&](const auto& pair) { return pair.first == handler && pair.second == delta; });
    if (it != _foregroundEnteredDelegateList.end()) _foregroundEnteredDelegateList.erase(it);
}

void UpdateManager::CallMethodsSubscribedToEvents() {
    if (!(_networkAvailable || _hourPassed || _dayPassed || _backgroundEntered || _foregroundEnteredDefault ||
          _foregroundEnteredAfterDefaultDeltaTime || _foregroundEnteredAfterCustomDeltaTime))
        return;
    // Gathering before calling lets a handler subscribe, unsubscribe or raise a flag safely for
    // these loops: a flag raised during the calls waits for the next frame, and a handler removed
    // by an earlier call still runs in this one.
    std::vector<RequestUpdateEventHandler> calls;
    auto add = [&calls](const RequestUpdateEventHandler& handler) {
        if (std::find(calls.begin(), calls.end(), handler) == calls.end()) calls.push_back(handler);
    };
    // The order of this table is the order of the calls; a handler met twice keeps its first
    // place.
    const std::pair<bool*, RequestUpdateEvent*> events[] = {
        {&_networkAvailable, &_networkAvailableEvent},
        {&_hourPassed, &_hourPassedEvent},
        {&_dayPassed, &_dayPassedEvent},
        {&_backgroundEntered, &_backgroundEnteredEvent},
        {&_foregroundEnteredDefault, &_foregroundEnteredDefaultEvent},
        {&_foregroundEnteredAfterDefaultDeltaTime, &_foregroundEnteredAfterDefaultDeltaTimeEvent}};
    for (auto [flag, event] : events) {
        if (!*flag) continue;
        for (const auto& handler : event->Handlers()) add(handler);
        *flag = false;
    }
    if (_foregroundEnteredAfterCustomDeltaTime) {
        for (const auto& [handler, delta] : _foregroundEnteredDelegateList)
            if (delta <= _lastbackgroundTime) add(handler);
        _foregroundEnteredAfterCustomDeltaTime = false;
    }
    // C++ handlers carry no method name: the log names a failing one by its place in this frame's calls.
    for (size_t i = 0; i < calls.size(); ++i) {
        // The try is inside the loop, so one throwing handler does not cost the later ones their
        // call.
        try {
            (*calls[i])();
        } catch (const std::exception& e) {
            Engine::Log::Error("UpdateManager.CallMethodsSubscribedToEvents(): \u0441an't invoke delegate " +
                               std::to_string(i) + ". Exception = " + e.what());
        } catch (...) {
            Engine::Log::Error("UpdateManager.CallMethodsSubscribedToEvents(): \u0441an't invoke delegate " +
                               std::to_string(i) + ". Exception = unknown exception");
        }
    }
}

}  // namespace Tarq::Service
