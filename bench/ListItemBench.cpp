// links: ui services framework engine
// Scrolling a list of 10,000 standard rows (title, comment and a left icon, texts measured and
// drawn with FreeType through DejaVu Sans) frame by frame through the offscreen renderer, the
// rows that leave the band handed back to the list's source and reused for the rows that enter.
// Fixed height (60 points) and floating height (each row as high as its wrapped texts, measured
// once when the list's model is built).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/text/Font.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/ListControl.h"
#include "ui/core/ListItem.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace {

using namespace Tarq::Interface;

// ItemCount reports this number and Measure fills as many heights, so each index the list asks
// about has its entry.
constexpr int Rows = 10000;

std::string TitleOf(int i) { return "Satellite " + std::to_string(i); }
// Each third row gets the long sentence, so floating rows can differ in height. The last digit of
// i completes the minutes: row 9 reads 21:49, row 12 reads 21:42.
std::string CommentOf(int i) {
    return i % 3 == 0 ? "Rises in the north west at 21:4" + std::to_string(i % 10) + " and sets in the south east"
                      : "Next pass tomorrow";
}

class RowList : public ListControl {
public:
    // Set this before the list is first active. MakeRow copies it into each row it builds, and the
    // heights are measured once and kept, so a later change would leave old rows and heights
    // behind.
    bool floating = false;
    std::shared_ptr<SpriteFontDefinition> font = SpriteFontDefinition::Of(Engine::Font::DejaVuSans());
    std::shared_ptr<Engine::Material> icon =
        Engine::Resources::Load<Engine::Material>("Materials/Interface/ButtonNormal@1");
    // Rows out of use, taken from the back, so the row that left last is the first to return. They
    // stay children of the list's node.
    std::vector<ListItem*> spare;
    // Empty means not measured yet; GetItemSpace fills it at the first question in floating mode.
    std::vector<float> heights;
    // Counts the rows really built, the measuring row included, and numbers their nodes.
    int made = 0;

    int ItemCount(int) override { return Rows; }
    float GetItemSpace(int, int index) override {
        if (!floating) return 60;
        if (heights.empty()) Measure();
        return heights[static_cast<size_t>(index)];
    }
    // A reused row still carries its former texts, so Fill runs on old and new rows alike. The
    // icon is the same for all rows and needs no change.
    Control* CreateItem(int, int index) override {
        ListItem* row = nullptr;
        if (!spare.empty()) {
            row = spare.back();
            spare.pop_back();
        } else {
            row = &MakeRow();
        }
        Fill(*row, index);
        return row;
    }
    // Returns false because the row must live on: its pointer now waits in spare for CreateItem.
    // The cast holds since CreateItem gives out nothing but ListItem rows.
    bool WillItemDestroy(Control* cell, int, int) override {
        spare.push_back(static_cast<ListItem*>(cell));
        return false;
    }

private:
    void Fill(ListItem& row, int index) {
        row.SetTitle(TitleOf(index));
        row.SetComment(CommentOf(index));
        // A floating row keeps the height its texts give it; forcing 60 here would make every
        // measured height the same.
        if (!floating) row.UpdateHeight(60);
    }
    SpriteText& Text(Control& parent, const char* name, float size) {
        auto& o = Engine::GameObject::Create(name, &parent.gameObject());
        SpriteText& t = o.AddComponent<SpriteText>();
        t.font = font;
        t.characterSize = t._realCharacterSize = size;
        t.SetText("");
        return t;
    }
    ListItem& MakeRow() {
        ++made;
        auto& node = Engine::GameObject::Create("row " + std::to_string(made), &gameObject());
        // The node stays inactive until the cell, texts, spacing and icon are in place, so the row
        // is never active half built.
        node.SetActive(false);
        ListItem& row = node.AddComponent<ListItem>();
        auto& cell = Engine::GameObject::Create("cell", &node).AddComponent<Control>();
        cell.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row._cellContainer = &cell;
        row._title = &Text(cell, "title", 18);
        row._comment = &Text(cell, "comment", 14);
        auto& iconNode = Engine::GameObject::Create("icon", &cell.gameObject());
        Sprite& sprite = iconNode.AddComponent<Sprite>();
        sprite.DesignSize = {32, 32};
        sprite.uv_width = 64;
        sprite.uv_height = 32;
        sprite.SetMaterial(icon, true);
        row._defaultBorder = 15;
        row._leftControlSpace = 10;
        row._spaceBeforeTitle = 8;
        row._spaceAfterTitle = 2;
        row._spaceAfterComment = 8;
        row._floatingItemHeight = floating;
        row.SetLeft(&sprite);
        node.SetActive(true);
        return row;
    }
    // Each row's height from a measuring row laid out with its texts.
    void Measure() {
        ListItem& probe = MakeRow();
        heights.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            Fill(probe, i);
            // Read straight after Fill, since the next pass overwrites the same row's texts.
            heights.push_back(probe.GetHeight());
        }
        // The measuring row is an ordinary one, so it joins the spares and is the first that
        // CreateItem hands out.
        spare.push_back(&probe);
        probe.gameObject().SetActive(false);
    }
};

void BM_ScrollListOfRows(benchmark::State& state) {
    const bool floating = state.range(0) != 0;
    Engine::FrameLoop::Reset();
    Engine::Input::Reset();
    Engine::Screen::SetSize(1080, 1920);
    // Without a graphics device the scroll still runs, only undrawn; the "drawn" counter tells the
    // two kinds of result apart.
    const bool drawing = Engine::GraphicsDevice::Available();
    if (drawing) Engine::RenderPipeline::Install();
    InterfaceRoot& root = InterfaceRoot::Create();
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto& node = Engine::GameObject::Create("list", &root.gameObject());
    node.SetActive(false);
    RowList& list = node.AddComponent<RowList>();
    list.floating = floating;
    list.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    node.SetActive(true);
    // The first frame runs before the loop, which keeps the list's initial setup out of the
    // timing.
    Engine::FrameLoop::Step(1.0 / 60);
    float position = 0;
    for (auto _ : state) {
        // With 60-point rows, 60 / 23 is about 2.6, so a row enters every two or three frames.
        position += 23;  // a brisk scroll: a new row every few frames
        list.ScrollToPos(position, false, false);
        Engine::FrameLoop::Step(1.0 / 60);
    }
    // Counters are taken before Reset clears the scene that holds the list.
    state.counters["rows made"] = list.made;
    state.counters["shown"] = static_cast<double>(list.VisibleItems().size());
    state.counters["drawn"] = drawing ? 1 : 0;
    if (drawing) Engine::RenderPipeline::Uninstall();
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_ScrollListOfRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
