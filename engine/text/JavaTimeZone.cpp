/*
 * Lets script-style calls on the bridge reach the engine's time zones. RegisterTimeZoneClass
 * publishes a class object whose static methods find a zone and pass it to MakeZone, which wraps
 * it in an object that answers with the zone's id and offsets.
 */
#include "engine/text/JavaTimeZone.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/text/TimeZone.h"

namespace Engine::Android {

namespace {
// Whole milliseconds; the division drops any smaller part. An offset of -3:30 gives -12600000.
int32_t Milliseconds(TimeSpan offset) { return static_cast<int32_t>(offset.Ticks() / TimeSpan::TicksPerMillisecond); }

// Each lambda holds its own shared_ptr to the zone, so the zone lives as long as the object's
// methods do.
std::shared_ptr<ObjectImpl> MakeZone(std::shared_ptr<const TimeZone> zone) {
    auto object = std::make_shared<ObjectImpl>(TimeZoneClassName);
    object->Define("getID", [zone](const Args&) -> Value { return zone->Id(); });
    object->Define("getOffset", [zone](const Args& a) -> Value {
        const auto ms = As<int64_t>(a.at(0), "getOffset");
        return Milliseconds(zone->GetUtcOffsetAtUnixMilliseconds(static_cast<double>(ms)));
    });
    object->Define("getRawOffset", [zone](const Args&) -> Value { return Milliseconds(zone->BaseUtcOffset()); });
    return object;
}
}  // namespace

void RegisterTimeZoneClass() {
    auto cls = std::make_shared<ObjectImpl>(TimeZoneClassName);
    cls->Define("getTimeZone", [](const Args& a) -> Value {
        if (a.empty()) throw JavaException("getTimeZone: missing argument");
        // Read before the try, so an argument of the wrong type throws instead of turning into
        // GMT.
        const auto id = As<std::string>(a[0], "getTimeZone");
        try {
            return MakeZone(TimeZone::FindSystemTimeZoneById(id));
        } catch (const std::invalid_argument&) {
            return MakeZone(TimeZone::FindSystemTimeZoneById("GMT"));
        }
    });
    cls->Define("getDefault", [](const Args&) -> Value { return MakeZone(TimeZone::Local()); });
    Bridge::RegisterClass(cls);
}

}  // namespace Engine::Android
