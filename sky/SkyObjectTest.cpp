/*
 * Checks the base behaviour of SkyObject through TestObject, whose public position fields the
 * tests set directly. The text tests follow a name through the translation tables into titles,
 * which are kept after their first read, so the order of reads and language changes decides what
 * they expect. The geometry tests place a body against an observer and compare angles worked out
 * by hand. One group uses the drawing position, the other the true one.
 */
#include "sky/SkyObject.h"

#include <gtest/gtest.h>

#include "sky/INavigator.h"
#include "sky/SkyUtils.h"
#include "sky/testdata/TestSky.h"
#include "sky/testdata/TestText.h"

using namespace Tarq::Sky;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;
using Tarq::Sky::Testing::TestObject;

namespace {
// An observer at a fixed place on a planet that does not turn.
class FixedNavigator : public INavigator {
public:
    // With these defaults up is +x and forward is +z, so the horizon is the plane x = 1. Up
    // follows position alone: moving center does not tilt it.
    Vector3D position{1, 0, 0};
    Vector3D center{0, 0, 0};
    Vector3D Position(double) const override { return position; }
    Vector3D Center(double) const override { return center; }
    Vector3D Forward(double) const override { return {0, 0, 1}; }
    Vector3D Up(double) const override { return position.normalized(); }
    QuaternionD LookRotation(double) const override { return QuaternionD::identity; }
    QuaternionD PlanetLocalRotation(double) const override { return QuaternionD::identity; }
};
}  // namespace

TEST(SkyObject, BasePositionIgnoresDateAndZeroPoint) {
    TestObject star(1, SkyObjectType::Star, "Sirius");
    star.position = Vector3D(1, 2, 3);
    // The far zero point would show up in the result if it were subtracted: x would be -99 instead
    // of 1.
    for (double jd : {0.0, 2451545.0}) {
        Vector3D p = star.GetPosition(jd, Vector3D(100, 100, 100));
        EXPECT_EQ(p.x, 1);
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, 3);
    }
}

TEST(SkyObject, TitlesWithoutTranslationsAreTheKeys) {
    TestObject star(1, SkyObjectType::Star, "Sirius");
    EXPECT_EQ(star.tag(), "Sirius");
    EXPECT_EQ(star.Title(), "name_Sirius");
    EXPECT_EQ(star.EnglishTitle(), "name_Sirius");
    // No "shortname_" translation: the title itself.
    EXPECT_EQ(star.ShortTitle(), "name_Sirius");
    // Every form of the title is the same text here, and the search list holds it once.
    ASSERT_EQ(star.Search().size(), 1u);
    EXPECT_EQ(star.Search()[0], "name_Sirius");
    EXPECT_FALSE(star.Comment().has_value());
    EXPECT_EQ(star.Icon(), nullptr);
    EXPECT_EQ(star.IconName(), "");
    // Cached: a later change of name does not change the texts.
    star.SetName("Other");
    EXPECT_EQ(star.Title(), "name_Sirius");
    EXPECT_EQ(star.ShortTitle(), "name_Sirius");
}

TEST(SkyObject, TitlesFromTheNameTableAreCachedAcrossLanguages) {
    Testing::TestTables tables({{"Localization/en_name", "\"name_Mars\" = \"Mars\";\n\"name_ISS\" = \"International Space Station\";\n"
                                                         "\"shortname_ISS\" = \"ISS\";\n"},
                                {"Localization/de_name", "\"name_Mars\" = \"Mars (de)\";\n\"name_Venus\" = \"Venus (de)\";\n"}});
    TestObject iss(25544, SkyObjectType::Satellite, "ISS");
    EXPECT_EQ(iss.Title(), "International Space Station");
    EXPECT_EQ(iss.ShortTitle(), "ISS");
    TestObject mars(4, SkyObjectType::Planet, "Mars");
    // This read also fixes the full title, since Title is not called on mars before the language
    // changes. Without it, the check after the switch would meet the German text.
    EXPECT_EQ(mars.ShortTitle(), "Mars");  // no short name: the title
    Tarq::Localization::SetActiveLanguage("de");
    EXPECT_EQ(mars.Title(), "Mars");  // read before the change: kept
    EXPECT_EQ(mars.EnglishTitle(), "Mars");
    TestObject venus(2, SkyObjectType::Planet, "Venus");
    EXPECT_EQ(venus.Title(), "Venus (de)");
    EXPECT_EQ(venus.EnglishTitle(), "name_Venus");  // English has no translation: the key
}

