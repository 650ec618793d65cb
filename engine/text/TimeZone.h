#pragma once
// The platform's time-zone service (ICU's zone database): offsets from UTC at an instant or at a
// local wall-clock time, standard (raw) offsets, and the device's zone, which tests pin with
// SetLocal so that nothing depends on the machine's zone.
//
// Offsets east of Greenwich are positive. Instances are immutable and safe to share between threads.
#include <memory>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace Engine {

class TimeZone {
public:
    // The UTC zone.
    static std::shared_ptr<const TimeZone> Utc();
    // The device's zone: the one pinned with SetLocal, else the machine's zone read at the first use.
    static std::shared_ptr<const TimeZone> Local();
    // Pins the device's zone (tests, or a user's choice); nullptr returns to the machine's zone.
    static void SetLocal(std::shared_ptr<const TimeZone> zone);
    // A zone of the database ("Europe/Berlin") or a custom offset id ("GMT+03:00", "GMT-03:30").
    // Throws std::invalid_argument for an id the database does not know.
    static std::shared_ptr<const TimeZone> FindSystemTimeZoneById(const std::string& id);
    // A zone with a fixed offset and no daylight saving time.
    static std::shared_ptr<const TimeZone> CreateCustomTimeZone(const std::string& id, TimeSpan baseUtcOffset);

    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    const std::string& Id() const { return _id; }
    // The standard offset (daylight saving time excluded) in force now.
    TimeSpan BaseUtcOffset() const;
    bool SupportsDaylightSavingTime() const;

    // The offset in force for the value, daylight saving time included: a UTC value is an instant;
    // an unspecified value is a wall-clock time of this zone; a local value is first converted to
    // UTC with the device's zone. A wall-clock time that occurs twice (the hour repeated when
    // daylight saving time ends) takes the standard offset; one that is skipped (the hour lost when
    // it begins) takes the offset in force before the switch.
    TimeSpan GetUtcOffset(const DateTime& dateTime) const;
    // The offset at an instant given in milliseconds since 1970-01-01 00:00 UTC.
    TimeSpan GetUtcOffsetAtUnixMilliseconds(double unixMilliseconds) const;
    bool IsDaylightSavingTime(const DateTime& dateTime) const;

    // Wall-clock time of this zone (unspecified kind) of a UTC instant (any kind is read as UTC).
    DateTime ConvertTimeFromUtc(const DateTime& utc) const;
    // UTC instant (UTC kind) of a wall-clock time of this zone (the kind is not looked at; the
    // offset is chosen as GetUtcOffset does for an unspecified value).
    DateTime ConvertTimeToUtc(const DateTime& wallClock) const;

private:
    TimeZone(std::unique_ptr<icu::TimeZone> zone, std::string id);
    TimeSpan Offset(double unixMilliseconds, bool wallClock, bool withDst) const;

    std::unique_ptr<icu::TimeZone> _zone;
    std::string _id;
};

}  // namespace Engine
