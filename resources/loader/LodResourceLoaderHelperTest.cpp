/*
 * Pins the loader's default settings and its naming and location rules by comparing results with
 * relative paths, texture sizes and addresses written out in full. The fixture's path helpers put
 * the platform's data folders in front of those relative parts, so the expectations hold wherever
 * the folders lie. A location is checked through its optional result: present with the expected
 * path, address, asset name or size, or empty when a name or source is refused. Refusals are also
 * checked through the error log inherited from the base fixture.
 */
#include "resources/loader/LodResourceLoaderHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

using T = LodResourceType;
using S = ResourceSourceType;

class LodResourceLoaderHelperTest : public Testing::EngineTest {
protected:
    // The argument must be relative, because an absolute one would replace the folder in the join.
    // A ".." is joined as it stands, which the refusal test relies on to form a path that points
    // outside.
    std::string Persistent(const std::string& relative) {
        return LodResourceLoaderHelper::Combine(Engine::Application::persistentDataPath(), relative);
    }
    // Goes through PackagedFile instead of a plain join because the packaged folder is layered
    // over the build's generated files.
    std::string Packaged(const std::string& relative) {
        return Paths::PackagedFile(Engine::Application::streamingAssetsPath(), relative);
    }
    // Works for any parameter type with Name and Lod members. Texture parameters are the default,
    // so mesh and template tests must name their type.
    template <typename P = LodTextureLoadParams>
    static P Params(std::string name, std::optional<int32_t> lod) {
        P p;
        p.Name = std::move(name);
        p.Lod = lod;
        return p;
    }
    // The test framework constructs a new fixture for each test, so settings changed in one test
    // don't reach the next.
    LodResourceLoaderHelper helper;
};

TEST_F(LodResourceLoaderHelperTest, FreshSettingsHoldTheDefaults) {
    // Comparing whole vectors also checks the order, which is the order in which sources are
    // tried. Neither list holds a downloadable source, so with these defaults a download has to be
    // named by the parameters.
    EXPECT_EQ(helper.MeshSourceTypePriorityList,
              (std::vector<S>{S::EngineResource, S::StreamingAssetsAssetBundle, S::LocalAssetBundle}));
    EXPECT_EQ(helper.TextureSourceTypePriorityList,
              (std::vector<S>{S::EngineResource, S::StreamingAssetsAssetBundle, S::StreamingAssetsFile,
                              S::LocalAssetBundle, S::LocalFile}));
    // Stops the test on a wrong size, since front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(helper.ResourceLookupSortedLODList.size(), 17u);
    EXPECT_EQ(helper.ResourceLookupSortedLODList.front(), 0);
    EXPECT_EQ(helper.ResourceLookupSortedLODList.back(), 16);
    EXPECT_EQ(helper.MaterialTextureNames,
              (std::vector<std::string>{"Main", "Night", "Clouds", "Bump", "CloudsGlossLight", "Detail", "DetailL",
                                        "DetailR", "Shadow", "Flow", "Activity", "FlowActivity", "Light"}));
    EXPECT_TRUE(helper.ResourceLODLookupEnabled);
    // Both optionals must be empty for the condition to be false. A default source set here would
    // take the place of the priority list checked above.
    EXPECT_FALSE(helper.DefaultMeshSourceType || helper.DefaultTextureSourceType);
    EXPECT_FALSE(helper.DefaultMaterialTextureOffset || helper.DefaultMaterialTextureScale);
    // This platform ships DDS files.
    EXPECT_EQ(helper.DefaultTextureFileFormat, "dds");
}

