#include "missions/MissionSolarObject.h"

#include <gtest/gtest.h>

#include "ephemeris/testdata/TestBodies.h"
#include "sky/FormatUtils.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/testdata/SolarSystemFixture.h"
#include "sky/testdata/TestText.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::Testing::PointBody;
using Tarq::MathLib::Vector3D;

namespace {

class TestLaunch : public ILaunched {
public:
    int launchSiteID() const override { return 7; }
    void SetLaunchSiteID(int) override {}
    double launchTime() const override { return 2451000.5; }
    void SetLaunchTime(double) override {}
};

// A craft 1.1 Earth radii from an Earth of radius 6371 km, with a 0.07-day period.
std::unique_ptr<BaseSolarObject> Body(BaseSolarObject* parent, double minValid = -1e300) {
    auto leg = PointBody(Vector3D(1.1, 0, 0), 0.07);
    leg->SetMinValidDate(minValid);
    return std::make_unique<BaseSolarObject>("craft", leg, parent, 10, true, 0);
}

}  // namespace

TEST(MissionSolarObjectTest, TagLaunchDataAndPointSizes) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject santa(0, "Santa", Body(&earth), 0, 0.0);
    EXPECT_EQ(santa.tag(), "Santa");
    EXPECT_EQ(santa.type(), SkyObjectType::Mission);
    MissionSolarObject launched(200400601, "craft", Body(&earth), TestLaunch());
    MissionSolarObject direct(200400601, "craft", Body(&earth), 7, 2451000.5);
    EXPECT_EQ(launched.tag(), "200400601");
    EXPECT_EQ(launched.LaunchSiteID, direct.LaunchSiteID);
    EXPECT_EQ(launched.LaunchTimeJD, direct.LaunchTimeJD);
    EXPECT_EQ(launched.LaunchSiteID, 7);
    EXPECT_FLOAT_EQ(direct.MinAllowablePixelSize, 4 * CatalogueText::PixelScale());
    MissionSolarObject catalogue(5, "craft", Body(&earth), true);
    EXPECT_FLOAT_EQ(catalogue.MinAllowablePixelSize, 8 * CatalogueText::PixelScale());
    EXPECT_FALSE(direct.IsStationaryMission());
}

TEST(MissionSolarObjectTest, StationaryMissionAndItsException) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject lander(201100101, "lander", Body(&earth), 0, 0.0);
    lander.SetStationaryOrbit(lander.baseObject()->orbits.front().get());
    EXPECT_TRUE(lander.IsStationaryMission());
    MissionSolarObject exception(199600801, "lander", Body(&earth), 0, 0.0);
    exception.SetStationaryOrbit(exception.baseObject()->orbits.front().get());
    EXPECT_FALSE(exception.IsStationaryMission());
}

TEST(MissionSolarObjectTest, LaunchAndStopOnlyNarrow) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject craft(1, "craft", Body(&earth, 2450000.0), 0, 0.0);
    EXPECT_EQ(craft.LaunchJD(), 2450000.0);  // the leg's validity bounds the unbounded segment
    craft.SetLaunchJD(2451000.0);
    EXPECT_EQ(craft.LaunchJD(), 2451000.0);
    craft.SetLaunchJD(2449000.0);
    EXPECT_EQ(craft.LaunchJD(), 2451000.0);
    craft.SetStopJD(2460000.0);
    EXPECT_EQ(craft.StopJD(), 2460000.0);
    craft.SetStopJD(2470000.0);
    EXPECT_EQ(craft.StopJD(), 2460000.0);
}

TEST(MissionSolarObjectTest, InfoValuesWithTranslationsFirst) {
    Testing::TestTables tables({{"Localization/en_info", "\"PERIOD_TAG_VALUE_42\" = \"about an hour\";"},
                                {"Localization/en_comment", "\"MISSION_TYPE_TAG_VALUE_Santa\" = \"sleigh\";"}});
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject craft(42, "craft", Body(&earth), 0, 0.0);
    MissionSolarObject other(43, "craft", Body(&earth), 0, 0.0);
    MissionSolarObject santa(0, "Santa", Body(&earth), 0, 0.0);
    Testing::FixedNavigator navigator;
    EXPECT_EQ(craft.GetValueForKey("PERIOD", 2451545.0, nullptr, navigator), "about an hour");
    EXPECT_EQ(other.GetValueForKey("PERIOD", 2451545.0, nullptr, navigator), FormatUtils::FormatPeriod(0.07));
    // 1.1 Earth radii from the centre of an Earth of 6371 km: 637.1 km high.
    EXPECT_EQ(other.GetValueForKey("ELEV", 2451545.0, nullptr, navigator), FormatUtils::FormatKM(637.1));
    EXPECT_EQ(other.GetValueForKey("LAT", 2451545.0, nullptr, navigator), "");
    EXPECT_EQ(other.GetValueForKey("SOMETHING", 2451545.0, nullptr, navigator), "");
    EXPECT_EQ(santa.Comment().value_or(""), "sleigh");
    EXPECT_EQ(other.Comment().value_or(""), "MISSION_TYPE_TAG_VALUE_43");
}
