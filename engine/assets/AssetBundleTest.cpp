/*
 * Tests bundles from writing to loading. The fixture writes one bundle of five assets that refer
 * to each other, and keeps it both as bytes and as a file. The tests open it in the supported
 * ways, load from it at once or on a later frame, and patch copies of its bytes to see each fault
 * refused with its own reason. Patches rely on the layout of header and index: a change to the
 * format has to be followed in the offsets used here.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/testing/AssetFixtures.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/testing/TestZip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Overwrites `width` bytes in place, lowest first: the value 2 with width 4 becomes 02 00 00 00.
// The string must already reach at + width.
void PutLE(std::string& bytes, size_t at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

class AssetBundleTest : public ::testing::Test {
protected:
    // The five assets form a chain that the tests follow: Probe names Globe and Surface, and
    // Surface names Earth02. The order of the calls is the order of the index, which later tests
    // count on: Earth02 is entry 0 and Notes holds the last asset bytes.
    void SetUp() override {
        FrameLoop::Reset();
        // The folder is named after the running test, so tests do not share files.
        folder = Testing::Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Texture2D picture(4, 2, TextureFormat::RGB24);
        // One pixel is set apart from the rest, so that a flipped or shifted picture would show
        // after the round trip.
        picture.SetPixel(3, 1, Color(1, 0, 0, 1));
        picture.wrapMode = TextureWrapMode::Repeat;
        ASSERT_TRUE(writer.AddTexture("Earth02", picture));
        ASSERT_TRUE(writer.AddMesh("Globe", Primitives::Sphere(8, 4)));
        ASSERT_TRUE(writer.Add("Surface", AssetType::Material,
                               R"({"shader": "Unlit/Texture", "properties": {"_MainTex": "Earth02", "_Color": "#00FF00"}})"));
        ASSERT_TRUE(writer.Add("Probe", AssetType::Template, R"({
          "components": [{"component": "MeshFilter", "mesh": "Globe"}, {"component": "MeshRenderer", "material": "Surface"}],
          "children": [{"name": "Antenna"}]
        })"));
        ASSERT_TRUE(writer.AddText("Notes", "fly me to the moon"));
        bytes = writer.ToBytes();
        path = folder + "/Models/Probe.engine3d";
        std::filesystem::create_directories(folder + "/Models");
        ASSERT_TRUE(writer.WriteTo(path));
    }
    // Requests still waiting are dropped so that they do not run in the next test.
    void TearDown() override {
        AssetRequest::DropPending();
        FrameLoop::Reset();
    }

    std::string folder, path, bytes;
    AssetBundleWriter writer;
    Testing::ErrorLines errors;
};

}  // namespace

TEST_F(AssetBundleTest, YieldsItsTypedAssetsAndNoneForAMissingOne) {
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Earth02", "Globe", "Surface", "Probe", "Notes"}));

    auto texture = bundle->LoadAsset<Texture2D>("Earth02");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->format(), TextureFormat::RGB24);
    EXPECT_EQ(texture->wrapMode, TextureWrapMode::Repeat);
    EXPECT_EQ(texture->GetPixel(3, 1), Color(1, 0, 0, 1));
    // Compares pointers: the untyped load has to return the very object that the typed load gave.
    EXPECT_EQ(bundle->LoadAsset("Earth02"), texture);  // kept: the same object again

    auto mesh = bundle->LoadAsset<Mesh>("Globe");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), Primitives::Sphere(8, 4).vertexCount());
    auto material = bundle->LoadAsset<Material>("Surface");
    ASSERT_NE(material, nullptr);
    // The material was loaded after the texture and must use that same object, not a second copy.
    EXPECT_EQ(material->mainTexture(), texture.get());  // from the same bundle
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Notes")->text(), "fly me to the moon");

    auto t = bundle->LoadAsset<ObjectTemplate>("Probe");
    ASSERT_NE(t, nullptr);
    GameObject* probe = t->Instantiate();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name(), "Probe");
    // The template's parts resolve to the mesh and material loaded above, which shows that nested
    // lookups share the bundle's kept objects.
    EXPECT_EQ(probe->GetComponent<MeshFilter>()->sharedMesh(), mesh.get());
    EXPECT_EQ(probe->GetComponent<MeshRenderer>()->sharedMaterial(), material.get());
    ASSERT_EQ(probe->children().size(), 1u);

    // None for a name it lacks, and for a name of another type; nothing is logged.
    EXPECT_EQ(bundle->LoadAsset("Moon02"), nullptr);
    // The name exists, but as a texture; the typed key finds nothing and no other type is tried.
    EXPECT_EQ(bundle->LoadAsset<Mesh>("Earth02"), nullptr);
    EXPECT_FALSE(bundle->Contains("Moon02"));
    // Has to stand before Unload, because the load after it logs an error on purpose. The front
    // line is read only if the check fails, when the list is not empty.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();

    // Closed, it loads nothing more; what it gave stays usable.
    bundle->Unload(true);
    EXPECT_EQ(bundle->LoadAsset("Notes"), nullptr);
    EXPECT_EQ(texture->width(), 4);
    // The untyped load passes through the typed one, which alone logs, so one call gives one line.
    EXPECT_EQ(errors.Count("is unloaded"), 1);
}

TEST_F(AssetBundleTest, OpensFromAPathAFileAddressAPackageAndBytes) {
    const std::string package = folder + "/app.apk";
    // The same bundle goes in twice, once stored and once deflated, to reach both ways of reading
    // an entry: in place from the package and inflated into memory.
    Testing::WriteTestZip(package, {{"assets/Stored.engine3d", bytes, true}, {"assets/Deflated.engine3d", bytes, false}});
    for (const std::string& where : {path, "file://" + path, "file:" + path, "jar:file://" + package + "!/assets/Stored.engine3d",
                                     "jar:file://" + package + "!/assets/Deflated.engine3d"}) {
        auto bundle = AssetBundle::LoadFromFile(where);
        ASSERT_NE(bundle, nullptr) << where;
        // The location is the address as given, with its prefix, not the path taken from it.
        EXPECT_EQ(bundle->location(), where);
        auto notes = bundle->LoadAsset<TextAsset>("Notes");
        ASSERT_NE(notes, nullptr) << where;
        EXPECT_EQ(notes->text(), "fly me to the moon");
        EXPECT_NE(bundle->LoadAsset<Texture2D>("Earth02"), nullptr) << where;
    }
    auto fromBytes = AssetBundle::LoadFromMemory(bytes);
    ASSERT_NE(fromBytes, nullptr);
    // A template needs its mesh and material, so this also shows that nested lookups work without
    // a file.
    EXPECT_NE(fromBytes->LoadAsset<ObjectTemplate>("Probe"), nullptr);

    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(folder + "/none.engine3d", &error), nullptr);
    EXPECT_EQ(error, "no such file");
    EXPECT_EQ(AssetBundle::LoadFromFile("jar:file://" + package + "!/assets/None.engine3d", &error), nullptr);
    EXPECT_NE(error.find("no entry assets/None.engine3d"), std::string::npos);
}

TEST_F(AssetBundleTest, RefusesWhatIsNoBundleOrIsCutShortWithTheReason) {
    // Every cut of the file is refused, each with a reason, and nothing is read past its end.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        // Lengths below 32 fail as too short for the header. From 32 on the header is whole, but
        // the index it describes ends past the data.
        ASSERT_EQ(AssetBundle::LoadFromMemory(bytes.substr(0, length), &error), nullptr) << length;
        ASSERT_FALSE(error.empty()) << length;
    }
    std::string error;
    AssetBundle::LoadFromMemory(bytes.substr(0, bytes.size() - 1), &error);
    // rfind with position 0 matches at the start alone, so 0 means that the error begins with this
    // text.
    EXPECT_EQ(error.rfind("cut short", 0), 0u) << error;
    // The same on disk.
    Testing::WriteFile(folder + "/cut.engine3d", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(AssetBundle::LoadFromFile(folder + "/cut.engine3d", &error), nullptr);
    EXPECT_EQ(error.rfind("cut short", 0), 0u) << error;

    // The header holds the index length at byte 24, and the index ends the file, so size minus
    // length gives where it starts. The patches below count from there.
    const uint64_t indexOffset = bytes.size() - [&] {
        uint64_t n = 0;
        for (int i = 7; i >= 0; --i) n = n << 8 | static_cast<uint8_t>(bytes[24 + static_cast<size_t>(i)]);
        return n;
    }();
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    // Eight signature bytes and 40 zeros make 48, more than the 32 of a header, so the size check
    // passes and the magic is what refuses it.
    cases.push_back({"a picture", "\x89PNG\r\n\x1a\n" + std::string(40, '\0'), "not an asset bundle"});
    cases.push_back({"nothing", "", "not an asset bundle (0 bytes)"});
    std::string b = bytes;
    PutLE(b, 8, 2, 4);
    cases.push_back({"a later version", b, "bundle version 2 is not read here"});
    cases.push_back({"bytes after the index", bytes + "xx", "damaged: 2 bytes after its index"});
    b = bytes;
    // A million entries would need at least 24,000,000 bytes of index; the count is refused before
    // the entries are read.
    PutLE(b, 12, 1000000, 4);
    cases.push_back({"too many assets", b, "damaged: its index cannot hold 1000000 assets"});
    b = bytes;
    // Offset plus index length would wrap to a small number here, so a check that added them would
    // let it through.
    PutLE(b, 16, UINT64_MAX - 4, 8);
    cases.push_back({"an index offset that overflows", b, "cut short"});
    b = bytes;
    // Byte 8 of an index entry is the offset of its data. Only 10 bytes remain before the index,
    // fewer than the picture takes.
    PutLE(b, static_cast<size_t>(indexOffset) + 8, indexOffset - 10, 8);  // the first asset runs into the index
    cases.push_back({"an asset over the index", b, "damaged: Earth02 lies outside the bundle's data"});
    b = bytes;
    // Byte 16 of the entry is its length; the largest 64-bit value shows that this check does not
    // wrap either.
    PutLE(b, static_cast<size_t>(indexOffset) + 16, UINT64_MAX, 8);
    cases.push_back({"an asset's length that overflows", b, "damaged: Earth02 lies outside the bundle's data"});
    b = bytes;
    // 9 lies above AudioClip, 6, the highest type known. A new type with this number would make
    // the case pass as valid.
    PutLE(b, static_cast<size_t>(indexOffset), 9, 1);
    cases.push_back({"an unknown type", b, "damaged: asset 0 of the index has an unknown type"});
    b = bytes;
    // The name length sits at byte 2 of the entry and takes two bytes, so 60000 fits the field but
    // not the rest of the index.
    PutLE(b, static_cast<size_t>(indexOffset) + 2, 60000, 2);
    cases.push_back({"a name longer than the index", b, "damaged: asset 0 of the index has no whole name"});
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, &why), nullptr) << c.what;
        // Only the start is compared, so a case may leave out the details that follow, such as
        // byte counts.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.what << ": " << why;
    }
    AssetBundleWriter twice;
    EXPECT_TRUE(twice.AddText("A", "1"));
    // The writer refuses the second text itself, so a bundle with such a pair has to be made by
    // patching, as the next test does.
    EXPECT_FALSE(twice.AddText("A", "2", &error));
    EXPECT_EQ(error, "a second text named A");
    EXPECT_TRUE(twice.Add("A", AssetType::Mesh, "{}"));  // another type may share the name
}

// Names are unique per type: a bundle whose index names a second text "A" is refused; a name
// shared by two types finds the first of them when no type is asked for.
TEST_F(AssetBundleTest, ASecondAssetOfANameAndTypeIsRefusedAndTypesMayShareAName) {
    AssetBundleWriter shared;
    // This one is loaded below, so it needs real mesh data, unlike the "{}" that is merely added
    // to a writer above.
    ASSERT_TRUE(shared.Add("A", AssetType::Mesh, MeshFile::ToJson(Primitives::Sphere(4, 2)).dump()));
    ASSERT_TRUE(shared.AddText("A", "text"));
    ASSERT_TRUE(shared.AddText("B", "other"));
    std::string error;
    std::string b = shared.ToBytes();
    auto bundle = AssetBundle::LoadFromMemory(b, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_NE(bundle->LoadAsset<Mesh>("A"), nullptr);
    EXPECT_EQ(bundle->entries()[0].type, AssetType::Mesh);
    EXPECT_NE(std::dynamic_pointer_cast<Mesh>(bundle->LoadAsset("A")), nullptr);  // the first in the index
    // Two loads of the text give one object, although a mesh of the same name has been loaded too.
    EXPECT_EQ(bundle->LoadAsset("A", AssetType::Text), bundle->LoadAsset("A", AssetType::Text));  // kept
    EXPECT_EQ(bundle->LoadAsset("B", AssetType::Mesh), nullptr);

    // The last name of the index, "B", renamed "A": a second text of that name.
    ASSERT_EQ(b.substr(b.size() - 1), "B");
    b.back() = 'A';
    EXPECT_EQ(AssetBundle::LoadFromMemory(b, &error), nullptr);
    EXPECT_EQ(error, "damaged: two texts named A");
}

// A bundle of 100,000 names (a 3 MB download) is written, opens, and finds each of its names.
TEST_F(AssetBundleTest, ABundleOfManyNamesOpensAndFindsThemAll) {
    // Large enough to show a search along the entries: finding each name that way would take about
    // 5,000,000,000 comparisons, against one hash lookup per name.
    constexpr int count = 100000;
    AssetBundleWriter many;
    for (int i = 0; i < count; ++i) ASSERT_TRUE(many.AddText("note-" + std::to_string(i), std::to_string(i)));
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(many.ToBytes(), &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->entries().size(), size_t(count));
    for (int i = 0; i < count; ++i) ASSERT_TRUE(bundle->Contains("note-" + std::to_string(i))) << i;
    // Names run from 0 to count - 1, so this is the first one not written.
    EXPECT_FALSE(bundle->Contains("note-" + std::to_string(count)));
    auto last = bundle->LoadAsset<TextAsset>("note-" + std::to_string(count - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), std::to_string(count - 1));
}

TEST_F(AssetBundleTest, ADamagedAssetIsRefusedWhenItIsRead) {
    std::string damaged = bytes;
    // The text lies uncompressed in the bundle, so it can be found and one letter changed without
    // moving any offset.
    const size_t at = damaged.find("fly me");
    ASSERT_NE(at, std::string::npos);
    damaged[at] = 'F';
    auto bundle = AssetBundle::LoadFromMemory(damaged);
    ASSERT_NE(bundle, nullptr);  // its index is whole
    EXPECT_EQ(bundle->LoadAsset("Notes"), nullptr);
    EXPECT_EQ(errors.Count("Notes is damaged (its CRC does not match)"), 1);
    // The CRC is per asset: damage to one leaves the others loadable.
    EXPECT_NE(bundle->LoadAsset("Earth02"), nullptr);

    // A file that changed under an open bundle is read short: refused, not read past.
    auto open = AssetBundle::LoadFromFile(path);
    ASSERT_NE(open, nullptr);
    // 40 bytes keep the header but end before the text's data. The bundle opened its file for the
    // index and does so again for the load, which then gets fewer bytes than the entry promises.
    std::filesystem::resize_file(path, 40);
    EXPECT_EQ(open->LoadAsset("Notes"), nullptr);
    EXPECT_EQ(errors.Count("is cut short (it changed since the bundle was opened)"), 1);
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteOnALaterFrame) {
    // The bundle is a temporary: after this statement the request holds the only reference to it.
    auto request = AssetBundle::LoadFromFile(path)->LoadAssetAsync("Probe", AssetType::Template, 1);
    auto missing = AssetBundle::LoadFromFile(path)->LoadAssetAsync("Moon02");
    EXPECT_FALSE(request->isDone());
    FrameLoop::Step(0.02);  // the request kept its bundle open meanwhile
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->As<ObjectTemplate>(), nullptr);
    ASSERT_TRUE(missing->isDone());
    // A name that the bundle lacks still completes the request, with a null asset, so a waiting
    // caller is not left hanging.
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(AssetBundleTest, TheBundleBuiltFromTheDataFolderNamesShadersOfTheProgram) {
    auto bundle = AssetBundle::LoadFromFile(std::string(ZANDREL_GENERATED_DATA_DIR) + "/PreloadShaders" + AssetBundle::Extension);
    ASSERT_NE(bundle, nullptr);
    auto list = bundle->LoadAsset<TextAsset>("PreloadShaders");
    ASSERT_NE(list, nullptr);
    std::istringstream lines(list->text());
    int count = 0;
    // Reads one shader name per line and skips blank ones, such as an empty line at the end.
    for (std::string name; std::getline(lines, name);) {
        if (name.empty()) continue;
        EXPECT_NE(Shader::Find(name), nullptr) << name;
        ++count;
    }
    // Without this an empty list would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}
