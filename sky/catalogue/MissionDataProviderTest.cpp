/*
 * Checks the mission list: which elements become records, how their fields are read, and which
 * records belong to a sky object. Most tests build a provider from the fixture file with a fixed
 * date, so the seasonal record does not depend on the day of the run; one reads the packaged file
 * and ties it to the launch sites. Log lines are gathered by the base fixture. The last test
 * covers the names and numbers of the orbit kinds, on which the reading of orbits rests.
 */
#include "sky/catalogue/MissionDataProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sky/catalogue/LaunchSitesProvider.h"
#include "sky/catalogue/testdata/CapturedLog.h"
#include "sky/catalogue/testdata/FixtureObjects.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using namespace Tarq::Sky;
using CatalogueTest::Body;
using ::testing::ElementsAre;

std::optional<std::string> Fixture() { return CatalogueTest::ReadText(CatalogueTest::Testdata("MissionData.json")); }

class MissionDataProviderTest : public CatalogueTest::CapturedLog {
protected:
    // The function one test installs captures a local object by reference; left in place, it would
    // refer to a destroyed object in later tests.
    void TearDown() override {
        CapturedLog::TearDown();
        MissionDataProvider::EarthFunction() = nullptr;
    }
};

// Keeps the provider's order, so a comparison checks the file order as well as the selection.
std::vector<int> Keys(const MissionDataProvider& p) {
    std::vector<int> keys;
    for (const auto& m : p.AllMissions()) keys.push_back(m.RealID());
    return keys;
}

TEST_F(MissionDataProviderTest, TakesIncludedRecordsInFileOrderSkippingBrokenOnes) {
    // A July date keeps the seasonal record, key 0, out of the expected list.
    MissionDataProvider p(Fixture(), {7, 1});
    // 25544 and 20580 are satellites under their NORAD ids, the others missions under their
    // mission ids.
    EXPECT_THAT(Keys(p), ElementsAre(25544, 197500401, 196900101, 196900102, 20580));
    EXPECT_EQ(p.Find(5), nullptr);
    EXPECT_EQ(p.Find(6), nullptr);
    // The unknown trajectory kind and the repeated key are logged, the rest stays.
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("\"Warp\" is not a trajectory kind")));
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("record key 25544 repeats")));
    // The name shows that the first record with this key survived the repeat.
    EXPECT_EQ(p.Find(25544)->name, "ISS");
}

TEST_F(MissionDataProviderTest, SeasonalRecordOnlyFromTheSixteenthToTheTwentySixthOfDecember) {
    // Each end of the season is paired with the day just outside it. 20 November has a day within
    // the range but the wrong month, so it fails if the month is not tested.
    const struct {
        int month, day;
        bool present;
    } days[] = {{12, 15, false}, {12, 16, true}, {12, 26, true}, {12, 27, false}, {11, 20, false}};
    for (const auto& d : days) {
        // The season is decided in the constructor, so each date needs its own provider.
        MissionDataProvider p(Fixture(), {d.month, d.day});
        EXPECT_EQ(p.Find(0) != nullptr, d.present) << d.month << "/" << d.day;
    }
    MissionDataProvider p(Fixture(), {12, 20});
    ASSERT_NE(p.Find(0), nullptr);
    // The first part is the folder, the second the model, which here have the same name.
    EXPECT_EQ(p.Find(0)->Icon(), "Santa/Santa");
    EXPECT_EQ(p.Find(0)->OrbitData->Kind, OrbitKind::Santa);
}

TEST_F(MissionDataProviderTest, SatelliteWithoutModelTagIsKnownByItsNoradId) {
    MissionDataProvider p(Fixture(), {1, 1});
    const MissionData* iss = p.Find(25544);
    ASSERT_NE(iss, nullptr);
    EXPECT_EQ(iss->Tag(), "25544");
    EXPECT_EQ(iss->model, "25544");
    EXPECT_EQ(iss->Icon(), "Satellites/25544");
    EXPECT_TRUE(p.SatelliteExists(25544));
    // The lookup uses only the object's id, so a bare body with type and id is enough.
    Body satellite(SkyObjectType::Satellite, 25544);
    EXPECT_EQ(p.GetIcon(&satellite), "Satellites/25544");
    EXPECT_EQ(p.GetModel(&satellite), "25544");
    Body unknown(SkyObjectType::Satellite, 1);
    // An unknown id gives none, which callers can tell from a record with an empty text.
    EXPECT_EQ(p.GetIcon(&unknown), std::nullopt);
    EXPECT_EQ(p.Find(20580)->model, "20580");  // a number as model tag becomes its text
    EXPECT_EQ(iss->launchSiteID, 1);
    EXPECT_DOUBLE_EQ(iss->launchJD, 2451137.7778);
}

