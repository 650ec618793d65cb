// links: menus ui services framework engine
// One frame of a menu list of 200 rows (switches, sliders, links and plain rows in ten sections):
// every item's per-frame refresh from the controller and the list's layout with its model built
// anew (every row's space asked of the controller's visibility and the item), through the
// offscreen frame loop. Texts are measured with fixed advances.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/text/TextMeasurer.h"
#include "menus/menu/NewMenuList.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/Switcher.h"

namespace {

using namespace Tarq::Interface;
using namespace Tarq::Interface::Menu;

// Supplies what the rows of the JSON menus refer to by key: "Sounds" for switches, "Volume" for
// sliders and "Open" for plain rows. A key renamed here must be renamed in the menus too.
class BenchController : public MenuControllerBase {
public:
    // Called from this constructor because a virtual call made in the base constructor would not
    // reach the override below. The member initializers have already run, so sounds and volume
    // hold their values.
    BenchController() { InitParameters(); }
    float DefaultItemHeight() override { return 44; }
    float DefaultSectionHeaderHeight() override { return 0; }
    bool UseDefaultRootTitleBar() override { return true; }
    std::string GetMenuSectionHeaderPath() override { return "Menu/SectionHeader"; }
    bool sounds = true;
    float volume = 0.5f;

protected:
    void InitParameters() override {
        // A getter and setter pair. Both capture this, so the controller must stay in place for as
        // long as a list uses it.
        BoolParameters["Sounds"] = {[this] { return sounds; }, [this](bool v) { sounds = v; }};
        FloatParameters["Volume"] = {[this] { return volume; }, [this](float v) { volume = v; }};
        MenuActions["Open"] = [](const MenuString&) {};
    }
    void SaveStates() override {}
};

class BenchBuilder : public IMenuBuilder {
public:
    // Builds a row in code instead of loading one: the path only decides which control goes on the
    // right, and a path with neither word gives a plain row. The scene node owns the row, so the
    // caller gets a plain pointer.
    Control* CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) override {
        auto& node = Engine::GameObject::Create("row", parent);
        // Inactive until all parts are attached, so the row first becomes active complete.
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        ListItem& row = node.AddComponent<ListItem>();
        row.forcedScale = 1;
        row.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row.DesignSize = {300, 44};
        row._cellContainer = &Part<Control>(row, "cell");
        row._cellContainer->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row._title = &Part<SpriteText>(*row._cellContainer, "title");
        row._title->font = font;
        row._comment = &Part<SpriteText>(*row._cellContainer, "comment");
        row._comment->font = font;
        if (fullPath.find("Switcher") != std::string::npos) row.SetRight(&Part<Switcher>(row, "switch"));
        if (fullPath.find("Volume") != std::string::npos) row.SetRight(&Part<Slider>(row, "slider"));
        row.SetMouseControl(isEnabled);
        node.SetActive(true);
        return &row;
    }

private:
    template <typename T>
    T& Part(Control& parent, const std::string& name) {
        // Each part sits on its own child node and takes the same forced scale as the row, the
        // list and the root.
        auto& o = Engine::GameObject::Create(name, &parent.gameObject());
        T& c = o.AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
    // Shared by the texts of all rows from this builder; with a fixed measurer the layout does not
    // depend on a font file.
    std::shared_ptr<SpriteFontDefinition> font =
        SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(10, 20));
};

nlohmann::json MenuOf200Rows() {
    nlohmann::json sections = nlohmann::json::array();
    for (int s = 0; s < 10; ++s) {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 20; ++i) {
            // Numbers run through all sections without repeating: section 3, item 7 gives 3 * 20 +
            // 7 = 67, and as 7 % 4 is 3 it is the plain row "ROW67".
            const std::string n = std::to_string(s * 20 + i);
            // Twenty items cycle through four kinds, so a section has five of each and the menu
            // fifty.
            switch (i % 4) {
                case 0: items.push_back({{"type", "switcher"}, {"text", "SWITCH" + n}, {"name", "Sounds"}}); break;
                case 1: items.push_back({{"type", "slider"}, {"name", "Volume"}}); break;
                case 2: items.push_back({{"type", "link"}, {"beforeLink", "Read"}, {"link", "more"}, {"url", "u"}}); break;
                default: items.push_back({{"type", "item"}, {"text", "ROW" + n}, {"action", "Open"}}); break;
            }
        }
        sections.push_back({{"name", "SECTION" + std::to_string(s)}, {"items", items}});
    }
    return sections;
}

