/*
 * Installs the hooks once and calls each of them, with a planet and a satellite as sample bodies,
 * comparing the answers with the expected folders and configured addresses.
 */
#include "app/core/PathManagerTune.h"

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "framework/Utils.h"
#include "satellites/Satellite.h"
#include "satellites/testdata/TestTles.h"
#include "sky/PathManager.h"
#include "sky/SolarObject.h"

namespace Tarq {
namespace {

using Sky::PathManager;

TEST(PathManagerTuneTest, EveryKindOfSurfaceFindsItsFolderAndTheServersAreTheSettings) {
    // Three different addresses, so that a hook forwarding to the wrong setting fails the
    // comparison.
    Engine::Config::Set("ServerURL", "https://content.test");
    Engine::Config::Set("CouchServerURL", "https://couch.test");
    Engine::Config::Set("SatellitesCouchServerURL", "https://satellites.test");
    PathManagerTune::Init();
    Sky::SolarObject mars(4, Sky::SkyObjectType::Planet, "Mars", nullptr, false);
    const auto tle = SatellitesTest::FindTle("core/testdata/tles.txt", 25544);
    Sky::Satellite iss(25544, 25544, "ISS", tle.line1, tle.line2, nullptr, 10);
    EXPECT_EQ(PathManager::FakelandSurfacePathPrefix(mars), "PlanetsUpgrade");
    EXPECT_EQ(PathManager::InteriorSurfacePathPrefix(), "PlanetsUpgrade");
    // The same hook is asked about both bodies, which covers both branches of its type test.
    EXPECT_EQ(PathManager::MissionSurfacePathPrefix(iss), "Satellites");
    EXPECT_EQ(PathManager::MissionSurfacePathPrefix(mars), "PlanetsUpgrade");
    EXPECT_EQ(PathManager::SatelliteModelPathPrefix(), "Satellites");
    EXPECT_EQ(PathManager::DSOPathPrefix(), Utils::StreamingAssetBundlePath());
    EXPECT_EQ(PathManager::CometSurfacePathPrefix(), "");
    EXPECT_EQ(PathManager::SmallSurfacePathPrefix(), "");
    // An empty std::function converts to false: Init must leave these two unassigned. The check
    // also relies on nothing else in the same process having set them.
    EXPECT_FALSE(PathManager::AsteroidSurfacePathPrefix);
    EXPECT_FALSE(PathManager::DwarfSurfacePathPrefix);
    EXPECT_EQ(PathManager::ServerURL(), "https://content.test");
    EXPECT_EQ(PathManager::CouchServerURL(), "https://couch.test");
    EXPECT_EQ(PathManager::SatellitesCouchServerURL(), "https://satellites.test");
    EXPECT_TRUE(PathManagerTune::UseStreamingAssets());
    // Settings are shared by the whole process, so they are put back for the tests that follow.
    // The hooks stay installed.
    Engine::Config::Reset();
}

}  // namespace
}  // namespace Tarq
