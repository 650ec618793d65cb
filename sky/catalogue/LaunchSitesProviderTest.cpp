/*
 * Checks the reading and lookup of launch sites against a small fixture file, against broken text
 * and against the packaged data. The base fixture gathers the log lines in log, so tests can tell
 * a silent empty result from a reported one. The launch site hook is static, which is why it is
 * reset after each test.
 */
#include "sky/catalogue/LaunchSitesProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sky/catalogue/testdata/CapturedLog.h"
#include "sky/catalogue/testdata/FixtureObjects.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using namespace Tarq::Sky;
using CatalogueTest::Body;

class LaunchSitesProviderTest : public CatalogueTest::CapturedLog {
protected:
    // A hook left installed would still give mission objects a site in the tests that run after
    // this one.
    void TearDown() override {
        CapturedLog::TearDown();
        LaunchSitesProvider::LaunchSiteIDOf() = nullptr;
    }
};

TEST_F(LaunchSitesProviderTest, SitesByIdWithNumbersConvertedAndDefaults) {
    LaunchSitesProvider p(CatalogueTest::ReadText(CatalogueTest::Testdata("launchsites.json")));
    ASSERT_NE(p.GetLaunchSiteById(1), nullptr);
    EXPECT_EQ(p.GetLaunchSiteById(1)->name, "Baikonur");  // the repeated id keeps the first
    EXPECT_DOUBLE_EQ(p.GetLaunchSiteById(2)->lon, -80.5778);
    EXPECT_DOUBLE_EQ(p.GetLaunchSiteById(3)->lat, 5.23);
    EXPECT_EQ(p.GetLaunchSiteById(3)->name, std::nullopt);
    EXPECT_DOUBLE_EQ(p.GetLaunchSiteById(4)->lat, 0);
    EXPECT_EQ(p.GetLaunchSiteById(99), nullptr);
    // Ids 1 to 4 are stored; the repeated id 1 adds no fifth entry.
    EXPECT_EQ(p.sites().size(), 4u);
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("launch site id 1 repeats")));
}

TEST_F(LaunchSitesProviderTest, OnlyMissionObjectsHaveALaunchSite) {
    LaunchSitesProvider p(CatalogueTest::ReadText(CatalogueTest::Testdata("launchsites.json")));
    Body planet(SkyObjectType::Planet, 3), mission(SkyObjectType::Mission, 2);
    EXPECT_EQ(p.GetLaunchSite(nullptr), nullptr);
    // Null here because no hook is installed yet; the same check after the installation is null
    // because the hook itself returns none for a planet.
    EXPECT_EQ(p.GetLaunchSite(&planet), nullptr);
    // Uses the object's own id as the launch site id, so mission 2 leads to site 2, Cape
    // Canaveral.
    LaunchSitesProvider::LaunchSiteIDOf() = [](const SkyObject& o) -> std::optional<int> {
        if (o.type() != SkyObjectType::Mission) return std::nullopt;
        return o.id();
    };
    EXPECT_EQ(p.GetLaunchSite(&planet), nullptr);
    ASSERT_NE(p.GetLaunchSite(&mission), nullptr);
    EXPECT_EQ(p.GetLaunchSite(&mission)->name, "Cape Canaveral");
}

TEST_F(LaunchSitesProviderTest, MissingOrBrokenFileGivesNoSites) {
    LaunchSitesProvider missing(std::nullopt);
    EXPECT_TRUE(missing.sites().empty());
    EXPECT_THAT(log, ::testing::Contains(std::string("LaunchSites Error: can't load")));
    // Drops the "can't load" line so that the count below covers the parse error alone.
    log.clear();
    // The array is closed by a brace, which makes the parser throw.
    LaunchSitesProvider broken(std::string("{\"LaunchSites\": [ }"));
    EXPECT_TRUE(broken.sites().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], ::testing::StartsWith("LaunchSitesProvider.JsonDeserialize: error: "));
    // Well-formed JSON with the wrong root, then with an empty list: both end in the constructor's
    // early returns.
    EXPECT_TRUE(LaunchSitesProvider(std::string("[1, 2]")).sites().empty());
    EXPECT_TRUE(LaunchSitesProvider(std::string("{\"LaunchSites\": []}")).sites().empty());
}

TEST_F(LaunchSitesProviderTest, PackagedFileHoldsTheSitesOfTheMissions) {
    auto text = CatalogueTest::ReadText(CatalogueTest::SourceRoot() / "data/launchsites.json");
    LaunchSitesProvider p(text);
    // An empty log proves that the file parsed, with no repeated id and no element that is not an
    // object.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(p.sites().size(), 10u);
    for (const auto& [id, site] : p.sites()) {
        EXPECT_EQ(site.ID, id);
        EXPECT_TRUE(site.name && !site.name->empty());
        EXPECT_TRUE(site.lat > -90 && site.lat < 90 && site.lon >= -180 && site.lon <= 180) << id;
    }
    // Baikonur, from which the ISS's first module went up.
    ASSERT_TRUE(p.GetLaunchSiteById(1));
    // A hundredth of a degree of latitude is about 1.1 km on the ground.
    EXPECT_NEAR(p.GetLaunchSiteById(1)->lat, 45.965, 0.01);
    EXPECT_NEAR(p.GetLaunchSiteById(1)->lon, 63.305, 0.01);
}

}  // namespace
