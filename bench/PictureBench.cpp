// links: content ui resources framework engine
// The news picture's blurred copy: a 1024 x 512 picture downsampled by 6 and blurred in two
// iterations of the blur shader's two passes, as on every picture change of the detail page.
#include <benchmark/benchmark.h>

#include "content/media/BlurredSequentialView.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"

namespace {

void BM_BlurOf1024x512Picture(benchmark::State& state) {
    if (!Engine::GraphicsDevice::Available()) {
        state.SkipWithError("no graphics device");
        return;
    }
    auto picture = std::make_shared<Engine::Texture2D>(1024, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x) picture->SetPixel(x, y, Engine::Color(x / 1024.0f, y / 512.0f, 0.5f, 1));
    picture->Apply();
    auto& view = Engine::GameObject::Create("view").AddComponent<Tarq::Interface::NewsFeed::BlurredSequentialView>();
    for (auto _ : state) {
        auto copy = view.UpdateBlur(picture.get());
        // Read back one pixel so that the GPU work is part of the measure.
        benchmark::DoNotOptimize(copy->GetPixel(85, 42));
    }
}
BENCHMARK(BM_BlurOf1024x512Picture)->Unit(benchmark::kMillisecond);

}  // namespace