TEST_F(MissionDataProviderTest, OrbitFieldsAreReadByTheKeysPresent) {
    MissionDataProvider p(Fixture(), {1, 1});
    const auto& orbiter = *p.Find(197500401);
    ASSERT_TRUE(orbiter.OrbitData.has_value());
    EXPECT_EQ(orbiter.OrbitData->Kind, OrbitKind::MarsOrbiter);
    EXPECT_EQ(orbiter.OrbitData->ParentID, 4);
    EXPECT_DOUBLE_EQ(orbiter.OrbitData->SemiMajorAxis, 0.0002);
    EXPECT_DOUBLE_EQ(orbiter.OrbitData->MeanAnomaly, 40);
    // 99 lies outside the range of a latitude and still comes through: the reader stores what the
    // file gives and checks no range.
    EXPECT_DOUBLE_EQ(orbiter.OrbitData->Latitude, 99);
    EXPECT_DOUBLE_EQ(orbiter.OrbitData->Longitude, 0);  // read with Latitude, absent here
    EXPECT_EQ(orbiter.Icon(), "Missions/Orbiter");
    EXPECT_DOUBLE_EQ(orbiter.stopJD, 2444000.5);

    const auto& lander = *p.Find(196900101);
    EXPECT_EQ(lander.OrbitData->Kind, OrbitKind::Apollo);
    EXPECT_DOUBLE_EQ(lander.OrbitData->Latitude, 0.67);
    EXPECT_DOUBLE_EQ(lander.OrbitData->Longitude, 23.47);
    // The lander gives coordinates but no epoch, so the group of elements read under "Epoch" keeps
    // its zeros.
    EXPECT_DOUBLE_EQ(lander.OrbitData->Period, 0);
    EXPECT_DOUBLE_EQ(lander.OrbitData->Epoch, 0);
    EXPECT_EQ(lander.name, std::nullopt);  // a name that is not text
    // The model tag is a number in the file; a whole number becomes text without a fraction.
    EXPECT_EQ(lander.model, "7");

    EXPECT_FALSE(p.Find(196900102)->OrbitData.has_value());  // an orbit without a kind
}

TEST_F(MissionDataProviderTest, MissionsOfAnObjectAndOfTheEarth) {
    // A date in the season brings in the seasonal record, which shows up as key 0 in the lists
    // below.
    MissionDataProvider p(Fixture(), {12, 24});
    Body earth(SkyObjectType::Planet, 3), mars(SkyObjectType::Planet, 4);
    auto ids = [](const std::vector<const MissionData*>& list) {
        std::vector<int> out;
        for (auto m : list) out.push_back(m->RealID());
        return out;
    };
    EXPECT_THAT(ids(p.GetMissionsForObject(&mars)), ElementsAre(197500401));
    // Without the registry's Earth the Earth is an object like any other: its links only.
    EXPECT_THAT(ids(p.GetMissionsForObject(&earth)), ElementsAre(0, 196900101));
    MissionDataProvider::EarthFunction() = [&] { return &earth; };
    // The satellites 25544 and 20580 now join the two linked records. They stand at their places
    // in the file, not before or after the linked ones.
    EXPECT_THAT(ids(p.GetMissionsForObject(&earth)), ElementsAre(25544, 0, 196900101, 20580));
    // The same id as the Earth under another type: the type number at the front of the link key
    // keeps the two apart.
    Body notEarth(SkyObjectType::Star, 3);
    EXPECT_TRUE(p.GetMissionsForObject(&notEarth).empty());
}

TEST_F(MissionDataProviderTest, UnreadableOrBrokenFileGivesNoRecordsAndAClearError) {
    MissionDataProvider missing(std::nullopt, {1, 1});
    EXPECT_TRUE(missing.AllMissions().empty());
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("can't load MissionData.json")));
    // Leaves log[0] below to the parse error.
    log.clear();
    // The text ends inside the array, so parsing throws and the constructor stops before it reads
    // any record.
    MissionDataProvider broken(std::string("{ \"missions\": [ {"), {1, 1});
    EXPECT_TRUE(broken.AllMissions().empty());
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log[0], ::testing::StartsWith("MissionDataProvider.JsonDeserialize: error: "));
    // This text parses, but "missions" is a number, so the constructor returns without records.
    MissionDataProvider notAList(std::string("{ \"missions\": 3 }"), {1, 1});
    EXPECT_TRUE(notAList.AllMissions().empty());
}

