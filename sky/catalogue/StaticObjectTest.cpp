/*
 * Checks the catalogue kinds through their public methods: coordinates and scene distances,
 * titles, sort keys, search words, icons, fields of view and information values. Most expectations
 * are literal texts that show the translation key itself, such as "name_Ori" or "Mtype3", so they
 * hold only while no translations are loaded. Stars keep their derived texts after the first read,
 * so the tests fill in a star's fields before asking for its title or search words. A navigator
 * with fixed axes stands in for the observer where information values are read.
 */
#include "sky/catalogue/StaticObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "math/AstroConstants.h"
#include "math/AstroDate.h"
#include "math/TimeUtils.h"
#include "sky/FormatUtils.h"
#include "sky/INavigator.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/Constellation.h"
#include "sky/catalogue/DSONebulaInfo.h"
#include "sky/catalogue/DeepSpaceObject.h"
#include "sky/catalogue/Meteor.h"
#include "sky/catalogue/PlanetObject.h"
#include "sky/catalogue/Star.h"

namespace {

using namespace Tarq::Sky;
using Tarq::MathLib::Vector3D;
using ::testing::ElementsAre;

// The J2000 obliquity: the celestial north pole lies at (0, sin e, cos e) in the ecliptic frame,
// so at (0, cos e, -sin e) in world axes (ecliptic x, y, z become -x, z, -y).
constexpr double kObliquity = 0.4090928022894658;

// At declination 90 the right ascension has no effect, so the expected direction depends on the
// obliquity alone.
TEST(StaticObjectTest, NorthPoleDirectionAndSceneDistances) {
    Star star;
    star.SetRa(0);
    star.SetDec(90);
    EXPECT_NEAR(star.direction().x, 0, 1e-6);
    EXPECT_NEAR(star.direction().y, std::cos(kObliquity), 1e-6);
    EXPECT_NEAR(star.direction().z, -std::sin(kObliquity), 1e-6);
    EXPECT_NEAR(star.position.magnitude(), 5e7, 1);  // distance 1 pc after construction

    // At 5e7 units per parsec, 10 pc gives 5e8 and 30000 pc would give 1.5e12, which the cap cuts
    // to 1e12.
    const struct {
        float parsecs;
        double scene;
    } cases[] = {{10, 5e8}, {0, 0}, {30000, 1e12}};
    for (const auto& c : cases) {
        star.SetDistance(c.parsecs);
        // The tolerance scales with the expected value, so the case of 0 pc has to come out as
        // exactly zero.
        EXPECT_NEAR(star.position.magnitude(), c.scene, c.scene * 1e-6) << c.parsecs;
        EXPECT_NEAR(star.realPosition.magnitude(), c.scene, c.scene * 1e-6);
    }
    // The loop passed through distance 0, so this also shows that the direction is not derived
    // from the position, which had no length then.
    EXPECT_NEAR(star.direction().y, std::cos(kObliquity), 1e-6);  // the direction stays

    // A shower's distance is never set here; it is expected at the fixed 5e7 that StaticObject
    // gives by default.
    Meteor shower;
    shower.SetRa(6);
    shower.SetDec(0);
    EXPECT_NEAR(shower.position.magnitude(), 5e7, 1);
}

TEST(StaticObjectTest, StarDesignationsAndCatalogueNumbers) {
    Star anonymous;
    EXPECT_EQ(anonymous.Title(), "HIP 0");
    // The name is filled in by the Title call above, which stores the designation as the name;
    // read before it, the name would not yet be set.
    EXPECT_EQ(anonymous.name(), "HIP 0");
    EXPECT_EQ(anonymous.Comment(), std::nullopt);

    Star tooBig;
    // 12000 lies above the highest valid HR number, 9999, so title, comment, search words and tag
    // must all pass over it and use HIP.
    tooBig.HR = 12000;
    tooBig.HIP = 77;
    EXPECT_EQ(tooBig.Title(), "HIP 77");
    EXPECT_EQ(tooBig.Comment(), "HIP 77");
    // The title comes first, then each number bare and with its prefix. The title of an unnamed
    // star is itself a designation, so "HIP 77" appears twice.
    EXPECT_THAT(tooBig.Search(), ElementsAre("HIP 77", "77", "HIP 77"));
    // Without an HR number the star is tagged by its Hipparcos number.
    EXPECT_EQ(tooBig.tag(), "hip77");

    Star hdOnly;
    hdOnly.HD = 48915;
    EXPECT_EQ(hdOnly.Comment(), "HD 48915");

    Star all;
    all.HR = 2491;
    all.HIP = 32349;
    all.HD = 48915;
    // With all three numbers present, HR wins for the title and the tag, while the comment lists
    // them in the order HIP, HR, HD.
    EXPECT_EQ(all.Title(), "HR 2491");
    EXPECT_EQ(all.Comment(), "HIP 32349, HR 2491, HD 48915");
    EXPECT_THAT(all.Search(), ElementsAre("HR 2491", "32349", "HIP 32349", "2491", "HR 2491", "48915", "HD 48915"));
    EXPECT_EQ(all.tag(), "hr2491");
    EXPECT_EQ(all.ToString(), "[Star: id=0, constellation=, HR=2491, HIP=32349]");
}

TEST(StaticObjectTest, NamedStarTitleAndSortKeys) {
    Star named;
    named.SetName("Alp");
    named.constellation = "Ori";
    // Without translations the constellation's name is its key.
    EXPECT_EQ(named.Title(), "Alp name_Ori");
    EXPECT_EQ(named.priorityString(), " name_Ori Alp");

    // A name starting with a digit follows the constellation without a space, unlike "Alp" above.
    Star numbered;
    numbered.SetName("58");
    numbered.constellation = "Ori";
    EXPECT_EQ(numbered.priorityString(), " name_Ori58");

    // With neither name nor translation, the sort key is the bare "HR 5".
    Star plain;
    plain.HR = 5;
    // One leading space (designations) sorts before none (catalogue numbers).
    EXPECT_LT(Star::Compare(named, plain), 0);
    EXPECT_GT(Star::Compare(plain, named), 0);
    // Any star ranks after a null pointer. CompareTo otherwise orders by id, not by the sort key
    // that Compare uses.
    EXPECT_EQ(plain.CompareTo(nullptr), 1);
}

TEST(StaticObjectTest, GreekDesignationIsAlsoSearchedByTheLettersName) {
    Star s;
    s.SetName("\u03B1\u00B9");  // alpha, superscript one
    s.constellation = "Cen";
    const auto& words = s.Search();
    // The star has no catalogue numbers, so the only words are the title and its respelled form.
    // ASSERT stops the test here on a wrong size, before words[1] is read.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], "\u03B1\u00B9 name_Cen");
    // Only the ending is checked: the superscript has become a plain 1, while the spelling of the
    // letter's name is left open.
    EXPECT_THAT(words[1], ::testing::EndsWith("1 name_Cen"));
    EXPECT_NE(words[1], words[0]);
}

TEST(StaticObjectTest, StarIconsAndBrightness) {
    Star s;
    s.spectralType = "G2V";
    EXPECT_EQ(s.IconName(), "Stars/Star_G");
    // The icon name is worked out on each call, so the same star can be given another spectral
    // class after a read.
    s.spectralType.clear();
    EXPECT_EQ(s.IconName(), "Stars/Star_");
    EXPECT_EQ(s.DefaultIconName(), "Stars/Star");
    s.SetMagnitude(0);
    EXPECT_FLOAT_EQ(s.MagnitudeIndex(), 32);  // 50 clamped
    s.SetMagnitude(5);
    EXPECT_FLOAT_EQ(s.MagnitudeIndex(), 5);
    // 50 x 10^-1 = 5 lies inside the limits and passes unchanged; magnitude 15 gives 0.05, which
    // the lower limit raises to 2.
    s.SetMagnitude(15);
    EXPECT_FLOAT_EQ(s.MagnitudeIndex(), 2);
}

TEST(StaticObjectTest, ConstellationMagnitudeFieldAndBrightnessRamp) {
    // The expected field of view contains the screen's aspect ratio, so the size has to be set
    // before targetFov is called.
    Engine::Screen::SetSize(1920, 1080);
    Constellation c;
    c.SetName("Ori");
    c.scale = 2;
    c.SetMagnitude(3);
    // The 3 set above must not show: a constellation reports the fixed magnitude 10.
    EXPECT_FLOAT_EQ(c.magnitude(), 10);
    const double f = c.targetFov();
    // 20 x 1.5 x 1920 / 1080 is 53.33, and atan2(53.33, 40) is 53.13 degrees, so f is about
    // 106.26.
    EXPECT_NEAR(f, 2 * std::atan2(20 * 1.5 * 1920.0 / 1080.0, 40) * 180 / M_PI, 1e-9);
    // The brightness rises linearly from 0 at f / 3, about 35.4 degrees, to 1 at f / 1.5, about
    // 70.8. f / 2, about 53.1, lies midway and gives 0.5.
    EXPECT_FLOAT_EQ(c.ScaleBrightness(f / 3), 0);
    EXPECT_FLOAT_EQ(c.ScaleBrightness(f / 1.5), 1);
    EXPECT_FLOAT_EQ(c.ScaleBrightness(f / 2), 0.5f);
    EXPECT_EQ(c.IconName(), "Constellations/Ori");
    EXPECT_THAT(c.Search(), ElementsAre("name_Ori"));  // no synonyms without translations
}

TEST(StaticObjectTest, DeepSkySearchWords) {
    DeepSpaceObject ngc;
    ngc.SetName("NGC224");
    ngc.objectType = 3;
    // NGC and M names also yield the bare number and a spaced form, so that "224" and "NGC 224"
    // both match. The name itself is listed twice.
    EXPECT_THAT(ngc.Search(), ElementsAre("NGC224", "Mtype3", "NGC224", "224", "NGC 224"));
    DeepSpaceObject m;
    m.SetName("M31");
    EXPECT_THAT(m.Search(), ElementsAre("M31", "Mtype0", "M31", "31", "M 31"));
    DeepSpaceObject ic;
    ic.SetName("IC10");
    // An IC name gets neither the bare number nor the spaced form.
    EXPECT_THAT(ic.Search(), ElementsAre("IC10", "Mtype0", "IC10"));
    ic.dimension = 4;
    // The field of view is twice the dimension.
    EXPECT_DOUBLE_EQ(ic.targetFov(), 8);
    EXPECT_FALSE(ic.Allowed3D());
    ic.infoType = DeepSpaceObject::InfoType::Galaxy;
    EXPECT_TRUE(ic.Allowed3D());
    EXPECT_THAT(ic.GetFactsIdentifiers(), ElementsAre("IC10", "Mtype0"));
}

// A shower whose title is given, as a translation would give it.
class TitledMeteor : public Meteor {
public:
    explicit TitledMeteor(std::string t) : _title(std::move(t)) {}
    std::string Title() const override { return _title; }

private:
    std::string _title;
};

TEST(StaticObjectTest, MeteorSearchDropsAOneLetterPrefix) {
    // Only a single letter before the hyphen is dropped; the three letters of "Eta" stay, and a
    // title without a hyphen is left as it is.
    EXPECT_THAT(TitledMeteor("a-Capricornids").Search(), ElementsAre("Capricornids"));
    EXPECT_THAT(TitledMeteor("Eta-Aquariids").Search(), ElementsAre("Eta-Aquariids"));
    EXPECT_THAT(TitledMeteor("Perseids").Search(), ElementsAre("Perseids"));
    Meteor m;
    EXPECT_DOUBLE_EQ(m.targetFov(), 45);
    EXPECT_EQ(m.IconName(), "Other/MeteorShower");
    // The first identifier is empty because this shower has been given no name.
    EXPECT_THAT(m.GetFactsIdentifiers(), ElementsAre("", "Meteors"));
}

TEST(DatabaseRowsTest, NebulaRotationTurnsAboutTheVerticalAxis) {
    DSONebulaInfo info;
    info.angle = 90;
    info.SetBaseAxis({0, 1, 0});
    // A turn of 90 degrees puts the sine and cosine of the half angle, 45 degrees, into y and w;
    // both are sqrt(0.5).
    Engine::Quaternion q = info.BaseRotation();
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(q.z, 0, 1e-6);
    EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-6);
    Engine::Vector3 turned = q * Engine::Vector3{1, 0, 0};
    EXPECT_NEAR(turned.y, 0, 1e-6);
    // The x axis must end up along z. The absolute value leaves the sense of the turn open.
    EXPECT_NEAR(std::abs(turned.z), 1, 1e-6);
    EXPECT_FLOAT_EQ(info.BaseAxis().y, 1);
}

