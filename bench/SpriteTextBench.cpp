// links: ui services framework engine
// Costs of the interface's sprites and texts: the full layout (wrap, link areas, colours) of a
// 2,000-character rich text with links in 400 pixels measured with FreeType (DejaVu Sans), once at
// its own size and once shrinking from 40 points down to 10 to fit a 300-pixel height; and a frame
// of 500 sprites after every one was recoloured, or resized.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/text/Font.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/text/HrefAnalyzer.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Utf16.h"

namespace {

using namespace Tarq::Interface;

InterfaceRoot& FreshInterface() {
    Engine::FrameLoop::Reset();
    Engine::Input::Reset();
    Engine::Screen::SetSize(1080, 1920);
    InterfaceRoot& root = InterfaceRoot::Create();
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    root.forcedScale = 1;
    return root;
}

// About 2,000 characters of words with a link in every sentence.
std::string RichText() {
    std::string s;
    int n = 0;
    while (s.size() < 2000) {
        s += "Satellite number " + std::to_string(n) + " rises in the north west and sets ";
        s += "<a href=\"pass/" + std::to_string(n) + "\">after ten minutes</a>; it is <b>bright</b>. ";
        ++n;
    }
    return s;
}

void BM_LayoutRichTextWithLinks(benchmark::State& state) {
    const bool shrinking = state.range(0) != 0;
    InterfaceRoot& root = FreshInterface();
    auto& node = Engine::GameObject::Create("text", &root.gameObject());
    SpriteText& text = node.AddComponent<SpriteText>();
    HrefAnalyzer& links = node.AddComponent<HrefAnalyzer>();
    links.normal = "Accent";
    text.forcedScale = 1;
    text.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
    text.DesignSize = {400, 300};
    text.font = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    text.SetRichText(true);
    text.multiline = true;
    text.HasVerticalLimit = shrinking;
    text._minCharacterSize = shrinking ? 10 : 0;
    const float size = shrinking ? 40 : 16;
    text.characterSize = text._realCharacterSize = size;
    Engine::FrameLoop::Step(1.0 / 60);
    const std::u16string source = ToUtf16(RichText());
    for (auto _ : state) {
        text._realCharacterSize = size;
        text.ProcessString2(source);
        benchmark::DoNotOptimize(text.displayString.data());
    }
    state.counters["size"] = text.RealCharacterSize();
    state.counters["buttons"] = static_cast<double>(links.hrefButtons.size());
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_LayoutRichTextWithLinks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame500Sprites(benchmark::State& state) {
    const bool resize = state.range(0) != 0;
    InterfaceRoot& root = FreshInterface();
    auto material = Engine::Resources::Load<Engine::Material>("Materials/Interface/ButtonNormal@1");
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 500; ++i) {
        auto& node = Engine::GameObject::Create("sprite", &root.gameObject());
        Sprite& s = node.AddComponent<Sprite>();
        s.forcedScale = 1;
        s.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
        s.BorderMin = {static_cast<float>(i % 25) * 40, static_cast<float>(i / 25) * 40};
        s.DesignSize = {32, 16};
        s.uv_width = 64;
        s.uv_height = 32;
        s.SetMaterial(material, true);
        sprites.push_back(&s);
    }
    Engine::FrameLoop::Step(1.0 / 60);
    int k = 0;
    for (auto _ : state) {
        ++k;
        for (Sprite* s : sprites) {
            if (resize)
                s->DesignSize = {32.0f + static_cast<float>(k % 2), 16};
            else
                s->color = Engine::Color(1, static_cast<float>(k % 2), 1, 1);
        }
        Engine::FrameLoop::Step(1.0 / 60);
    }
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_Frame500Sprites)->ArgName("resize")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
