// The desktop's place from the settings, the command line and a file of fixes: what a user may
// type is checked to be a place on or above the Earth before it stands for the observer.
#include "engine/platform/LocationSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Config.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

class LocationSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Config::Reset();
        LocationSource::Reset();
    }
    void TearDown() override {
        LocationSource::Reset();
        Config::Reset();
        Time::Reset();
        if (!file.empty()) std::filesystem::remove(file);
    }
    // The place that --location=TEXT gives, or the refusal's reason.
    bool Argument(const std::string& text, std::string& error) {
        const std::string arg = "--location=" + text;
        const char* argv[] = {"zandrel", arg.c_str()};
        return LocationSource::Configure(2, argv, &error);
    }
    std::string Write(const std::string& text) {
        file = (std::filesystem::temp_directory_path() /
                ("location-source-test-" + std::to_string(::getpid()) + ".txt"))
                   .string();
        std::ofstream(file) << text;
        return file;
    }
    std::string file;
};

TEST_F(LocationSourceTest, APlaceOnOrAboveTheEarthIsTaken) {
    struct Case {
        const char* text;
        double lat, lon, alt;
    } cases[] = {
        {"55,83,150", 55, 83, 150},
        {"-33.87,151.21", -33.87, 151.21, 0},
        {"90,-180,-500", 90, -180, -500},
        {"-90,180,1e7", -90, 180, 1e7},
        {" 10 , 20 , 30 ", 10, 20, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        ASSERT_TRUE(Argument(c.text, error)) << error;
        const auto fix = LocationSource::Current();
        ASSERT_TRUE(fix.has_value());
        EXPECT_EQ(fix->latitude, c.lat);
        EXPECT_EQ(fix->longitude, c.lon);
        EXPECT_EQ(fix->altitude, c.alt);
    }
}

TEST_F(LocationSourceTest, APlaceOffTheEarthOrWithMoreValuesIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;  // a part of the message
    } cases[] = {
        {"1e30,0", "latitude 1e+30 is not within -90...90"},
        {"-90.5,0", "latitude -90.5"},
        {"0,183", "longitude 183 is not within -180...180"},
        {"0,-180.01", "longitude -180.01"},
        {"0,0,1e300", "altitude 1e+300 m is not within -500 m...10,000 km"},
        {"0,0,-1e9", "altitude -1e+09 m"},
        {"0,0,-501", "altitude -501 m"},
        {"0,0,10000001", "altitude 1e+07 m"},
        {"10,20,30,40", "has more than LAT,LON[,ALT]"},
        {"10,20,high", "is not LAT,LON[,ALT]"},
        {"north", "is not LAT,LON[,ALT]"},
        {"10", "is not LAT,LON[,ALT]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LocationSource::Reset();
        std::string error;
        EXPECT_FALSE(Argument(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(LocationSource::Current().has_value()) << "no place is taken";
    }
}

TEST_F(LocationSourceTest, TheSettingsPlaceIsCheckedLikeTheArguments) {
    Config::Set("Location", "0,0,1e300");
    std::string error;
    EXPECT_FALSE(LocationSource::Configure(0, nullptr, &error));
    EXPECT_NE(error.find("altitude"), std::string::npos) << error;
    EXPECT_FALSE(LocationSource::Current().has_value());
}

TEST_F(LocationSourceTest, AFileOfFixesIsCheckedLineByLine) {
    struct Case {
        const char* text;
        const char* reason;  // empty: taken
    } cases[] = {
        {"0 51.4779 -0.0015 46\n2 51.5 -0.12  # walking on\n", ""},
        {"0 51.4779 -0.0015 46\n2 95 0 10\n", ":2: latitude 95"},
        {"0 0 183\n", ":1: longitude 183"},
        {"# the start\n\n0 0 0 1e300\n", ":3: altitude 1e+300 m"},
        {"0 0 0 -1e9\n", ":1: altitude -1e+09 m"},
        {"0 10 20 30 40\n", ":1: expected SECONDS LAT LON [ALT]"},
        {"0 10\n", ":1: expected SECONDS LAT LON [ALT]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LocationSource::Reset();
        const std::string arg = "--location-file=" + Write(c.text);
        const char* argv[] = {"zandrel", arg.c_str()};
        std::string error;
        const bool taken = LocationSource::Configure(2, argv, &error);
        EXPECT_EQ(taken, *c.reason == '\0') << error;
        if (!taken) {
            EXPECT_NE(error.find(file + c.reason), std::string::npos) << error;
            EXPECT_FALSE(LocationSource::Current().has_value()) << "no fix of a refused file is used";
        } else {
            ASSERT_TRUE(LocationSource::Current().has_value());
            EXPECT_EQ(LocationSource::Current()->latitude, 51.4779);
        }
    }
}

}  // namespace
}  // namespace Engine
