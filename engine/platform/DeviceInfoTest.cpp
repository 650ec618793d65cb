/*
 * Checks DeviceInfo by its results: parsed locale names first, then how an override of the locale
 * or the clock shows in later answers. The overrides are static state, so the order of the calls
 * matters and Reset ends their effect before the last two checks.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

TEST(DeviceInfo, LocaleFromPosixNamesAndClockFromLocale) {
    EXPECT_EQ(Engine::DeviceInfo::ParseLocale("de_DE.UTF-8").language, "de");
    EXPECT_EQ(Engine::DeviceInfo::ParseLocale("de_DE.UTF-8").country, "DE");
    EXPECT_EQ(Engine::DeviceInfo::ParseLocale("sv").country, "");
    EXPECT_EQ(Engine::DeviceInfo::ParseLocale("C").language, "en");
    EXPECT_EQ(Engine::DeviceInfo::ParseLocale("POSIX").country, "US");
    Engine::DeviceInfo::SetLocale(Engine::LocaleName{"en", "US"});
    EXPECT_FALSE(Engine::DeviceInfo::Is24HourFormat());
    Engine::DeviceInfo::SetLocale(Engine::LocaleName{"de", "DE"});
    EXPECT_TRUE(Engine::DeviceInfo::Is24HourFormat());
    // The locale is still de_DE here, so a false answer shows that the explicit setting wins over
    // the locale's clock.
    Engine::DeviceInfo::SetIs24HourFormat(false);
    EXPECT_FALSE(Engine::DeviceInfo::Is24HourFormat());
    Engine::DeviceInfo::Reset();
    EXPECT_FALSE(Engine::DeviceInfo::SdkLevel());
    EXPECT_GT(Engine::DeviceInfo::ProcessorCount(), 0);
}
