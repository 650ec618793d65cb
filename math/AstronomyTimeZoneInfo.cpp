/*
 * Answers offset questions for a time zone from one of two sources. Each constructor fills one
 * source: the engine's zone, or the Java object fetched through the bridge. The offset methods
 * test _timeZoneInfo to choose, and a null there sends the call to the Java object, whose
 * milliseconds pass through ConvertOffset. Utc and Local share two static pointers with
 * ClearCachedData, all under one mutex.
 */
#include "math/AstronomyTimeZoneInfo.h"

#include <mutex>

#include "math/TimeUtils.h"

namespace Tarq {

using Engine::TimeSpan;

namespace {
// A function-local static is built on first use, so the lock also works for callers that run
// during static initialisation.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const AstronomyTimeZoneInfo> _utc;
std::shared_ptr<const AstronomyTimeZoneInfo> _local;
}  // namespace

// The zone must not be null, as its id is read here. That read goes through _timeZoneInfo because
// zone has already been moved from; it relies on _timeZoneInfo being declared before _id.
AstronomyTimeZoneInfo::AstronomyTimeZoneInfo(std::shared_ptr<const Engine::TimeZone> zone)
    : _timeZoneInfo(std::move(zone)), _id(_timeZoneInfo->Id()) {}

AstronomyTimeZoneInfo::AstronomyTimeZoneInfo(const std::string& id) : _id(id) {
    Engine::Android::JavaClass timeZoneClass("java.util.TimeZone");
    _androidTimeZone = timeZoneClass.CallStatic<Engine::Android::JavaObject>("getTimeZone", id);
}

std::shared_ptr<AstronomyTimeZoneInfo> AstronomyTimeZoneInfo::FindSystemTimeZoneById(const std::string& id) {
    return std::make_shared<AstronomyTimeZoneInfo>(id);
}

std::shared_ptr<const AstronomyTimeZoneInfo> AstronomyTimeZoneInfo::Utc() {
    std::lock_guard lock(CacheMutex());
    if (!_utc) _utc = std::make_shared<AstronomyTimeZoneInfo>(Engine::TimeZone::Utc());
    return _utc;
}

std::shared_ptr<const AstronomyTimeZoneInfo> AstronomyTimeZoneInfo::Local() {
    std::lock_guard lock(CacheMutex());
    if (!_local) _local = std::make_shared<AstronomyTimeZoneInfo>(Engine::TimeZone::Local());
    return _local;
}

// Drops only the references held here; callers that still hold a zone keep it alive and unchanged.
void AstronomyTimeZoneInfo::ClearCachedData() {
    std::lock_guard lock(CacheMutex());
    _utc.reset();
    _local.reset();
}

TimeSpan AstronomyTimeZoneInfo::GetUtcOffset(const Engine::DateTime& dateTime) const {
    if (_timeZoneInfo) return _timeZoneInfo->GetUtcOffset(dateTime);
    return AndroidUtcOffset(dateTime);
}

TimeSpan AstronomyTimeZoneInfo::BaseUtcOffset() const {
    if (_timeZoneInfo) return _timeZoneInfo->BaseUtcOffset();
    return AndroidBaseUtcOffset();
}

TimeSpan AstronomyTimeZoneInfo::AndroidUtcOffset(const Engine::DateTime& date) const {
    // Java's getOffset(long) takes milliseconds, hence the factor 1000 and the 64-bit type.
    const auto ms = static_cast<int64_t>(TimeUtils::ConvertToUnixTimestamp(date) * 1000);
    return ConvertOffset(_androidTimeZone.Call<int32_t>("getOffset", ms));
}

TimeSpan AstronomyTimeZoneInfo::AndroidBaseUtcOffset() const {
    return ConvertOffset(_androidTimeZone.Call<int32_t>("getRawOffset"));
}

TimeSpan AstronomyTimeZoneInfo::ConvertOffset(int32_t ms) {
    // Each part truncates toward zero, so a negative offset has all parts negative; the
    // milliseconds are dropped.
    const int hours = ms / 3600000;
    // For ms = -12600000 the hours are -3, the minutes -210 + 180 = -30 and the seconds -12600 +
    // 12600 = 0.
    const int minutes = ms / 60000 - hours * 60;
    const int seconds = ms / 1000 - (ms / 60000) * 60;
    return TimeSpan(hours, minutes, seconds);
}

}  // namespace Tarq
