/*
 * Checks the arithmetic, texts and equality of Location against fixed values. Tables of cases
 * cover the edges where a small change shows first: the antimeridian, the poles, whole turns, and
 * angles a hair below a whole unit. The text test alone needs the services fixture, as the
 * hemisphere letters come through Localization, whose global state it sets up and resets at the
 * end.
 */
#include "services/Location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/TextResources.h"
#include "framework/Localization.h"
#include "services/ServicesTestSupport.h"

namespace Tarq::LocationService {
namespace {

namespace Testing = Tarq::Testing;

TEST(LocationTest, DefaultPlace) {
    Location l;
    EXPECT_EQ(l.Latitude(), 55);
    EXPECT_EQ(l.Longitude(), 83);
    EXPECT_EQ(l.Altitude(), 150);
    EXPECT_EQ(l.type(), Location::Type::Default);
    EXPECT_EQ(l.id(), -1);
    EXPECT_FALSE(l.Name().has_value());
    // Three bare numbers make a User place, not a second built-in one.
    EXPECT_EQ(Location(1, 2, 3).type(), Location::Type::User);
}

TEST(LocationTest, CopyWithKindKeepsEveryField) {
    Location city(7, "Paris", "paris", "Europe/Paris", "FR", 48.85, 2.35, 35, 2100000, 3);
    Location chosen(Location::Type::GPS, city);
    EXPECT_EQ(chosen.id(), 7);
    EXPECT_EQ(chosen.Name(), "Paris");
    EXPECT_EQ(chosen.Search(), "paris");
    EXPECT_EQ(chosen.TimeZone(), "Europe/Paris");
    EXPECT_EQ(chosen.Country(), "FR");
    EXPECT_EQ(chosen.Population(), 2100000);
    EXPECT_EQ(chosen.AirportType(), 3);
    EXPECT_EQ(chosen.type(), Location::Type::GPS);
}

TEST(LocationTest, Distances) {
    const double eq = 111319.49079327358, mer = 110946.25761481376;
    // Pins the two scale factors first, since the cases below are built from them.
    EXPECT_DOUBLE_EQ(Location::metersInEquatorGradus, eq);
    EXPECT_DOUBLE_EQ(Location::metersInMeridianGradus, mer);
    struct Case {
        double lat1, lon1, lat2, lon2, metres;
    } cases[] = {
        {0, 179, 0, -179, 2 * eq},           // across the antimeridian, the short way
        {0, -179, 0, 179, 2 * eq},
        {0, 10, 0, 730, 0},                  // whole turns drop out
        {0, 0, 0, -540, 180 * eq},
        {60, 0, 0, 0, 60 * mer},             // the reference latitude scales only dx
        {95, 0, 90, 0, 0},                   // latitudes are clamped first
        {0, 0, 0, 1, eq},
        // reference latitude 60: cos is taken of the single-precision radian factor
        {60, 0, 10, 1, std::hypot(50 * mer, std::cos(60 * 0.01745329238474369) * eq)},
    };
    for (const auto& c : cases) {
        Location a(c.lat1, c.lon1, 0), b(c.lat2, c.lon2, 0);
        // The tolerance is a micrometre, tight enough to tell the single-precision radian factor
        // from a full one, which would shift the last row by about 8 micrometres.
        EXPECT_NEAR(Location::Distance(a, b), c.metres, 1e-6) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
    }
    EXPECT_EQ(Location(10, 20, 0).Distance(Location(10, 20, 9000)), 0);
}

TEST(LocationTest, EqualsWithinDistance) {
    Location a(0, 0, 0), b(0, 0.001, 0);  // about 111 m apart
    EXPECT_TRUE(a.Equals(&b, 200));
    EXPECT_FALSE(a.Equals(&b, 100));
    EXPECT_FALSE(a.Equals(nullptr, 1e30));
    // The distance is 0 and 0 < 0 is false, so it is the identity test that answers here.
    EXPECT_TRUE(a.Equals(&a, 0));
}

TEST(LocationTest, DegreesMinutesSeconds) {
    // For 55.7558 the remainder 0.7558 gives 45.348 minutes, and 0.348 gives 20.88 seconds, cut to
    // 20: nothing is rounded up. Hence 59.5 seconds also stay 59.
    struct Case {
        double dec;
        int deg, min, sec, sign;
    } cases[] = {
        {-33.5, 33, 30, 0, 1},
        {190, 170, 0, 0, 1},
        {-190, 170, 0, 0, 0},  // folded across the antimeridian: 170 E
        {55.7558, 55, 45, 20, 0},
        {10.0 + 59.0 / 60 + 59.5 / 3600, 10, 59, 59, 0},
        {11.0 - 1e-12, 11, 0, 0, 0},  // a hair below a whole degree counts as it
        {1.0 / 60 - 1e-12, 0, 1, 0, 0},  // a hair below a whole minute counts as it
    };
    for (const auto& c : cases) {
        int d, m, s, sign;
        Location::DecToDeg(c.dec, d, m, s, sign);
        EXPECT_EQ(d, c.deg) << c.dec;
        EXPECT_EQ(m, c.min) << c.dec;
        EXPECT_EQ(s, c.sec) << c.dec;
        EXPECT_EQ(sign, c.sign) << c.dec;
    }
    EXPECT_DOUBLE_EQ(Location::DegToDec(-33, 30, 0), -33.5);
    EXPECT_DOUBLE_EQ(Location::DegToDec(10, 30, 36), 10.51);
    EXPECT_DOUBLE_EQ(Location::DegToDec(0, -30, 0), -0.5);  // minutes enter as they are
}

class LocationTextTest : public Testing::ServicesTest {};

TEST_F(LocationTextTest, CoordinateTexts) {
    Localization::ResetForTesting();
    // English is the sole language offered, so the letters come from the table registered below.
    Localization::SetSupportedLanguagesHolder([] { return std::optional<std::vector<std::string>>({"en"}); });
    Localization::SetActiveLanguage("en");
    Engine::TextResources::Register("Localization/en_common",
                                    "\"COMMON_NORTH_LETTER\" = \"N\";\n\"COMMON_SOUTH_LETTER\" = \"S\";\n"
                                    "\"COMMON_EAST_LETTER\" = \"E\";\n\"COMMON_WEST_LETTER\" = \"W\";\n");
    EXPECT_EQ(Location().ToString(), "55\xC2\xB0 00'N 83\xC2\xB0 00'E");
    EXPECT_EQ(Location(0, -0.5, 0).ToStringLongitude(true), "0\xC2\xB0 30' 00''W");
    EXPECT_EQ(Location(55.7558, 37.6173, 0).ToStringLatitude(true), "55\xC2\xB0 45' 20''N");
    // The longitude 190 folds to 170 and changes side, so an eastern number ends in the western
    // letter.
    EXPECT_EQ(Location(-33.5, 190, 0).ToString(true), "33\xC2\xB0 30' 00''S 170\xC2\xB0 00' 00''W");
    EXPECT_EQ(Location(0, -190, 0).ToStringLongitude(true), "170\xC2\xB0 00' 00''E");
    // In floating point 0.05 of a degree comes out just under 3 minutes; the tolerance in Split
    // makes it 03 and not 02.
    EXPECT_EQ(Location::ToStringCoordinate(-7.05, "P", "Q", false), "7\xC2\xB0 03'Q");
    // Resources and language are global, so they are reset for the tests that follow.
    Engine::TextResources::Unregister("Localization/en_common");
    Localization::SetSupportedLanguagesHolder({});
    Localization::ResetForTesting();
}

TEST(LocationTest, EqualityAndHash) {
    // The two differ in name, search text and country, none of which count.
    Location a(1, "A", "a", "UTC", "X", 10, 20, 30), sameButName(1, "B", "b", "UTC", "Y", 10, 20, 30);
    EXPECT_TRUE(a == sameButName);
    EXPECT_EQ(a.GetHashCode(), sameButName.GetHashCode());
    Location otherZone(1, "A", "a", "Europe/Paris", "X", 10, 20, 30);
    EXPECT_TRUE(a != otherZone);
    EXPECT_FALSE(Location(10, 20, 30, Location::Type::GPS) == Location(10, 20, 30, Location::Type::User));
    // The kind is mixed into the hash, so these differ though the numbers match.
    EXPECT_NE(Location(10, 20, 30, Location::Type::GPS).GetHashCode(), Location(10, 20, 30).GetHashCode());
    EXPECT_TRUE(Location(10, 20, 30, std::nullopt, Location::Type::User) == Location(10, 20, 30));

    // Negating flips the sign bit: two NaNs with different bits, which must still be equal and
    // hash alike.
    double nan1 = std::numeric_limits<double>::quiet_NaN(), nan2 = -std::numeric_limits<double>::quiet_NaN();
    Location n1(nan1, 0, 0), n2(nan2, 0, 0);
    EXPECT_TRUE(n1 == n2);
    EXPECT_EQ(n1.GetHashCode(), n2.GetHashCode());
    // 0.0 and -0.0 compare equal, so their hashes have to match too.
    EXPECT_EQ(Location(0.0, 1, 2).GetHashCode(), Location(-0.0, 1, 2).GetHashCode());

    LocationPtr none1, none2, p = std::make_shared<Location>(a);
    EXPECT_TRUE(Location::AreEqual(none1, none2));
    EXPECT_FALSE(Location::AreEqual(none1, p));
    // Two separate objects, so the answer comes from comparing the fields, not the pointers.
    EXPECT_TRUE(Location::AreEqual(p, std::make_shared<Location>(sameButName)));
}

}  // namespace
}  // namespace Tarq::LocationService
