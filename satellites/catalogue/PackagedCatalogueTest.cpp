#include "satellites/catalogue/PackagedCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "satellites/catalogue/SatelliteLoader.h"
#include "satellites/catalogue/testdata/CatalogueServer.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/testdata/RegistryFixture.h"
#include "sky/testdata/SolarSystemFixture.h"

namespace Tarq::Sky::Satellites {
namespace {

namespace fs = std::filesystem;
using CatalogueClientTest::CategoryPage;
using CatalogueClientTest::SatelliteNode;

constexpr const char* Brightest = "100-or-so-brightest";
// 2026-11-28 12:00 UTC: 11 hours after the ISS's epoch (00:58 UTC), within a day and a half of
// every epoch of the snapshot.
constexpr double SnapshotNoon = 2461373.0;
constexpr int SnapshotSize = 155;

// A fresh installation: no cache, no server configured, the clock near the snapshot's epoch, and
// the application's registry with the catalogue loader installed.
class ColdStartTest : public CatalogueClientTest::CatalogueTestBase {
protected:
    void SetUp() override {
        CatalogueTestBase::SetUp();
        TimeManager::SetInstance(std::make_unique<TimeManager>([] { return SnapshotNoon; }, [] { return 0.0; }));
        states->url = "";
        auto own = std::make_unique<SatelliteLoader>(states);
        loader = own.get();
        registry.SetSatellitesLoader(std::move(own));
        registry.Initialize();
    }
    void TearDown() override {
        TimeManager::SetInstance(nullptr);
        SolarConstructor::ResetForTesting();
        CatalogueTestBase::TearDown();
    }
    // Requests as the application's loader makes them: about the registry's Earth.
    std::shared_ptr<Request> NewRequest() { return Request::Create(states, registry.Earth(), loader->ValidPeriod()); }
    // A first page merged into the category afresh, as the application's loader merges it.
    CategoryLoadedCompletionHandler MergeInto(const CategoryPtr& category, bool& answered) {
        return [this, category, &answered](const CategoryPtr& page, const std::optional<SatelliteList>& satellites) {
            ASSERT_TRUE(satellites);
            category->RemoveAll();
            loader->MergeCategories(*page, *category);
            answered = true;
        };
    }
    // The category's first page replayed from the cache.
    void ReplayFirstPage(const CategoryPtr& category) {
        bool answered = false;
        NewRequest()->CategorySatellites(Brightest, MergeInto(category, answered)).Local();
        ASSERT_TRUE(answered);
    }

    Sky::Testing::RegistryDatabase db;
    SolarBaseObjects registry;
    SatelliteLoader* loader = nullptr;
};

// Packaged categories of 100,000 nested arrays are refused with the depth limit's reason, and
// nothing is copied into the cache.
TEST_F(ColdStartTest, PackagedCategoriesNestedTooDeepAreNotSeeded) {
    const std::string packaged = Tarq::Testing::ScratchFolder("deep-catalogue");
    fs::create_directories(packaged + "/" + PackagedCatalogue::Folder);
    std::string deep(100000, '\x81');
    deep += '\x01';
    std::ofstream(packaged + "/" + PackagedCatalogue::Folder + "/" + Request::CategoriesFileName, std::ios::binary) << deep;
    Engine::Application::SetStreamingAssetsPath(packaged);
    EXPECT_FALSE(PackagedCatalogue::SeedCache());
    EXPECT_FALSE(fs::exists(fs::path(Request::CacheFolder()) / Request::CategoriesFileName));
    bool logged = false;
    for (const auto& line : log.errors)
        logged = logged || line == "PackagedCatalogue.SeedCache: the packaged categories can't be read: JSON text nested "
                                   "deeper than 256 levels";
    EXPECT_TRUE(logged);
}

TEST_F(ColdStartTest, WithoutAServerTheSeededCatalogueHasTheIss) {
    // Before seeding the cache answers nothing.
    loader->LoadCategories();
    EXPECT_TRUE(loader->Categories().empty());

    ASSERT_TRUE(PackagedCatalogue::SeedCache());
    EXPECT_FALSE(PackagedCatalogue::SeedCache());  // once only
    const fs::path folder = Request::CacheFolder();
    EXPECT_TRUE(fs::exists(folder / "Categories.json"));
    EXPECT_TRUE(fs::exists(folder / Brightest));

    loader->LoadCategories();
    auto category = loader->Category(Brightest);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->TotalCount, SnapshotSize);
    EXPECT_EQ(loader->Categories().size(), 1u);
    ReplayFirstPage(category);
    EXPECT_EQ(category->Count(), SnapshotSize);
    EXPECT_EQ(category->InvalidCount, 0);
    EXPECT_TRUE(category->IsLoaded());

