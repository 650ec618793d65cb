// links: app_interface app menus content ui render resources satellites missions sky services framework engine
// Cost of one frame of the open info panel on a 1080 x 1920 screen: the countdown's check, the
// contents' layout with a crew of six in two columns and both link rows, and the whole
// interface tree laid out (no sky scene: the pass rows need the running main scene).
#include <benchmark/benchmark.h>

#include "app_interface/InfoItems.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InfoPanelTemplates.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "ui/core/InterfaceRoot.h"

namespace {

using Tarq::Interface::Control;
using Tarq::Zandrel::InfoPanel;
using Tarq::Zandrel::InfoPanelTemplates;

void BM_OpenInfoPanelFrame(benchmark::State& state) {
    Engine::FrameLoop::Reset();
    Engine::Input::Reset();
    Engine::Screen::SetSize(1080, 1920);
    auto& root = Tarq::Interface::InterfaceRoot::Create();
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    root.forcedScale = 2.88f;  // 1920 pixels over the 667-point reference height
    auto* panel = InfoPanelTemplates::Load(InfoPanelTemplates::Panel)->Instantiate(&root.gameObject())->GetComponent<InfoPanel>();
    panel->SetForcedScaleRecursive(2.88f);
    Engine::FrameLoop::Step(1.0 / 60);
    panel->infoItems->people = {{"Ana Ray", "us"}, {"Boris Ivanov", "ru"}, {"Chen Li", "cn"},
                                {"Dana Fox", "ca"}, {"Emil Haas", "de"}, {"Furuta Aki", "jp"}};
    panel->infoItems->PeopleChanged();
    panel->SetOpen(true);
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::Step(1.0 / 60);
    for (auto _ : state) Engine::FrameLoop::Step(1.0 / 60);
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_OpenInfoPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
