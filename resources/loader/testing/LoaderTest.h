#pragma once
// Tests only: a fresh loader world per test (the main loader, the cache, the bundle, packaged
// resources and texture managers), scratch folders for the packaged resources, the packaged data
// folder and the persistent folder, and helpers that write real resources into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/assets/MeshFile.h"
#include "framework/TestSupport.h"
#include "resources/loader/AssetBundleLoader.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/textures/TextureManager.h"
#include "resources/textures/testing/SolidImage.h"
#include "resources/textures/tools/TextureFileWriter.h"

namespace Tarq::Testing {

class LoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        root = ScratchFolder(std::string("loader-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        resources = root + "/Resources";
        packaged = root + "/packaged";
        persistent = Engine::Application::persistentDataPath();
        std::filesystem::create_directories(resources);
        std::filesystem::create_directories(packaged);
        std::filesystem::create_directories(persistent);
        Engine::Application::SetStreamingAssetsPath(packaged);
        ResetLoaders();
    }
    void TearDown() override {
        ResetLoaders();
        // Releases still posted belong to the world just reset.
        Dispatcher::ClearQueueForTesting();
        Engine::Resources::SetFolder("");
        EngineTest::TearDown();
    }
    void ResetLoaders() {
        TextureManager::ResetForTesting();
        LodResourceCache::ResetForTesting();
        AssetBundleLoader::ResetForTesting();
        EngineResourcesLoader::ResetForTesting();
        LodResourceLoader::ResetMainLoaderForTesting();
        // Forgets what was loaded; moves the folder for the rest of the test.
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetFolder(resources);
    }

    LodResourceLoader& loader() { return LodResourceLoader::MainLoader(); }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A mesh file in the packaged resources folder ("Planets/Earth02" and a quad of `size`).
    void ResourceMesh(const std::string& path, float size = 1) {
        Engine::Mesh quad = Engine::Primitives::Quad();
        auto vertices = quad.vertices.get();
        for (auto& v : vertices) v = v * size;
        quad.vertices = vertices;
        WriteFile(resources + "/" + path + ".mesh", Engine::MeshFile::ToJson(quad).dump());
    }
    // A bundle holding one mesh named after the file.
    static void BundleMesh(const std::string& bundlePath, float size = 1) {
        Engine::Mesh quad = Engine::Primitives::Quad();
        auto vertices = quad.vertices.get();
        for (auto& v : vertices) v = v * size;
        quad.vertices = vertices;
        Engine::AssetBundleWriter writer;
        writer.AddMesh(LodResourceLoaderHelper::GetFileNameWithoutExtension(bundlePath), quad);
        std::filesystem::create_directories(std::filesystem::path(bundlePath).parent_path());
        ASSERT_TRUE(writer.WriteTo(bundlePath));
    }
    static std::string BundleBytesWithTemplate(const std::string& assetName, const std::string& templateJson) {
        Engine::AssetBundleWriter writer;
        writer.Add(assetName, Engine::AssetType::Template, templateJson);
        return writer.ToBytes();
    }
    // A square DDS texture file of one colour at `path` + ".dds".
    static void TextureFile(const std::string& pathWithoutExtension, int size, uint8_t r, uint8_t g, uint8_t b) {
        WriteFile(pathWithoutExtension + ".dds",
                  TextureFiles::WriteDds(TextureFiles::MipChain(TextureFiles::Testing::SolidImage(size, r, g, b)),
                                         TextureFiles::DxtKind::DXT1));
    }

    // A PNG of one colour, `size` pixels square.
    static void WritePng(const std::string& path, int size, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
        }
        auto png = Engine::ImageConversion::EncodePng(size, size, 4, pixels);
        WriteFile(path, std::string(png.begin(), png.end()));
    }

    // A shader of that name with these properties ("Texture _MainTex white", ...), which draws
    // its _MainTex.
    static bool RegisterShader(const std::string& name, const std::vector<std::string>& properties) {
        std::string source = "Shader \"" + name + "\"\n";
        for (const auto& p : properties) source += "Property " + p + "\n";
        source += R"(Pass
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * z_Vertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { z_FragColor = texture(_MainTex, vec2(0.5)); }
#endif
ENDGLSL
)";
        return Engine::Shader::RegisterSource(source, "test");
    }

    // Waits for the callback of a load that was not complete on return.
    template <typename Work, typename Result>
    bool Await(const Work& work, const Result& delivered) {
        return FramesUntil([&] { return work->IsCompleted() && delivered.called; });
    }

    // The reference counters' complaints logged so far (a release made twice, or never), one a line.
    std::string CountingErrors() const {
        std::string found;
        for (const auto& e : log.errors)
            if (e.find("RefCount") != std::string::npos || e.find("ref count") != std::string::npos) found += e + "\n";
        return found;
    }

    std::string root, resources, packaged, persistent;
};

// What a callback heard.
template <typename T>
struct Heard {
    bool called = false;
    int calls = 0;
    std::shared_ptr<T> value;
    std::function<void(std::shared_ptr<T>)> Callback() {
        return [this](std::shared_ptr<T> v) {
            called = true;
            ++calls;
            value = std::move(v);
        };
    }
};

}  // namespace Tarq::Testing
