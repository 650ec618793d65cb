/*
 * Runs the resource loader against real files in a scratch folder: loading and sharing, refused
 * paths, unloading, and queued loads. The fixture points Resources at the folder and writes a
 * small set of assets that name each other, template to mesh and material, material to texture.
 * The loader's state outlives a test, so TearDown clears it. Logged errors are collected
 * throughout, because several tests check that something was said once or not at all.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/testing/AssetFixtures.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Encodes a picture of one colour with four channels; 8 x 4 gives 32 pixels, 128 bytes before
// encoding.
std::string Png(int width, int height, Color32 colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    auto png = ImageConversion::EncodePng(width, height, 4, rgba);
    return std::string(png.begin(), png.end());
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        folder = Testing::Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files may be written after this call, since the folder is read when an asset is loaded.
        // A folder that is not empty also keeps the build's generated resources out of the search.
        Resources::SetFolder(folder);
        Testing::WriteFile(folder + "/Textures/Gradient.png", Png(8, 4, Color32(255, 128, 0, 255)));
        // "_Shine" is there to be unknown to the shader and cause one error. The colour has three
        // numbers, and the first test expects alpha to become 1.
        Testing::WriteFile(folder + "/Materials/Glow.material", R"({
          "shader": "Unlit/Texture", "renderQueue": "Transparent+1", "keywords": ["GLOW"],
          "properties": {"_Color": [1, 0.5, 0.25], "_MainTex": {"texture": "Textures/Gradient", "offset": [0.5, 0], "scale": [2, 1]},
                         "_Shine": 3}
        })");
        Testing::WriteFile(folder + "/Meshes/Tri.mesh", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]})");
        Testing::WriteFile(folder + "/Prefabs/Trajectory.template", R"({
          "components": [{"component": "MeshFilter", "mesh": "Meshes/Tri"}, {"component": "MeshRenderer", "material": "Materials/Glow"}]
        })");
        Testing::WriteFile(folder + "/Texts/Hello.txt", "hello");
        // The same path for two types: typed loads tell them apart, untyped ones take the template.
        Testing::WriteFile(folder + "/Both/Earth.png", Png(2, 2, Color32(0, 0, 255, 255)));
        Testing::WriteFile(folder + "/Both/Earth.template", "{}");
    }
    void TearDown() override {
        // Drops the loaded assets and the scratch folder's path, so the next test cannot be
        // answered from this one's files.
        Resources::SetFolder("");
        Resources::ResetForTesting();
        FrameLoop::Reset();
    }
    std::string folder;
    // Built with the fixture, before SetUp runs, so errors logged during set-up count too.
    Testing::ErrorLines errors;
};

}  // namespace

TEST_F(ResourcesTest, LoadsEachTypeByItsPathOnceAndGivesTheSameObject) {
    auto texture = Resources::Load<Texture2D>("Textures/Gradient");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->name, "Textures/Gradient");
    EXPECT_EQ(Color32::From(texture->GetPixel(3, 2)).g, 128);
    EXPECT_GT(texture->mipmapCount(), 1);
    // Typed and untyped loads both end at the key "Textures/Gradient.png", hence one object.
    EXPECT_EQ(Resources::Load("Textures/Gradient"), texture);

    auto material = Resources::Load<Material>("Materials/Glow");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->name, "Unlit/Texture");
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(material->mainTexture(), texture.get());  // from the same folder, shared
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(2, 1));
    EXPECT_EQ(material->renderQueue(), 3001);
    EXPECT_TRUE(material->IsKeywordEnabled("GLOW"));
    // The shader declares no "_Shine": said once, when the material loaded.
    EXPECT_EQ(errors.Count("Material Materials/Glow: shader Unlit/Texture has no property _Shine; left out"), 1);

    auto t = Resources::Load<ObjectTemplate>("Prefabs/Trajectory");
    ASSERT_NE(t, nullptr);
    GameObject* trajectory = t->Instantiate();
    ASSERT_NE(trajectory, nullptr);
    // The instance is named by the last item of the path, while the texture above keeps its whole
    // path as its name.
    EXPECT_EQ(trajectory->name(), "Trajectory");
    EXPECT_EQ(trajectory->GetComponent<MeshFilter>()->sharedMesh(), Resources::Load<Mesh>("Meshes/Tri").get());
    EXPECT_EQ(trajectory->GetComponent<MeshRenderer>()->sharedMaterial(), material.get());

    auto text = Resources::Load<TextAsset>("Texts/Hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");

    // The texture is loaded first on purpose: the untyped load still takes the template, because
    // the order of types decides and not what is already in the map.
    EXPECT_NE(Resources::Load<Texture2D>("Both/Earth"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ObjectTemplate>(Resources::Load("Both/Earth")), nullptr);
    EXPECT_EQ(Resources::Load<Mesh>("Textures/Gradient"), nullptr);  // no mesh of that path
    // The one line is the "_Shine" error, so the mesh load that found nothing just above was
    // silent.
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(ResourcesTest, MissingPathsGiveNoneAndPathsOutsideTheFolderAreRefused) {
    EXPECT_EQ(Resources::Load("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(errors.lines.empty());  // the callers say what they missed
    // The file really exists beside the scratch folder, so a null for "../Secret" comes from the
    // refusal and not from a missing file.
    Testing::WriteFile(folder + "/../Secret.txt", "outside");
    // One path for each reason: a leading "..", an absolute path, ".." in the middle, an empty
    // item and an empty path. "Textures//Gradient" would otherwise reach a file the fixture wrote.
    for (const char* path : {"../Secret", "/etc/passwd", "Textures/../../Secret", "Textures//Gradient", ""})
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
    EXPECT_EQ(errors.Count("is not a path inside the packaged resources"), 5);
    // The extension makes it a texture, and the decoder then rejects the bytes. Unlike a missing
    // file, this is logged.
    Testing::WriteFile(folder + "/Broken.png", "not a picture");
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_EQ(errors.Count("Broken.png is not a texture"), 1);
}

TEST_F(ResourcesTest, UnloadForgetsAnAssetButNeverATemplate) {
    // Holding the first texture keeps it alive, so the second load cannot be given the same
    // address and the comparison below means a new object.
    auto first = Resources::Load<Texture2D>("Textures/Gradient");
    Resources::UnloadAsset(first.get());
    EXPECT_FALSE(Resources::IsLoaded("Textures/Gradient"));
    EXPECT_EQ(first->width(), 8);  // still valid for whoever holds it
    auto second = Resources::Load<Texture2D>("Textures/Gradient");
    EXPECT_NE(second, first);  // read again

    auto t = Resources::Load<ObjectTemplate>("Prefabs/Trajectory");
    Resources::UnloadAsset(t.get());
    EXPECT_TRUE(Resources::IsLoaded("Prefabs/Trajectory"));
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/Trajectory"), t);
    EXPECT_EQ(errors.Count("templates are not unloaded one by one"), 1);

    // Counted here, after the errors of the template part, so the comparison at the end covers
    // just what follows.
    const size_t logged = errors.lines.size();
    Material stranger("Unlit/Color");
    Resources::UnloadAsset(&stranger);  // not from here: nothing happens, nothing is said
    Resources::UnloadAsset(nullptr);
    EXPECT_EQ(errors.lines.size(), logged);
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteOnTheNextFrameByPriority) {
    // Queued first but with the lower priority; the material request after it has priority 1 and
    // is due before it.
    auto low = Resources::LoadAsync("Textures/Gradient", AssetType::Texture, 0);
    auto high = Resources::LoadAsync("Materials/Glow", std::nullopt, 1);
    // A request for a missing path completes like the others, with a null asset, so a caller
    // waiting on isDone does not wait forever.
    auto none = Resources::LoadAsync("Prefabs/Nothing");
    EXPECT_FALSE(low->isDone());
    EXPECT_FALSE(Resources::IsLoaded("Textures/Gradient"));  // nothing ran inside the call
    // One step is enough for all three requests, whatever their priority.
    FrameLoop::Step(0.02);
    ASSERT_TRUE(low->isDone());
    ASSERT_TRUE(high->isDone());
    ASSERT_TRUE(none->isDone());
    EXPECT_EQ(none->asset(), nullptr);
    ASSERT_NE(high->As<Material>(), nullptr);
    // The material, loaded first, brought its texture: the lower request found it loaded.
    EXPECT_EQ(high->As<Material>()->mainTexture(), low->As<Texture2D>().get());
    EXPECT_EQ(low->progress(), 1.0f);
}