TEST(DatabaseRowsTest, PlanetTextForm) {
    PlanetObject p;
    p.id = 31;
    p.parentID = 3;
    p.name = "Moon";
    p.radius = 1737.4f;
    p.fakeRadiusScale = 2;
    // Numbers appear without trailing zeros, and the two scales that were not set read 0.
    EXPECT_EQ(p.ToString(), "31:3:Moon radius: 1737.4 fakeRadiusScale: 2 fakeOrbitScale: 0 fakeGlobalScale: 0");
}

}  // namespace

namespace {

// Identity rotations and a constant up axis, whatever the date, so the 0 passed as JD in the tests
// below has no influence.
class FixedNavigator : public Tarq::Sky::INavigator {
public:
    Vector3D Position(double) const override { return {0, 1, 0}; }
    Vector3D Center(double) const override { return {}; }
    Vector3D Forward(double) const override { return {0, 0, 1}; }
    Vector3D Up(double) const override { return {0, 1, 0}; }
    Tarq::MathLib::QuaternionD LookRotation(double) const override { return Tarq::MathLib::QuaternionD::identity; }
    Tarq::MathLib::QuaternionD PlanetLocalRotation(double) const override {
        return Tarq::MathLib::QuaternionD::identity;
    }
};

// A star whose altitude is given: the information values follow a kind's own override.
class LowStar : public Star {
public:
    double GetAltitude(double, const INavigator&) override { return -12.5; }
};

TEST(StaticObjectValuesTest, EachKindAnswersItsKeys) {
    FixedNavigator nav;
    LowStar star;
    star.SetMagnitude(0.45f);
    star.spectralType = "B8Ia";
    star.HIP = 24436;
    star.SetDistance(264);
    EXPECT_EQ(star.GetValueForKey("VISUAL_MAGNITUDE", 0, nullptr, nav), "0.45");
    EXPECT_EQ(star.GetValueForKey("SPECTRAL_CLASS", 0, nullptr, nav), "B8Ia");
    EXPECT_EQ(star.GetValueForKey("OTHER_CATALOG", 0, nullptr, nav), "HIP 24436");
    // CommonValue calls GetAltitude virtually, so the -12.5 of LowStar must come through instead
    // of an angle worked out from the direction.
    EXPECT_EQ(star.GetValueForKey("ALT", 0, nullptr, nav), Tarq::Sky::FormatUtils::DegreeToString(-12.5, true));
    // 264 pc is about 861 light years. Both sides go through the same formatter, so its wording
    // and rounding are not tested here.
    EXPECT_EQ(star.GetValueForKey("DISTANCE_FROM_SUN", 0, nullptr, nav),
              Tarq::Sky::FormatUtils::FormatDistanceLY(3.26163344 * 264));
    EXPECT_EQ(star.GetValueForKey("CONSTELLATION", 0, nullptr, nav), "");  // none without a constellation
    star.constellation = "Ori";
    // Information values are looked up afresh on each call, so a constellation set after the first
    // query is seen.
    EXPECT_EQ(star.GetValueForKey("CONSTELLATION", 0, nullptr, nav), "name_Ori");
    // A key that belongs to another kind gives empty text, not an error.
    EXPECT_EQ(star.GetValueForKey("DSO_TYPE", 0, nullptr, nav), "");

    Constellation c;
    c.numberOfStars = 81;
    c.constellation = "Ori";
    EXPECT_EQ(c.GetValueForKey("VISUAL_MAGNITUDE", 0, nullptr, nav), "10");
    EXPECT_EQ(c.GetValueForKey("CONSTELLATION_STAR_COUNT", 0, nullptr, nav), "81");
    // A constellation answers this key with nothing even when its own constellation field is set.
    EXPECT_EQ(c.GetValueForKey("CONSTELLATION", 0, nullptr, nav), "");
    EXPECT_EQ(c.GetValueForKey("DISTANCE_FROM_SUN", 0, nullptr, nav), "");

    DeepSpaceObject dso;
    dso.SetDistance(778000);
    dso.objectType = 5;
    // Deep-sky distances are formatted straight from parsecs, without the conversion to light
    // years that stars get.
    EXPECT_EQ(dso.GetValueForKey("DISTANCE_FROM_SUN", 0, nullptr, nav), Tarq::Sky::FormatUtils::FormatDistancePC(778000));
    EXPECT_EQ(dso.GetValueForKey("DSO_TYPE", 0, nullptr, nav), "Mtype5");

    Meteor m;
    m.speed = 59;
    m.rating = 2;
    EXPECT_EQ(m.GetValueForKey("METEOR_SPEED", 0, nullptr, nav), Tarq::Sky::FormatUtils::FormatSpeed(59));
    EXPECT_EQ(m.GetValueForKey("METEOR_RATING", 0, nullptr, nav), "MeteorRating2");
    EXPECT_EQ(m.GetValueForKey("SPECTRAL_CLASS", 0, nullptr, nav), "");
}

TEST(StaticObjectValuesTest, MeteorPeriodFromTheFirstOfJanuary) {
    Meteor m;
    // Days count from 0 at 1 January, so 0 is 1 January and 11 is 12 January.
    m.startDay = 0;
    m.finishDay = 11;
    const std::string period = m.Comment().value_or("");
    // The local date of 1 January 0 h UT: the day before west of Greenwich.
    const double newYear = Tarq::Astronomy::AstroConstants::YearToJD(
        Tarq::Astronomy::AstroDate(Tarq::Sky::TimeManager::Instance().NowJD(), 0.0f).year);
    // The zone offset is taken at the new year, not at the moment of the run, so summer time in
    // force today does not change the expectation. West of Greenwich both dates fall one day
    // earlier.
    const bool west = Tarq::TimeUtils::LocalZoneHour(newYear) < 0;
    EXPECT_EQ(period, west ? "31 December - 11 January" : "1 January - 12 January");
}

}  // namespace
