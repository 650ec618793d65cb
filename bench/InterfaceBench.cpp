// links: ui services framework engine
// Costs of the interface's frame: one frame of touch dispatch and layout for a tree of 1,000
// controls (a finger pressing, dragging and lifting across it), and scrolling a list of 10,000
// rows with the finger (drag strokes and the glide after each release), cells made and dropped
// as they pass.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/ListControl.h"

namespace {

using Tarq::Interface::Control;
using Tarq::Interface::InterfaceRoot;
using Tarq::Interface::ListControl;

constexpr double FrameTime = 1.0 / 60;

InterfaceRoot& FreshInterface() {
    Engine::FrameLoop::Reset();
    Engine::Input::Reset();
    Engine::Screen::SetSize(1080, 1920);
    InterfaceRoot& root = InterfaceRoot::Create();
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    root.forcedScale = 2;
    return root;
}

// One frame with the finger at y (screen pixels) in the phase.
void FingerFrame(float x, float y, Engine::TouchPhase phase) {
    Engine::Touch t;
    t.position = {x, y};
    t.phase = phase;
    t.deltaTime = static_cast<float>(FrameTime);
    Engine::InputFrame f;
    f.touches = {t};
    Engine::Input::Apply(f);
    Engine::FrameLoop::Step(FrameTime);
}

Control& Add(Control& parent, const std::string& name) {
    Control& c = Engine::GameObject::Create(name, &parent.gameObject()).AddComponent<Control>();
    c.forcedScale = 2;
    c.SetMouseControl(true);
    return c;
}

void BM_DispatchAndLayout1000Controls(benchmark::State& state) {
    InterfaceRoot& root = FreshInterface();
    // 10 columns of 10 rows of 10 cells: 1,110 controls, 1,000 of them leaves.
    for (int c = 0; c < 10; ++c) {
        Control& column = Add(root, "column");
        column.Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        column.DesignSize = {54, 0};
        column.BorderMin = {54.0f * c, 0};
        for (int r = 0; r < 10; ++r) {
            Control& row = Add(column, "row");
            row.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
            row.DesignSize = {0, 96};
            row.BorderMax = {0, 96.0f * r};
            for (int k = 0; k < 10; ++k) {
                Control& cell = Add(row, "cell");
                cell.Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
                cell.DesignSize = {5.4f, 0};
                cell.BorderMin = {5.4f * k, 0};
            }
        }
    }
    Engine::FrameLoop::Step(FrameTime);
    long frame = 0;
    for (auto _ : state) {
        // A press (with its hit test), eight drag steps, a lift.
        int step = static_cast<int>(frame++ % 10);
        float x = 100 + 9.0f * step, y = 900 + 17.0f * step;
        FingerFrame(x, y, step == 0 ? Engine::TouchPhase::Began
                          : step == 9 ? Engine::TouchPhase::Ended
                                      : Engine::TouchPhase::Moved);
    }
    state.SetItemsProcessed(state.iterations());
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_DispatchAndLayout1000Controls);

class Rows : public ListControl {
public:
    int SectionCount() override { return 1; }
    int ItemCount(int) override { return 10000; }
    float GetItemSpace(int, int) override { return 48; }
    Control* CreateItem(int, int) override {
        Control& c = Engine::GameObject::Create("row").AddComponent<Control>();
        c.forcedScale = 2;
        c.Anchor = {BOTH_SIDE, BOTH_SIDE};
        return &c;
    }
};

void BM_ScrollList10000Rows(benchmark::State& state) {
    InterfaceRoot& root = FreshInterface();
    Rows& list = Engine::GameObject::Create("list", &root.gameObject()).AddComponent<Rows>();
    list.forcedScale = 2;
    list.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list.SetMouseControl(true);
    Engine::FrameLoop::Step(FrameTime);
    long frame = 0;
    for (auto _ : state) {
        // Strokes of 30 frames upwards by 20 pixels a frame, each released into a glide.
        int step = static_cast<int>(frame++ % 40);
        float y = 400 + 20.0f * static_cast<float>(std::min(step, 30));
        if (step == 0)
            FingerFrame(540, y, Engine::TouchPhase::Began);
        else if (step < 30)
            FingerFrame(540, y, Engine::TouchPhase::Moved);
        else if (step == 30)
            FingerFrame(540, y, Engine::TouchPhase::Ended);
        else
            Engine::FrameLoop::Step(FrameTime);
        if (list.scrollPosition > list.TotalSpace() - 4000) list.ScrollToPos(0, false, false);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cells"] = static_cast<double>(list.VisibleItems().size());
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_ScrollList10000Rows);

}  // namespace
