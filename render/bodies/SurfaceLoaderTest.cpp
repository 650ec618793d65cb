/*
 * Checks the table of names and paths, the default modes, and how templates are loaded and
 * remembered, using a scratch resources folder whose files appear during the test.
 */
#include "render/bodies/SurfaceLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/bodies/testdata/BodiesTestSupport.h"

namespace Tarq::Sky::Bodies {
namespace {

class SurfaceLoaderTest : public Testing::BodiesTest {};

TEST_F(SurfaceLoaderTest, EveryNameHasItsTemplatePathWithTwoExceptions) {
    const auto& names = SurfaceLoader::SurfaceNames();
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names.front(), "Atlas");
    EXPECT_EQ(names.back(), "Halo");
    auto& paths = SurfaceLoader::Instance().resourcePaths;
    // The paths are kept in a map, so 40 entries for 40 names also shows that no name occurs
    // twice. The size is checked before the look-ups below, because operator[] would add an entry
    // for a missing name.
    EXPECT_EQ(paths.size(), 40u);
    EXPECT_EQ(paths["Atlas"], "Prefabs/Solar/Surface/AtlasSurface");
    EXPECT_EQ(paths["EarthAtmosphere"], "Prefabs/Solar/Surface/EarthAtmosphereSurface");
    EXPECT_EQ(paths["BumpCloud"], "Prefabs/Solar/Surface/BumpCloudsSurface");
    EXPECT_EQ(paths["Sun2"], "Prefabs/Solar/Surface/SunSurface2");
}

TEST_F(SurfaceLoaderTest, TheModesListTheirSurfacesInOrder) {
    const auto& modes = SurfaceLoader::Instance().surfaceModes();
    EXPECT_EQ(modes.at("BaseMode"), std::vector<std::string>{"Main"});
    EXPECT_EQ(modes.at("AtlasMode"), (std::vector<std::string>{"Main", "Atlas", "HD"}));
    EXPECT_EQ(modes.at("InteriorMode"), (std::vector<std::string>{"Main", "Interior"}));
    EXPECT_EQ(modes.at("MissionsMode"), (std::vector<std::string>{"Main", "Missions"}));
}

// A template that failed to load stays none even once its file appears.
TEST_F(SurfaceLoaderTest, AMissingTemplateIsLoggedAtEveryLookUpAndNotLookedForAgain) {
    const std::string folder = Tarq::Testing::ScratchFolder("SurfaceLoaderResources");
    Engine::Resources::SetFolder(folder);
    SurfaceLoader& loader = SurfaceLoader::Instance();
    // The folder has no template yet, so this first request fails and the failure is remembered.
    EXPECT_EQ(loader.GetSurfacePrefab("Ring"), nullptr);
    std::filesystem::create_directories(folder + "/Prefabs/Solar/Surface");
    std::ofstream(folder + "/Prefabs/Solar/Surface/RingSurface.template") << R"({"name": "Ring"})";
    EXPECT_EQ(loader.GetSurfacePrefab("Ring"), nullptr);
    EXPECT_EQ(CountLogged("NULL is Ring"), 2);

    // This name has no resource path at all, yet it ends in the same null and the same log line as
    // a missing file.
    EXPECT_EQ(loader.GetSurfacePrefab("Unheard"), nullptr);
    EXPECT_EQ(CountLogged("NULL is Unheard"), 1);

    // Another name whose file is there loads, once.
    std::ofstream(folder + "/Prefabs/Solar/Surface/HaloSurface.template") << R"({"name": "Halo"})";
    auto halo = loader.GetSurfacePrefab("Halo");
    ASSERT_NE(halo, nullptr);
    // The same pointer comes back, which shows that the second request was served from prefabs and
    // not loaded again.
    EXPECT_EQ(loader.GetSurfacePrefab("Halo"), halo);
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