void BM_MenuListFrame(benchmark::State& state) {
    Engine::FrameLoop::Reset();
    Engine::Screen::SetSize(360, 640);
    InterfaceRoot& root = InterfaceRoot::Create();
    root.forcedScale = 1;
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    BenchController controller;
    BenchBuilder builder;
    auto& node = Engine::GameObject::Create("list", &root.gameObject());
    NewMenuList& list = node.AddComponent<NewMenuList>();
    list.forcedScale = 1;
    list.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list.Init("MENU", MenuOf200Rows(), &controller, &builder);
    // Lays out the first frame before timing starts, so the loop measures only repeated refreshes.
    Engine::FrameLoop::Step(1.0 / 60);
    for (auto _ : state) {
        // Drops the list's content model so that the next step builds it anew; without this call
        // the loop would time a frame that keeps its model.
        list.SimpleResetContent();
        Engine::FrameLoop::Step(1.0 / 60);
    }
    state.counters["shown"] = static_cast<double>(list.VisibleItems().size());
    // Clears the scene while controller and builder still exist, because the list was given plain
    // pointers to both.
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_MenuListFrame)->Unit(benchmark::kMicrosecond);

// A described list of n plain rows in one section, read, built and laid out to its first frame;
// then (timed apart) the scene with the list destroyed.
nlohmann::json MenuOfRows(int64_t n) {
    nlohmann::json items = nlohmann::json::array();
    for (int64_t i = 0; i < n; ++i) items.push_back({{"type", "item"}, {"text", "ROW" + std::to_string(i)}, {"action", "Open"}});
    // The explicit array keeps the outer level a list, here with a single section object, the same
    // shape that MenuOf200Rows returns.
    return nlohmann::json::array({{{"name", "SECTION"}, {"items", items}}});
}

// Both modes run the same steps and differ only in where the clock stops. Opening pauses it around
// the final Reset; destruction pauses it from the start of the iteration up to that Reset. Either
// way the clock is running again when the iteration ends, as the next PauseTiming needs.
void BM_MenuListOpen(benchmark::State& state) {
    // Built once outside the loop, so making the JSON is not part of the opening time.
    const nlohmann::json sections = MenuOfRows(state.range(0));
    const bool destroy = state.range(1) != 0;
    for (auto _ : state) {
        if (destroy) state.PauseTiming();
        Engine::FrameLoop::Reset();
        Engine::Screen::SetSize(360, 640);
        InterfaceRoot& root = InterfaceRoot::Create();
        root.forcedScale = 1;
        root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        BenchController controller;
        BenchBuilder builder;
        auto& node = Engine::GameObject::Create("list", &root.gameObject());
        NewMenuList& list = node.AddComponent<NewMenuList>();
        list.forcedScale = 1;
        list.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list.Init("MENU", sections, &controller, &builder);
        Engine::FrameLoop::Step(1.0 / 60);
        benchmark::DoNotOptimize(list.VisibleItems().size());
        if (destroy) state.ResumeTiming();
        else state.PauseTiming();
        // Must come before the end of the iteration, where the controller and builder that the
        // list points to go out of scope.
        Engine::FrameLoop::Reset();
        if (!destroy) state.ResumeTiming();
    }
    // Gives Complexity() the row count to fit the times against.
    state.SetComplexityN(state.range(0));
}
// Second argument: 0 times the opening, 1 the destruction.
BENCHMARK(BM_MenuListOpen)->ArgsProduct({{1000, 10000, 100000}, {0}})->Complexity()->Unit(benchmark::kMillisecond);
// Registered apart from the opening so that each gets its own complexity fit; one registration
// with both modes would mix their times in a single curve.
BENCHMARK(BM_MenuListOpen)->ArgsProduct({{1000, 10000, 100000}, {1}})->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
