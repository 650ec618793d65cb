#include "satellites/catalogue/PackagedCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "satellites/catalogue/SatelliteLoader.h"
#include "satellites/catalogue/testdata/CatalogueServer.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky::Satellites {
namespace {

namespace fs = std::filesystem;
using CatalogueClientTest::CategoryPage;
using CatalogueClientTest::SatelliteNode;

constexpr const char* Brightest = "100-or-so-brightest";
constexpr double SnapshotNoon = 2460877.0;  // 2025-07-20 12:00 UTC, hours after the ISS's epoch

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
    EXPECT_EQ(category->TotalCount, 151);
    EXPECT_EQ(loader->Categories().size(), 1u);
    ReplayFirstPage(category);
    EXPECT_EQ(category->Count(), 151);
    EXPECT_EQ(category->InvalidCount, 0);
    EXPECT_TRUE(category->IsLoaded());

    auto iss = registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 25544);
    ASSERT_TRUE(iss);
    EXPECT_EQ(iss->NoradId, 25544);
    EXPECT_EQ(iss->Name, "ISS (ZARYA)");
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Satellite)->size(), 151u);
    // Where the ISS is: some 420 km up, at the pinned clock.
    const double km = iss->baseObject()->GetEclipticPosition(SnapshotNoon).magnitude() * 6371;
    EXPECT_GT(km, 6371 + 380);
    EXPECT_LT(km, 6371 + 460);

    // The server's request fails (none is configured): what the cache delivered stays.
    for (int i = 0; i < 10; ++i) Frames(1);
    EXPECT_EQ(loader->Categories().size(), 1u);
    EXPECT_EQ(loader->Category(Brightest), category);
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
    server.RespondData({{"satelliteCategory", CategoryPage(Brightest, "Brightest", 151,
                                                           {SatelliteNode(tles[0]), SatelliteNode(fresh)})}});
    states->url = server.Url();
    bool answered = false;
    NewRequest()->CategorySatellites(Brightest, MergeInto(category, answered)).Post(true);
    RunUntil([&] { return answered; });
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Satellite)->size(), 151u);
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
