/*
 * Answers offset questions by handing an ICU zone a millisecond count and saying whether it is an
 * instant or a wall-clock reading. The public offset and conversion methods reduce their argument
 * to that form and go through Offset, which turns ICU's milliseconds into a TimeSpan. Values of
 * local kind take a detour through the device's zone to become UTC first. The device's zone is
 * process-wide state behind one mutex, with a pinned zone taking precedence over the cached
 * machine zone.
 */
#include "engine/text/TimeZone.h"

#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <mutex>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int64_t UnixEpochTicks = 621355968000000000;

// The value's kind is not looked at. For a wall-clock value the result is not a true instant but
// the reading counted as if it were UTC, which is the form ICU expects for local times.
double UnixMilliseconds(const DateTime& value) {
    return static_cast<double>(value.Ticks() - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Guards both PinnedLocal and MachineLocal, so code touching either must hold it. It is not
// recursive: Local() must not be called with it held.
std::mutex& ZonesMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const TimeZone>& PinnedLocal() {
    static std::shared_ptr<const TimeZone> zone;
    return zone;
}

std::shared_ptr<const TimeZone>& MachineLocal() {
    static std::shared_ptr<const TimeZone> zone;
    return zone;
}
}  // namespace

TimeZone::TimeZone(std::unique_ptr<icu::TimeZone> zone, std::string id) : _zone(std::move(zone)), _id(std::move(id)) {}

// Defined here because the header only forward-declares icu::TimeZone, and unique_ptr needs the
// complete type to delete it.
TimeZone::~TimeZone() = default;

std::shared_ptr<const TimeZone> TimeZone::Utc() {
    static const std::shared_ptr<const TimeZone> utc = FindSystemTimeZoneById("UTC");
    return utc;
}

// Returns a shared pointer copied under the lock, so a caller keeps its zone alive even if
// SetLocal replaces the pin meanwhile.
std::shared_ptr<const TimeZone> TimeZone::Local() {
    std::lock_guard lock(ZonesMutex());
    if (PinnedLocal()) return PinnedLocal();
    if (!MachineLocal()) {
        // The host's zone, not ICU's process default, so that nothing else in the process moves it.
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString id;
        host->getID(id);
        std::string name = ToUtf8(id);
        // When the host's zone can't be identified, UTC stands in, so the result is still a usable
        // zone. getGMT() returns an object that ICU owns, hence the clone.
        if (name.empty() || name == "Etc/Unknown") {
            host.reset(icu::TimeZone::getGMT()->clone());
            name = "UTC";
        }
        // The constructor is private, which rules out make_shared here and in the factories below.
        MachineLocal().reset(new TimeZone(std::move(host), name));
    }
    return MachineLocal();
}

void TimeZone::SetLocal(std::shared_ptr<const TimeZone> zone) {
    std::lock_guard lock(ZonesMutex());
    // The cached machine zone stays untouched, so pinning nullptr brings it back without another
    // detection.
    PinnedLocal() = std::move(zone);
}

std::shared_ptr<const TimeZone> TimeZone::FindSystemTimeZoneById(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    icu::UnicodeString found;
    if (zone) zone->getID(found);
    // ICU answers an unknown id with a placeholder zone instead of failing, so the id it reports
    // has to be compared.
    if (!zone || found == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        throw std::invalid_argument("TimeZone.FindSystemTimeZoneById: unknown time zone: " + id);
    return std::shared_ptr<const TimeZone>(new TimeZone(std::move(zone), ToUtf8(found)));
}

std::shared_ptr<const TimeZone> TimeZone::CreateCustomTimeZone(const std::string& id, TimeSpan baseUtcOffset) {
    // ICU offsets are whole milliseconds, so finer ticks are cut off; -3:30 becomes -12600000.
    const auto ms = static_cast<int32_t>(baseUtcOffset.Ticks() / TimeSpan::TicksPerMillisecond);
    auto zone = std::make_unique<icu::SimpleTimeZone>(ms, icu::UnicodeString::fromUTF8(id));
    return std::shared_ptr<const TimeZone>(new TimeZone(std::move(zone), id));
}

// raw is the standard offset and dst the daylight saving part on top. Berlin in summer has 3600000
// of each, giving two hours with withDst and one without.
TimeSpan TimeZone::Offset(double unixMilliseconds, bool wallClock, bool withDst) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    _zone->getOffset(unixMilliseconds, wallClock, raw, dst, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("TimeZone.GetUtcOffset: ") + u_errorName(status) + " in zone " + _id);
    return TimeSpan(static_cast<int64_t>(withDst ? raw + dst : raw) * TimeSpan::TicksPerMillisecond);
}

TimeSpan TimeZone::BaseUtcOffset() const {
    // Asks for the present instant because a zone's standard offset can change over its history.
    return Offset(UnixMilliseconds(DateTime::UtcNow()), false, false);
}

bool TimeZone::SupportsDaylightSavingTime() const { return _zone->useDaylightTime(); }

TimeSpan TimeZone::GetUtcOffset(const DateTime& dateTime) const {
    switch (dateTime.Kind()) {
        case DateTimeKind::Utc:
            return Offset(UnixMilliseconds(dateTime), false, true);
        case DateTimeKind::Local:
            // The value is a reading of the device's clock, not of this zone's, so it must become
            // an instant before this zone is asked.
            return Offset(UnixMilliseconds(Local()->ConvertTimeToUtc(dateTime)), false, true);
        case DateTimeKind::Unspecified:
            break;
    }
    return Offset(UnixMilliseconds(dateTime), true, true);
}

TimeSpan TimeZone::GetUtcOffsetAtUnixMilliseconds(double unixMilliseconds) const {
    return Offset(unixMilliseconds, false, true);
}

bool TimeZone::IsDaylightSavingTime(const DateTime& dateTime) const {
    // Daylight saving time is in force when the full offset differs from the standard one; an
    // unspecified value is compared as a wall-clock reading of this zone.
    if (dateTime.Kind() == DateTimeKind::Unspecified)
        return Offset(UnixMilliseconds(dateTime), true, true) != Offset(UnixMilliseconds(dateTime), true, false);
    const DateTime utc = dateTime.Kind() == DateTimeKind::Utc ? dateTime : Local()->ConvertTimeToUtc(dateTime);
    return Offset(UnixMilliseconds(utc), false, true) != Offset(UnixMilliseconds(utc), false, false);
}

DateTime TimeZone::ConvertTimeFromUtc(const DateTime& utc) const {
    const TimeSpan offset = Offset(UnixMilliseconds(utc), false, true);
    // The shifted value is marked unspecified so that GetUtcOffset doesn't take it for an instant
    // or for device time.
    return DateTime::SpecifyKind(utc.Add(offset), DateTimeKind::Unspecified);
}

DateTime TimeZone::ConvertTimeToUtc(const DateTime& wallClock) const {
    const TimeSpan offset = Offset(UnixMilliseconds(wallClock), true, true);
    return DateTime::SpecifyKind(wallClock - offset, DateTimeKind::Utc);
}

}  // namespace Engine
