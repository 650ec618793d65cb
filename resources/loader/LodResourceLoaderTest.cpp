/*
 * Checks, without loading anything, how the loader plans a lookup: which levels it walks, which
 * sources it tries at each level and in what order, and how load parameters are filled in. The
 * tests change the settings on the loader's helper and compare the resulting lists, so each test
 * makes its own loader and no setting carries over. An empty level in these lists stands for the
 * bare name without a level.
 */
#include "resources/loader/LodResourceLoader.h"

#include <gtest/gtest.h>

namespace Tarq {
namespace {

using S = ResourceSourceType;

// Collects a whole walk. MoveNext comes before the first Current, as the walk begins in front of
// its first level.
std::vector<std::optional<int32_t>> Walk(LodResourceLoader::LodsToLookup walk) {
    std::vector<std::optional<int32_t>> lods;
    while (walk.MoveNext()) lods.push_back(walk.Current());
    return lods;
}

TEST(LodResourceLoaderTest, LevelsFallBackDownTheListThenToTheBareName) {
    LodResourceLoader loader;
    const auto none = std::optional<int32_t>();
    EXPECT_EQ(Walk(loader.EnumerateLodsToLookup(3)), (std::vector<std::optional<int32_t>>{3, 2, 1, 0, none}));
    auto twenty = Walk(loader.EnumerateLodsToLookup(20));
    // Level 20 is cut to the highest one, 16: the levels 16 down to 0 are 17 entries, and the bare
    // name makes 18.
    ASSERT_EQ(twenty.size(), 18u);
    EXPECT_EQ(twenty.front(), 16);
    EXPECT_EQ(twenty[16], 0);
    EXPECT_EQ(Walk(loader.EnumerateLodsToLookup(-1)), (std::vector<std::optional<int32_t>>{none}));

    loader.Helper().ResourceLookupSortedLODList = {2, 5, 9};
    // Level 7 is not in the list, so the walk begins at the next lower one, 5. Level 1 lies below
    // the whole list and leaves only the bare name.
    EXPECT_EQ(Walk(loader.EnumerateLodsToLookup(7)), (std::vector<std::optional<int32_t>>{5, 2, none}));
    EXPECT_EQ(Walk(loader.EnumerateLodsToLookup(1)), (std::vector<std::optional<int32_t>>{none}));

    // The settings are read when the walk first moves, not when it is made.
    auto late = loader.EnumerateLodsToLookup(9);
    loader.Helper().ResourceLODLookupEnabled = false;
    // With the lookup disabled the walk is empty; not even the bare name is given.
    EXPECT_FALSE(late.MoveNext());
}

TEST(LodResourceLoaderTest, ALookupTriesEverySourceOfALevelBeforeTheNextLowerLevel) {
    LodResourceLoader loader;
    LodTextureLoadParams texture;
    texture.Name = "Planets/Main/Earth";
    texture.Lod = 1;
    const auto steps = loader.LookupSteps(texture, LodResourceType::Texture);
    const auto& list = loader.Helper().TextureSourceTypePriorityList;
    ASSERT_EQ(steps.size(), 3 * list.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        // Three levels (1, 0, none) with five sources each make 15 steps. Step 7, for example, is
        // level 0 with the source at index 2.
        const std::optional<int32_t> lod = i < 5 ? std::optional<int32_t>(1) : i < 10 ? std::optional<int32_t>(0) : std::nullopt;
        EXPECT_EQ(steps[i], (LodResourceLoader::LookupStep{lod, list[i % 5]})) << i;
    }

    // A full name, a disabled lookup or no level: only the requested level.
    texture.CustomFullName = "Stars/Sun.dds";
    EXPECT_EQ(loader.LookupSteps(texture, LodResourceType::Texture).size(), list.size());
    texture.CustomFullName.reset();
    // A source set by the caller replaces the whole priority list, so each level gives a single
    // step.
    texture.SourceType = S::LocalFile;
    loader.Helper().ResourceLODLookupEnabled = false;
    EXPECT_EQ(loader.LookupSteps(texture, LodResourceType::Texture),
              (std::vector<LodResourceLoader::LookupStep>{{1, S::LocalFile}}));
    loader.Helper().ResourceLODLookupEnabled = true;
    loader.Helper().ResourceLookupSortedLODList = {2, 5};
    texture.Lod = 5;
    EXPECT_EQ(loader.LookupSteps(texture, LodResourceType::Texture),
              (std::vector<LodResourceLoader::LookupStep>{{5, S::LocalFile}, {2, S::LocalFile}, {std::nullopt, S::LocalFile}}));

    // A template names no source and has none of its own: nothing is tried.
    LodGameObjectLoadParams probe;
    probe.Name = "Models/Probe";
    probe.Lod = 0;
    EXPECT_TRUE(loader.LookupSteps(probe, LodResourceType::GameObject).empty());
}

TEST(LodResourceLoaderTest, ParametersKeepWhatTheCallerSetAndTakeTheRestFromTheCall) {
    auto params = LodResourceLoadParams::OrNew<LodMeshLoadParams>(nullptr);
    ASSERT_TRUE(params);
    EXPECT_FALSE(params->Name || params->Lod || params->SourceType || params->CustomFullName);
    // Set before FillUnset, so the 1 passed there must not replace it, while name and source are
    // still empty and are taken.
    params->Lod = 4;
    params->FillUnset("Planets/Earth", 1, S::LocalAssetBundle);
    EXPECT_EQ(params->Name, "Planets/Earth");
    EXPECT_EQ(params->Lod, 4);
    EXPECT_EQ(params->SourceType, S::LocalAssetBundle);
}

}  // namespace
}  // namespace Tarq
