#pragma once
// The platform class "java.util.TimeZone" on the bridge, answered from the engine's zone database:
// static getTimeZone(String id) (an id the database does not know gives "GMT", as the platform
// does) and getDefault() (the device's zone); a zone answers getID(), getOffset(long unixMillis)
// and getRawOffset(), offsets as int milliseconds.
namespace Engine::Android {

inline constexpr const char* TimeZoneClassName = "java.util.TimeZone";

// Registers (or re-registers) the class.
void RegisterTimeZoneClass();

}  // namespace Engine::Android
