// links: content resources services framework engine
// The media texture loader: 100 files of the disk cache decoded through the loader (request to
// texture, frames and the decoding pool included), and 10,000 answers of the texture cache for a
// texture it holds (request and give-back, nothing decoded).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/media/CacheMediaDataProvider.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "framework/Dispatcher.h"
#include "resources/textures/TextureLoaderComponent.h"

namespace {

using namespace Tarq::Service::Media;

// The process id keeps parallel runs apart, and removing the folder first means that each call
// starts with an empty one, even when the benchmark function is entered again.
std::string Scratch() {
    auto dir = std::filesystem::temp_directory_path() / ("zandrel-media-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void CachedFilesDecodedThroughTheLoader(benchmark::State& state) {
    const std::string root = Scratch();
    Engine::Application::SetTemporaryCachePath(root);
    Tarq::Dispatcher::Instance()->Ensure();
    Tarq::TextureLoaderComponent::Install();
    MediaDataProvider provider;
    // 64 * 64 * 4 = 16,384 bytes of one value: a flat picture, so the PNG is small and the same
    // bytes serve all 100 files.
    std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    const auto png = Engine::ImageConversion::EncodePng(64, 64, 4, rgba);
    std::vector<MediaFile> files;
    for (int i = 0; i < 100; ++i) {
        MediaFile file("f" + std::to_string(i) + ".png", "\"e\"", 64, 64, static_cast<int32_t>(png.size()), "image/png");
        file.Id = "bench";
        // The first file becomes "bench_f0.png", with its tag beside it in "bench_f0.png.etag".
        const std::string path = provider.DataFolderPath() + "/" + file.Id + "_" + file.FileName;
        // The unnamed stream closes at the end of the statement, so the file is fully written
        // before a request can read it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        // The same quoted tag as in the MediaFile above, so the stored copy matches the version
        // asked for.
        std::ofstream(path + ".etag") << "\"e\"";
        files.push_back(file);
    }
    for (auto _ : state) {
        int delivered = 0;
        // The callback holds a reference to this iteration's counter, which stays valid because
        // the loop below waits for all 100 deliveries. A null texture is not counted.
        auto args = std::make_shared<LoadingArgs>([&](const MediaFile&, TexturePtr t) { delivered += t != nullptr; });
        for (auto& file : files) provider.LoadTexture(file, "unused/", true, args);
        while (delivered < 100) {
            Engine::FrameLoop::Step(0.016);
            // Waiting for the pool after each frame lets the decoding finish before the next frame
            // collects it; otherwise the loop would spin through empty frames and time those too.
            Engine::ThreadPool::Shared().WaitIdle();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
    std::filesystem::remove_all(root);
}
BENCHMARK(CachedFilesDecodedThroughTheLoader)->Unit(benchmark::kMillisecond);

// Answers every request at once with a new texture.
class InstantLoader : public IMediaDataProvider {
public:
    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return ""; }
    int SimultaneousLoadsCount() const override { return 10; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& media, const std::string&, bool, LoadingArgsPtr args) override {
        // Completion runs before LoadTexture returns, so a caller has its texture without stepping
        // a frame.
        args->Completion(media, std::make_shared<Engine::Texture2D>(1, 1));
    }
    void Unload(TexturePtr) override {}
    bool CanFastLoad(const MediaFile&, const std::string&) override { return false; }
};

void TenThousandCacheHits(benchmark::State& state) {
    CacheMediaDataProvider cache(std::make_unique<InstantLoader>());
    const MediaFile file("hit.png", "\"e\"", 1, 1, 1, "image/png");
    TexturePtr held;
    // This request is not given back, so the texture stays in use throughout the loop, where each
    // request is paired with one Unload.
    cache.LoadTexture(file, "https://cdn.example/media/", std::make_shared<LoadingArgs>([&](const MediaFile&, TexturePtr t) { held = t; }));
    // One set of arguments serves all requests, which keeps its allocation out of the measured
    // time.
    auto args = std::make_shared<LoadingArgs>([](const MediaFile&, TexturePtr t) { benchmark::DoNotOptimize(t.get()); });
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            cache.LoadTexture(file, "https://cdn.example/media/", args);
            cache.Unload(held);
        }
    }
    // Counts one item for each request and give-back pair, so the reported rate is pairs per
    // second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(TenThousandCacheHits)->Unit(benchmark::kMillisecond);

}  // namespace
