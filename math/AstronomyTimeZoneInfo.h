#pragma once
// A time zone for the local-time operations of TimeUtils: backed by the engine's zone database
// (Engine::TimeZone), or by the platform's java.util.TimeZone object reached through the bridge.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/TimeZone.h"

namespace Tarq {

class AstronomyTimeZoneInfo {
public:
    // Wraps a zone of the database; the id is the zone's.
    explicit AstronomyTimeZoneInfo(std::shared_ptr<const Engine::TimeZone> zone);
    // The platform's zone for the id (java.util.TimeZone.getTimeZone); the id is not checked.
    // A failure of the bridge reaches the caller as Engine::Android::JavaException.
    explicit AstronomyTimeZoneInfo(const std::string& id);
    AstronomyTimeZoneInfo(const AstronomyTimeZoneInfo&) = delete;
    AstronomyTimeZoneInfo& operator=(const AstronomyTimeZoneInfo&) = delete;

    static std::shared_ptr<AstronomyTimeZoneInfo> FindSystemTimeZoneById(const std::string& id);
    // Created at the first read and kept for the run: Local does not follow a later change of the
    // device's zone until ClearCachedData.
    static std::shared_ptr<const AstronomyTimeZoneInfo> Utc();
    static std::shared_ptr<const AstronomyTimeZoneInfo> Local();
    // Forgets Utc and Local, so that the next read takes the device's zone again.
    static void ClearCachedData();

    const std::string& Id() const { return _id; }
    // The offset in force for the value, daylight saving included (a UTC value is an instant, an
    // unspecified one a wall-clock time of the zone for the database; the platform path converts
    // a non-UTC value with the device's zone first).
    Engine::TimeSpan GetUtcOffset(const Engine::DateTime& dateTime) const;
    // The standard offset.
    Engine::TimeSpan BaseUtcOffset() const;

private:
    Engine::TimeSpan AndroidUtcOffset(const Engine::DateTime& date) const;
    Engine::TimeSpan AndroidBaseUtcOffset() const;
    static Engine::TimeSpan ConvertOffset(int32_t ms);

    std::shared_ptr<const Engine::TimeZone> _timeZoneInfo;
    std::string _id;
    mutable Engine::Android::JavaObject _androidTimeZone;
};

}  // namespace Tarq
