/*
 * Counts launches in stored states at Awake, and measures time from the last return to the
 * foreground.
 */
#include "framework/AppAnalytics.h"

#include "engine/core/Application.h"
#include "framework/Versions.h"

namespace Tarq {

std::function<Engine::DateTime()> AppAnalytics::Now = [] { return Engine::DateTime::Now(); };
std::function<Engine::DateTime()> AppAnalytics::UtcNow = [] { return Engine::DateTime::UtcNow(); };

// Integer division drops the time of day, so the number changes at midnight UTC.
int AppAnalytics::TodayDayNumber() { return static_cast<int>(UtcNow().Ticks() / 864000000000LL); }

AppAnalytics::AppAnalytics()
    : _launchesAfterInstall(0, "LaunchesAfterInstall", ""),
      _lastUpdateDay(TodayDayNumber(), "LastUpdateDay", ""),
      _launchesAfterLastUpdate(0, "LaunchesAfterLastUpdate", ""),
      _lastBackgroundDate(Now()) {}

void AppAnalytics::Awake() {
    // The reset to 0 comes before the shared increment, so the first launch of a new version
    // counts as 1.
    if (Versions::IsNewVersionLaunch()) {
        _lastUpdateDay.SetValue(TodayDayNumber());
        _launchesAfterLastUpdate.SetValue(0);
    }
    _launchesAfterInstall.SetValue(_launchesAfterInstall.Value() + 1);
    _launchesAfterLastUpdate.SetValue(_launchesAfterLastUpdate.Value() + 1);
}

float AppAnalytics::TimeSinceStartup() const { return static_cast<float>(Engine::Application::realtimeSinceStartup()); }

float AppAnalytics::TimeSinceBackground() const {
    return static_cast<float>((Now() - _lastBackgroundDate).TotalSeconds());
}

void AppAnalytics::OnApplicationPause(bool paused) {
    // Going to the background leaves the date alone, so the measured span runs from return to
    // return.
    if (paused) return;
    double away = (Now() - _lastBackgroundDate).TotalSeconds();
    _lastBackgroundDate = Now();
    // The date is already updated here, so handlers that ask for TimeSinceBackground get almost
    // zero.
    if (away > MaxRefreshPeriod) _needToRefreshData.Raise();
}

}  // namespace Tarq