TEST_F(MissionDataProviderTest, PackagedFileTakesEveryRecord) {
    auto text = CatalogueTest::ReadText(CatalogueTest::SourceRoot() / "data/MissionData.json");
    const MissionDataProvider december(text, {12, 20});
    const MissionDataProvider july(text, {7, 1});
    // No line from either date means that no record was skipped as broken and no key repeats.
    EXPECT_TRUE(log.empty());
    // Every record is taken; the seasonal one only in its days.
    EXPECT_EQ(december.AllMissions().size(), july.AllMissions().size() + 1);
    ASSERT_TRUE(december.Find(0));
    EXPECT_FALSE(july.Find(0));
    EXPECT_EQ(december.Find(0)->Icon(), "Santa/Santa");
    ASSERT_TRUE(july.Find(25544));
    EXPECT_EQ(july.Find(25544)->model, "25544");
    EXPECT_EQ(july.Find(25544)->Icon(), "Satellites/25544");
    EXPECT_TRUE(july.SatelliteExists(25544));
    // Every mission has its kind and parent, a launch before its end, and a tie to its parent.
    auto sites = CatalogueTest::ReadText(CatalogueTest::SourceRoot() / "data/launchsites.json");
    const LaunchSitesProvider launchSites(sites);
    for (const auto& m : december.AllMissions()) {
        // Adds the record's name to the message of a failed check in this pass of the loop.
        SCOPED_TRACE(m.name.value_or("?"));
        ASSERT_TRUE(m.name);
        // The checks below on orbit, dates and links apply to missions only; a satellite record
        // may lack them.
        if (m.IsSatellite()) continue;
        ASSERT_TRUE(m.OrbitData);
        EXPECT_LT(m.launchJD, m.stopJD);
        ASSERT_EQ(m.tagLinks.size(), 1u);
        // Compares the part after the hyphen: a link to "2-3" needs parent id 3. The type number
        // in front is not checked.
        EXPECT_EQ(m.tagLinks[0].objID.substr(m.tagLinks[0].objID.find('-') + 1), std::to_string(m.OrbitData->ParentID));
        // The seasonal record needs no known launch site.
        if (m.id != 0) {
            EXPECT_TRUE(launchSites.GetLaunchSiteById(m.launchSiteID)) << m.launchSiteID;
        }
    }
    // The ids the multi-mission builders switch on, with the kinds of those builders.
    const std::pair<int, OrbitKind> kinds[] = {{195700102, OrbitKind::Sputnik}, {196101201, OrbitKind::Vostok},
                                               {196905903, OrbitKind::Apollo},  {198412501, OrbitKind::Vega},
                                               {199506501, OrbitKind::Lagrange}, {200302701, OrbitKind::MarsLander},
                                               {197507503, OrbitKind::Viking},  {201307001, OrbitKind::MoonLander}};
    // Reading the kind from the July list also shows that these ids do not depend on the season.
    for (const auto& [id, kind] : kinds) {
        ASSERT_TRUE(july.Find(id)) << id;
        EXPECT_EQ(july.Find(id)->OrbitData->Kind, kind) << id;
    }
    EXPECT_NEAR(july.Find(197507503)->OrbitData->Latitude, 22.27, 1e-9);  // Viking 1 on Chryse Planitia
}

TEST(OrbitKindTest, NamesAndNumbersAreExact) {
    EXPECT_EQ(OrbitKindFromName("Sputnik"), OrbitKind::Sputnik);
    // Fixed numbers catch a kind inserted or moved in the enumeration, which the round trip below
    // would not notice.
    EXPECT_EQ(static_cast<int>(*OrbitKindFromName("Santa")), 40);
    EXPECT_EQ(static_cast<int>(*OrbitKindFromName("Cassini")), 28);
    // Names are matched with their case.
    EXPECT_EQ(OrbitKindFromName("cassini"), std::nullopt);
    // Goes from number to name and back for 0 to 40; two kinds with the same name would fail here,
    // as one of them would come back with the other's number.
    for (int i = 0; i <= 40; ++i) EXPECT_EQ(static_cast<int>(*OrbitKindFromName(OrbitKindName(OrbitKind(i)))), i);
}

}  // namespace