    auto iss = registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 25544);
    ASSERT_TRUE(iss);
    EXPECT_EQ(iss->NoradId, 25544);
    EXPECT_EQ(iss->Name, "ISS (ZARYA)");
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Satellite)->size(), static_cast<size_t>(SnapshotSize));
    // Where the ISS is: some 420 km up, at the pinned clock.
    const double km = iss->baseObject()->GetEclipticPosition(SnapshotNoon).magnitude() * 6371;
    EXPECT_GT(km, 6371 + 380);
    EXPECT_LT(km, 6371 + 460);

    // The server's request fails (none is configured): what the cache delivered stays.
    for (int i = 0; i < 10; ++i) Frames(1);
    EXPECT_EQ(loader->Categories().size(), 1u);
    EXPECT_EQ(loader->Category(Brightest), category);
}

// The packaged satellites carry the standard magnitudes of the list where it has one (124 of the
// 155): the ISS is Quicksat's -2.5 at 1000 km and full phase, so a pass can be called bright; the
// others stay at the default, too faint to be seen.
TEST_F(ColdStartTest, SeededSatellitesAreAsBrightAsTheirStandardMagnitudes) {
    ASSERT_TRUE(PackagedCatalogue::SeedCache());
    loader->LoadCategories();
    auto category = loader->Category(Brightest);
    ASSERT_TRUE(category);
    ReplayFirstPage(category);
    int measured = 0;
    for (const auto& [id, object] : *registry.SkyObjects(SkyObjectType::Satellite))
        measured += static_cast<Sky::Satellite&>(*object).StdMagnitude == Sky::Satellite::DEFAULT_STD_MAGNITUDE ? 0 : 1;
    EXPECT_EQ(measured, 124);
    // The list has no magnitude for the CSS (48274).
    auto css = registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 48274);
    ASSERT_TRUE(css);
    EXPECT_EQ(css->StdMagnitude, Sky::Satellite::DEFAULT_STD_MAGNITUDE);

    // Seen from 1000 km with the Sun behind the observer (full phase) each reads its list value.
    const MathLib::Vector3D earth = registry.Earth()->baseObject()->GetHeliocentricEclipticPosition(SnapshotNoon, false);
    const double kmToEarthRadii = 0.0001569612305760477;
    for (const auto& [norad, full] : {std::pair{25544, -2.5}, std::pair{20580, 1.5}}) {
        auto satellite = registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, norad);
        ASSERT_TRUE(satellite) << norad;
        const MathLib::Vector3D at = satellite->GetPosition(SnapshotNoon, MathLib::Vector3D());
        const MathLib::Vector3D toSun = (registry.Sun()->GetPosition(SnapshotNoon, earth) - at).normalized();
        Sky::Testing::FixedNavigator observer;
        observer.position = at + toSun * (1000 * kmToEarthRadii);
        EXPECT_NEAR(satellite->GetMagnitude(registry.Sun(), SnapshotNoon, observer), full, 1e-3) << norad;
        // Half lit, it is the packaged intrinsic magnitude: 2.5 log10 2 fainter.
        EXPECT_NEAR(satellite->StdMagnitude, full + 2.5 * std::log10(2.0), 1e-5) << norad;
    }
}

// A later server answer replaces the seeded satellites: still one ISS, the same object, with the
// server's elements.
TEST_F(ColdStartTest, ALaterServerAnswerReplacesTheSameObjects) {
    ASSERT_TRUE(PackagedCatalogue::SeedCache());
    loader->LoadCategories();
    auto category = loader->Category(Brightest);
    ASSERT_TRUE(category);
    ReplayFirstPage(category);
    auto seeded = registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 25544);
    ASSERT_TRUE(seeded);

    const auto fresh = SatellitesTest::WithLine2(SatellitesTest::Iss(), 17, "150.0000");
    auto tles = CatalogueClientTest::Snapshot(3);
    server.RespondData({{"satelliteCategory", CategoryPage(Brightest, "Brightest", SnapshotSize,
                                                           {SatelliteNode(tles[0]), SatelliteNode(fresh)})}});
    states->url = server.Url();
    bool answered = false;
    NewRequest()->CategorySatellites(Brightest, MergeInto(category, answered)).Post(true);
    RunUntil([&] { return answered; });
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Satellite)->size(), static_cast<size_t>(SnapshotSize));
    EXPECT_EQ(registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 25544), seeded);
    EXPECT_EQ(seeded->Tle2, fresh.line2);
    EXPECT_EQ(loader->RawData(25544).Tle2, fresh.line2);
    EXPECT_EQ(category->Count(), 2);
    EXPECT_EQ(category->Satellite(25544), seeded);
    // The server's page is now the cached one; seeding never comes back over it.
    EXPECT_FALSE(PackagedCatalogue::SeedCache());
    EXPECT_EQ(Request::ReadCacheFile(*Request::CategoryFilePath(Brightest))["satellites"]["edges"].size(), 2u);
}

}  // namespace
}  // namespace Tarq::Sky::Satellites