TEST_F(LodResourceLoaderHelperTest, NamesLevelsSlotsAndSizes) {
    // Level 0 is a real level and gets "00"; only a missing level leaves the name bare. The sign
    // doesn't count towards the two digits, so -1 becomes "-01". INT_MIN is included because its
    // magnitude doesn't fit in an int32_t, so negating it in that type would overflow.
    const struct {
        std::string name;
        std::optional<int32_t> lod;
        std::string expected;
    } suffixes[] = {{"Planets/Earth", 0, "Planets/Earth00"}, {"Planets/Earth", std::nullopt, "Planets/Earth"},
                    {"Earth", 3, "Earth03"},                 {"Earth", 12, "Earth12"},
                    {"Earth", 123, "Earth123"},              {"Earth", -1, "Earth-01"},
                    {"Earth", INT_MIN, "Earth-2147483648"}};
    for (const auto& c : suffixes)
        EXPECT_EQ(LodResourceLoaderHelper::CombineNameWithLOD(c.name, c.lod, T::Mesh), c.expected) << c.expected;

    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("Planets/Earth03", "Mesh"), "Planets/Mesh/Earth03");
    // A name without a directory gets no leading slash, which would make it absolute.
    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("Earth", "Main"), "Main/Earth");
    // The insertion drops the last item's extension, so anything after a final dot in a name is
    // lost here.
    EXPECT_EQ(LodResourceLoaderHelper::InsertItemBeforeLast("Planets/Earth.png", "Main"), "Planets/Main/Earth");
    EXPECT_EQ(LodResourceLoaderHelper::InsertResourceTypeBeforeLastIfNeeded("Models/Probe", T::GameObject),
              "Models/Prefab/Probe");
    EXPECT_EQ(LodResourceLoaderHelper::InsertResourceTypeBeforeLastIfNeeded("Planets/Earth", T::Texture),
              "Planets/Earth");
    EXPECT_EQ(LodResourceLoaderHelper::CombineMaterialTextureName("Planets/Earth", "Night", T::Texture),
              "Planets/Night/Earth");
    EXPECT_EQ(LodResourceLoaderHelper::GetShaderTextureName("CloudsGlossLight"), "_CloudsGlossLightTex");

    // Level 0 gives 2^7 = 128. The last three rows pin the shift count modulo 32: level 24 shifts
    // by 31 and reaches the sign bit, while 25 (32 modulo 32) and -7 both shift by 0 and give 1.
    const std::pair<int32_t, int32_t> sizes[] = {{0, 128}, {1, 256},   {2, 512}, {3, 1024}, {4, 2048}, {5, 4096},
                                                 {6, 8192}, {24, INT_MIN}, {25, 1}, {-7, 1}};
    for (auto [lod, size] : sizes) EXPECT_EQ(LodResourceLoaderHelper::LODToDesiredSize(lod), size) << lod;

    // A dot in a directory name is no extension: "a.b/c" gains ".dds" and keeps its folder.
    EXPECT_EQ(LodResourceLoaderHelper::ChangeExtension("a.b/c", "dds"), "a.b/c.dds");
    EXPECT_EQ(LodResourceLoaderHelper::ChangeExtension("a/c.png", "dds"), "a/c.dds");
    EXPECT_EQ(LodResourceLoaderHelper::ChangeExtension("a/c.png", ""), "a/c.png");
    EXPECT_EQ(LodResourceLoaderHelper::Combine("a/", "b"), "a/b");
    EXPECT_EQ(LodResourceLoaderHelper::Combine("", "b"), "b");
    EXPECT_EQ(LodResourceLoaderHelper::Combine("a", "/b"), "/b");
}

TEST_F(LodResourceLoaderHelperTest, EachSourceFindsItsPathByTheNamingRules) {
    helper.DefaultServerPrefix = "https://content.example/v1";
    auto mesh = Params<LodMeshLoadParams>("Planets/Earth", 2);
    auto at = helper.GetResourceLocation(S::StreamingAssetsAssetBundle, mesh, T::Mesh);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->path, Packaged("Planets/Mesh/Earth02.engine3d"));
    EXPECT_EQ(at->assetName, "Earth02");
    // The packaged resource path has neither the "Mesh" folder nor an extension, but it keeps the
    // level suffix.
    at = helper.GetResourceLocation(S::EngineResource, mesh, T::Mesh);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->path, "Planets/Earth02");

    at = helper.GetResourceLocation(S::LocalAssetBundle, Params<LodGameObjectLoadParams>("Models/Probe", std::nullopt),
                                    T::GameObject);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->path, Persistent("Models/Prefab/Probe.engine3d"));
    EXPECT_EQ(at->assetName, "Probe");

    // A texture file is the same file at every level; the level asks for a size.
    auto texture = Params("Planets/Main/Earth", 3);
    at = helper.GetResourceLocation(S::StreamingAssetsFile, texture, T::Texture);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->path, Packaged("Planets/Main/Earth.dds"));
    // Level 3 gives 2^(3 + 7) = 1024.
    EXPECT_EQ(at->desiredSize, 1024);
    // The format in the parameters wins over the default for texture files. The bundle source
    // ignores it and keeps the bundle extension and level suffix.
    texture.TextureFormat = "pvr";
    EXPECT_EQ(helper.GetResourceLocation(S::StreamingAssetsFile, texture, T::Texture)->path,
              Packaged("Planets/Main/Earth.pvr"));
    EXPECT_EQ(helper.GetResourceLocation(S::StreamingAssetsAssetBundle, texture, T::Texture)->path,
              Packaged("Planets/Main/Earth03.engine3d"));
    // With both formats empty there is no extension to apply, so the name keeps its own ending:
    // none for "Earth", ".png" for "Earth.png".
    texture.TextureFormat = "";
    helper.DefaultTextureFileFormat = "";
    EXPECT_EQ(helper.GetResourceLocation(S::LocalFile, texture, T::Texture)->path, Persistent("Planets/Main/Earth"));
    EXPECT_EQ(helper.GetResourceLocation(S::LocalFile, Params("Pictures/Earth.png", 3), T::Texture)->path,
              Persistent("Pictures/Earth.png"));
    // Put back because the download checks below expect ".dds" from the default.
    helper.DefaultTextureFileFormat = "dds";

    // The server address has no extension; the saved copy has the bundle's.
    at = helper.GetResourceLocation(S::DownloadableAssetBundle, mesh, T::Mesh);
    ASSERT_TRUE(at);
    // Bundle addresses have an "AssetBundles" folder between the server prefix and the name; file
    // addresses, checked below, don't.
    EXPECT_EQ(at->uri, "https://content.example/v1/AssetBundles/Planets/Mesh/Earth02");
    EXPECT_EQ(at->path, Persistent("Planets/Mesh/Earth02.engine3d"));
    at = helper.GetResourceLocation(S::DownloadableFile, Params("Planets/Main/Earth", 4), T::Texture);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->uri, "https://content.example/v1/Planets/Main/Earth.dds");
    EXPECT_EQ(at->path, Persistent("Planets/Main/Earth.dds"));
    EXPECT_EQ(at->desiredSize, 2048);

    // File sources serve textures at a level only.
    EXPECT_FALSE(helper.GetResourceLocation(S::StreamingAssetsFile, Params("Planets/Main/Earth", std::nullopt), T::Texture));
    EXPECT_FALSE(helper.GetResourceLocation(S::LocalFile, mesh, T::Mesh));
}

