// The provider over the running Main-scene controller and the packaged first-start catalogue, at
// a pinned place and time hours after the packaged ISS's epoch: the real pass search feeds the
// cache, every satellite has its item, and the visible tab lists the satellites with a pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/SkyCore.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app_interface/search/Item.h"
#include "app_interface/search/Provider.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "satellites/SatelliteAppearance.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel::Search {
namespace {

// Runs the provider on its default sources, so the core, registry and clock must all be up before
// a test creates it.
class ProviderPassesTest : public AppTest::SkyCoreTestBase<> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        // The index is shared by the whole process; items of earlier tests must not show up here.
        Interface::SearchIndex::Clear();
        Sky::Satellite_Appearance::Install();
        // The replacement clock always returns the same time, so passes don't drift while frames
        // run.
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return SearchTest::Now; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(SearchTest::Now);
        RegisterObjects();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        // Set before Create, together with zero speed, so that the core doesn't move the pinned
        // time on.
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        // The core starts over several frames; the pass search is used once its object and
        // appearances exist.
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && SkyCore::appearances.has_value(); }));
        Frames(1);
    }
    void TearDown() override {
        // The provider holds raw pointers into the registry and the core, so it goes before the
        // base class takes those down.
        provider.reset();
        Sky::SkyObjectCalculator::SatellitePasses = {};
        Interface::SearchIndex::Clear();
        SkyCoreTestBase::TearDown();
    }
    SkyCore* core = nullptr;
    std::unique_ptr<Provider> provider;
};

TEST_F(ProviderPassesTest, ThePackagedCataloguesPassesFillTheCacheAndTheVisibleTab) {
    provider = std::make_unique<Provider>();
    const auto satellites = objects->SkyObjects<Sky::Satellite>(Sky::SkyObjectType::Satellite);
    ASSERT_GE(satellites.size(), 150u);
    // Equality shows that the constructor made one item per satellite, with no duplicates and none
    // left out.
    EXPECT_EQ(provider->NumItems(), satellites.size());

    auto iss = objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, AppTest::Iss);
    ASSERT_NE(iss, nullptr);
    // The same search over the same day, asked directly, is the yardstick for what the cache
    // returns.
    const auto expected = core->NearestVisibleAppearance(*iss, SearchTest::Now, SearchTest::Now + 1);
    const auto left = provider->TimeLeft(*iss);
    ASSERT_EQ(left.has_value(), expected.has_value());
    if (left) {
        EXPECT_NEAR(*left, expected->rise - SearchTest::Now, 1e-9);
    }

    // All of them, six a frame.
    bool done = false;
    provider->UpdateTimes(satellites, [&] { done = true; });
    int frames = 0;
    // The cap turns a completion that never comes into a failed frame count instead of an endless
    // loop.
    while (!done && frames < 100) {
        Frames(1);
        ++frames;
    }
    // Integer division that rounds up: 151 satellites give 156 / 6 = 26 frames, the last for the
    // single one left over.
    EXPECT_EQ(frames, static_cast<int>((satellites.size() + 5) / 6));
    int withPass = 0;
    for (const auto& s : satellites) withPass += provider->TimeLeft(*s).has_value();
    EXPECT_GT(withPass, 0);
    // Both bounds matter: a search that found a pass for all or for none would make the tab check
    // below meaningless.
    EXPECT_LT(withPass, static_cast<int>(satellites.size()));

    // The visible tab: only satellites with a pass, soonest first.
    auto& visible = *provider->GetTab(1);
    visible.Load();
    ASSERT_TRUE(FramesUntil([&] { return visible[0].NumItems() > 0; }));
    std::optional<double> previous;
    for (int i = 0; i < visible[0].NumItems(); ++i) {
        const auto& obj = static_cast<Item&>(*visible[0][i]).SkyObject();
        const auto t = provider->TimeLeft(*obj);
        // Each listed satellite must have a pass; the assertion also guards the dereference below.
        ASSERT_TRUE(t) << obj->name();
        if (previous) {
            // Equal times are allowed, since two satellites may rise together.
            EXPECT_LE(*previous, *t);
        }
        previous = t;
    }
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
