/*
 * Drives the registered time-zone class through the bridge's own proxies, as a caller would, and
 * checks zone lookup, offsets, the GMT fallback and that no proxy is left alive.
 */
#include "engine/text/JavaTimeZone.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AndroidBridge.h"
#include "engine/text/TimeZone.h"

namespace Engine::Android {

TEST(JavaTimeZone, ZonesAnswerFromTheDatabase) {
    RegisterTimeZoneClass();
    // Counted after registration, so the class object itself cannot upset the comparison at the
    // end.
    const int proxies = Bridge::LiveProxies();
    {
        // The inner scope destroys the proxies before they are counted again.
        JavaClass cls(TimeZoneClassName);
        JavaObject berlin = cls.CallStatic<JavaObject>("getTimeZone", std::string("Europe/Berlin"));
        EXPECT_EQ(berlin.Call<std::string>("getID"), "Europe/Berlin");
        EXPECT_EQ(berlin.Call<int32_t>("getOffset", int64_t{1719835200000}), 7200000);  // 2024-07-01 12:00 UTC
        EXPECT_EQ(berlin.Call<int32_t>("getOffset", int64_t{1704110400000}), 3600000);  // 2024-01-01 12:00 UTC
        EXPECT_EQ(berlin.Call<int32_t>("getRawOffset"), 3600000);
        JavaObject unknown = cls.CallStatic<JavaObject>("getTimeZone", std::string("Nowhere/Atlantis"));
        EXPECT_EQ(unknown.Call<std::string>("getID"), "GMT");
        EXPECT_EQ(unknown.Call<int32_t>("getOffset", int64_t{0}), 0);
        // A wrong argument type is an error, unlike an unknown id, which gives GMT.
        EXPECT_THROW(cls.CallStatic<JavaObject>("getTimeZone", int32_t{1}), JavaException);

        // The local zone is shared state, so it is reset before the scope ends. The expected
        // offset is -(3 * 60 + 30) * 60000 = -12600000.
        TimeZone::SetLocal(TimeZone::CreateCustomTimeZone("Test/Minus0330", TimeSpan(-3, -30, 0)));
        JavaObject device = cls.CallStatic<JavaObject>("getDefault");
        EXPECT_EQ(device.Call<std::string>("getID"), "Test/Minus0330");
        EXPECT_EQ(device.Call<int32_t>("getRawOffset"), -12600000);
        TimeZone::SetLocal(nullptr);
    }
    EXPECT_EQ(Bridge::LiveProxies(), proxies);
    Bridge::UnregisterClass(TimeZoneClassName);
}

}  // namespace Engine::Android