TEST_F(LodResourceLoaderHelperTest, AFullNameIsTakenAsItStandsPerSource) {
    auto p = Params("Stars/Sun", 1);
    p.CustomFullName = Persistent("custom/Sun.bin");
    // The bundle source replaces the full name's ".bin" with the level and the bundle extension,
    // whereas the file source below keeps the name exactly.
    EXPECT_EQ(helper.GetResourceLocation(S::LocalAssetBundle, p, T::Texture)->path, Persistent("custom/Sun01.engine3d"));
    EXPECT_EQ(helper.GetResourceLocation(S::LocalFile, p, T::Texture)->path, Persistent("custom/Sun.bin"));
    // The level goes before the bundle extension, and the asset is named after the bundle.
    auto probe = Params<LodGameObjectLoadParams>("Models/Probe", 1);
    probe.CustomFullName = Persistent("Models/Probe.dat");
    auto probeAt = helper.GetResourceLocation(S::LocalAssetBundle, probe, T::GameObject);
    ASSERT_TRUE(probeAt);
    // No "Prefab" folder is inserted into a full name, unlike a logical one.
    EXPECT_EQ(probeAt->path, Persistent("Models/Probe01.engine3d"));
    EXPECT_EQ(probeAt->assetName, "Probe01");
    // A relative full name is still placed under the packaged folder for the file source. The
    // engine resource source returns it unchanged, without the suffix for level 1.
    p.CustomFullName = "Stars/Sun.dds";
    EXPECT_EQ(helper.GetResourceLocation(S::StreamingAssetsFile, p, T::Texture)->path, Packaged("Stars/Sun.dds"));
    EXPECT_EQ(helper.GetResourceLocation(S::EngineResource, p, T::Texture)->path, "Stars/Sun.dds");
    p.CustomFullName = "https://elsewhere.example/Sun.dds";
    auto at = helper.GetResourceLocation(S::DownloadableFile, p, T::Texture);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->uri, "https://elsewhere.example/Sun.dds");
    // The full name gives only the address. The saved copy is named by the logical name
    // "Stars/Sun" and the default format, hence the "Stars" folder that the address lacks.
    EXPECT_EQ(at->path, Persistent("Stars/Sun.dds"));
    p.CustomFullName = LodResourceLoaderHelper::Combine(Engine::Application::temporaryCachePath(), "Sun.dds");
    EXPECT_TRUE(helper.GetResourceLocation(S::LocalFile, p, T::Texture));
}

TEST_F(LodResourceLoaderHelperTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    // Model ids and tags reach the names from the server.
    for (const std::string name : {"../../etc/passwd", "/etc/passwd", "Satellites/..", "https://evil.example/x",
                                   "jar:file:///x.apk!/a", "Satellites//x", "Satellites/a\\..\\b", ""}) {
        // Cleared for each name so that the check after the inner loop can't pass on errors from
        // an earlier name.
        log.errors.clear();
        for (S source : {S::EngineResource, S::StreamingAssetsAssetBundle, S::LocalAssetBundle, S::LocalFile,
                         S::DownloadableFile, S::DownloadableAssetBundle})
            EXPECT_FALSE(helper.GetResourceLocation(source, Params(name, 2), T::Texture)) << name << " " << ToString(source);
        EXPECT_FALSE(log.errors.empty()) << name;
    }
    const struct {
        std::string item;
        bool safe;
    } items[] = {{"25544", true}, {"ISS (Zarya)", true}, {"C_2020 F3", true}, {"..", false}, {".", false},
                 {"a/b", false},  {"a\\b", false},       {"http:", false},    {"", false}};
    for (const auto& c : items) EXPECT_EQ(LodResourceLoaderHelper::IsSafeNameItem(c.item), c.safe) << c.item;

    // A full name is a path by design, but its local file stays inside the data folders.
    auto p = Params("Stars/Sun", 1);
    p.CustomFullName = "/etc/passwd";
    log.errors.clear();
    EXPECT_FALSE(helper.GetResourceLocation(S::LocalFile, p, T::Texture));
    EXPECT_FALSE(helper.GetResourceLocation(S::StreamingAssetsAssetBundle, p, T::Texture));
    // The text begins with the persistent folder but resolves outside it, so comparing prefixes
    // without resolving ".." would accept it.
    p.CustomFullName = Persistent("../outside.dds");
    EXPECT_FALSE(helper.GetResourceLocation(S::LocalFile, p, T::Texture));
    // One entry for each of the three refusals since the log was cleared, so a refusal must be
    // logged exactly once.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(LodResourceLoaderHelper::IsUnderDataFolders(Paths::GeneratedDataPath() + "/Planets/Main/Earth.dds"));
    EXPECT_FALSE(LodResourceLoaderHelper::IsUnderDataFolders("jar:file:///x.apk!/assets/a"));
}

TEST_F(LodResourceLoaderHelperTest, SlotOffsetsAndScalesComeFromTheParametersElseTheDefaults) {
    Engine::Material material("Unlit/Texture");
    // Values other than a material's usual 0 and 1, so that a call that reset them would show.
    material.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    material.SetTextureScale("_MainTex", {2, 2});
    helper.ApplyMaterialTextureOffsetAndScale(material, "Main", nullptr);
    EXPECT_FLOAT_EQ(material.GetTextureOffset("_MainTex").y, 0.5f);
    EXPECT_FLOAT_EQ(material.GetTextureScale("_MainTex").x, 2);

    helper.DefaultMaterialTextureOffset = Engine::Vector2(0.1f, 0.2f);
    LodMaterialTextureLoadParams slot;
    slot.TextureScale = Engine::Vector2(3, 4);
    // Offset and scale are chosen separately: the slot gives no offset, so the default 0.1
    // applies, while its own scale of 4 is used.
    helper.ApplyMaterialTextureOffsetAndScale(material, "Main", &slot);
    EXPECT_FLOAT_EQ(material.GetTextureOffset("_MainTex").x, 0.1f);
    EXPECT_FLOAT_EQ(material.GetTextureScale("_MainTex").y, 4);
    // The default offset is still set here, so this shows that the slot's value wins over it.
    slot.TextureOffset = Engine::Vector2(0.7f, 0.8f);
    helper.ApplyMaterialTextureOffsetAndScale(material, "Main", &slot);
    EXPECT_FLOAT_EQ(material.GetTextureOffset("_MainTex").x, 0.7f);
}

TEST_F(LodResourceLoaderHelperTest, SourcesOfOneStepComeFromTheParametersTheDefaultOrTheList) {
    // A named source is the only one tried; the priority list isn't appended as a fallback.
    EXPECT_EQ(helper.GetSourceTypesToTry(S::LocalFile, T::Mesh), std::vector<S>{S::LocalFile});
    EXPECT_EQ(helper.GetSourceTypesToTry(std::nullopt, T::Mesh), helper.MeshSourceTypePriorityList);
    EXPECT_EQ(helper.GetSourceTypesToTry(std::nullopt, T::Texture), helper.TextureSourceTypePriorityList);
    EXPECT_TRUE(helper.GetSourceTypesToTry(std::nullopt, T::GameObject).empty());
    // A default source replaces the whole list, and only for its own type: meshes below still use
    // theirs.
    helper.DefaultTextureSourceType = S::LocalFile;
    EXPECT_EQ(helper.GetSourceTypesToTry(std::nullopt, T::Texture), std::vector<S>{S::LocalFile});
    EXPECT_EQ(helper.GetSourceTypesToTry(std::nullopt, T::Mesh), helper.MeshSourceTypePriorityList);
}

}  // namespace
}  // namespace Tarq
