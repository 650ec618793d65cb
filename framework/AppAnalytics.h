#pragma once
// Launch counters and the refresh signal: counts launches since install and since the last
// version update (stored at once), and raises NeedToRefreshData when the application returns to
// the foreground more than an hour after its previous return (or its creation).
#include <functional>

#include "engine/core/Component.h"
#include "engine/text/DateTime.h"
#include "engine/core/Signal.h"
#include "framework/State.h"

namespace Tarq {

class AppAnalytics : public Engine::Component {
public:
    static constexpr double MaxRefreshPeriod = 3600;  // seconds

    AppAnalytics();

    int LaunchesAfterInstall() { return _launchesAfterInstall.Value(); }
    int LaunchesAfterLastUpdate() { return _launchesAfterLastUpdate.Value(); }
    int DaysAfterLastUpdate() { return TodayDayNumber() - _lastUpdateDay.Value(); }
    float TimeSinceStartup() const;
    float TimeSinceBackground() const;
    Engine::Signal<>& NeedToRefreshData() { return _needToRefreshData; }

    // Whole days from 0001-01-01 UTC to now.
    static int TodayDayNumber();
    // The clock (local time); tests replace it.
    static std::function<Engine::DateTime()> Now;
    static std::function<Engine::DateTime()> UtcNow;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    IntState _launchesAfterInstall;
    IntState _lastUpdateDay;
    IntState _launchesAfterLastUpdate;
    Engine::DateTime _lastBackgroundDate;
    Engine::Signal<> _needToRefreshData;
};

}  // namespace Tarq