TEST(SkyObject, EqualityIsIdAndType) {
    // The shared id 7 shows that an id identifies an object only together with its type.
    TestObject satellite(7, SkyObjectType::Satellite), star(7, SkyObjectType::Star), sameSatellite(7, SkyObjectType::Satellite);
    EXPECT_TRUE(SkyObject::AreObjectsEqual(nullptr, nullptr));
    EXPECT_FALSE(SkyObject::AreObjectsEqual(nullptr, &star));
    EXPECT_FALSE(SkyObject::AreObjectsEqual(&star, nullptr));
    EXPECT_FALSE(SkyObject::AreObjectsEqual(&satellite, &star));
    EXPECT_TRUE(SkyObject::AreObjectsEqual(&satellite, &sameSatellite));
    EXPECT_TRUE(SkyObject::AreObjectsEqual(&star, &star));
    EXPECT_FALSE(star.IsEqualTo(nullptr));
}

TEST(SkyObject, EllipticalKinds) {
    for (int t = 0; t < static_cast<int>(SkyObjectType::LastSkyObjectType); ++t) {
        auto type = static_cast<SkyObjectType>(t);
        TestObject o(1, type);
        bool small = type == SkyObjectType::Asteroid || type == SkyObjectType::Dwarf || type == SkyObjectType::Comet;
        EXPECT_EQ(o.IsElliptical(), small) << t;
    }
    // Stored numbers must not shift, so a kind inserted before these would break saved data.
    EXPECT_EQ(static_cast<int>(SkyObjectType::Mission), 10);
    EXPECT_EQ(static_cast<int>(SkyObjectType::UFO), 11);
}

TEST(SkyObject, AltitudeFromTheObserverLongitudeFromThePlanetsCentre) {
    FixedNavigator navigator;
    TestObject o(1, SkyObjectType::Star);
    // Seen from the observer at (1, 0, 0) the body lies along (0, 0, 1), at right angles to up:
    // altitude 0. From the centre it lies along (1, 0, 1), halfway between +x and +z: longitude
    // 45.
    o.position = Vector3D(1, 0, 1);
    EXPECT_NEAR(o.GetAltitude(0, navigator), 0, 1e-12);
    EXPECT_NEAR(o.GetCorrectedAltitude(0, navigator), 0, 1e-12);
    EXPECT_NEAR(o.GetLongitude(0, navigator), 45, 1e-12);
    EXPECT_NEAR(o.GetAzimuth(0, navigator), 0, 1e-12);  // straight north along +z
}

TEST(SkyObject, RightAscensionAndDeclinationOfTheTrueDirection) {
    TestObject o(1, SkyObjectType::Star);
    // Subtracting the observer's (5, 5, 5) leaves the pure direction of 6 hours and 30 degrees;
    // the factor 1000 changes only the distance.
    o.realPosition = SkyUtils::RaDecToWorld(6, 30) * 1000.0 + Vector3D(5, 5, 5);
    o.position = Vector3D(0, -1, 0);  // the drawing position plays no part
    EXPECT_NEAR(o.GetRa(Vector3D(5, 5, 5)), 6, 1e-4);
    EXPECT_NEAR(o.GetDec(Vector3D(5, 5, 5)), 30, 1e-4);
    Vector3D d = o.GetDirection(Vector3D(0, 0, 0));
    EXPECT_NEAR(d.y, -1, 1e-15);
}
