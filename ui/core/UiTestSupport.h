#pragma once
// Helpers for the interface's tests: a fresh engine and dispatch per test on a 1000 x 800 screen,
// controls at pixel scale 1 under the interface root, a recording control, fingers scripted
// frame by frame through the engine's input, and a window's mouse and key events.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/CrashReportHelper.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "framework/Utils.h"
#include "services/ApplicationExtensions.h"
#include "services/SafeZones.h"
#include "ui/core/Control.h"
#include "ui/core/HardwareInputManager.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface::Testing {

// Logs its name and each callback as "name.Callback".
class Recorder : public Control {
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    bool scrollable = false, vertical = false, horizontal = false;
    bool logFocus = false;

    void OnBegin(Engine::Vector2) override { Add("OnBegin"); }
    void OnEnd() override { Add("OnEnd"); }
    void OnClick(Engine::Vector2) override { Add("OnClick"); }
    void OnMove(Engine::Vector2, Engine::Vector2) override { Add("OnMove"); }
    void OnMoveRight(Engine::Vector2, Engine::Vector2) override { Add("OnMoveRight"); }
    void OnMove2(std::array<Engine::Vector2, 2>, std::array<Engine::Vector2, 2>) override { Add("OnMove2"); }
    void OnSlide(Engine::Vector2, Engine::Vector2, float) override { Add("OnSlide"); }
    void OnSlide2(std::array<Engine::Vector2, 2>, std::array<Engine::Vector2, 2>) override { Add("OnSlide2"); }
    void OnGetFocus() override {
        if (logFocus) Add("OnGetFocus");
    }
    void OnLoseFocus() override {
        if (logFocus) Add("OnLoseFocus");
    }
    bool IsScrollable() override { return scrollable; }
    bool HasVerticalRespond() override { return vertical; }
    bool HasHorizontalRespond() override { return horizontal; }

private:
    void Add(const char* what) {
        if (log) log->push_back(tag + "." + what);
    }
};

class UiTest : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 1000;
    static constexpr int ScreenHeight = 800;
    static constexpr double FrameTime = 0.02;

    void SetUp() override {
        Engine::FrameLoop::Reset();
        // The last test's objects are gone: its singletons (the dispatcher among them) are made
        // anew, as in a fresh process, instead of staying destroyed and dropping every post.
        ResetSingletonsForTesting();
        Dispatcher::ClearQueueForTesting();
        CrashReportHelper::ResetForTesting();
        Engine::Input::Reset();
        Engine::DeviceInfo::Reset();
        Engine::DevicePlatform::Reset();
        Engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        SafeZones::ResetForTesting();
        ApplicationExtensions::ResetForTesting();
        MouseManager::ResetForTesting();
        HardwareInputManager::ResetForTesting();
        root = &InterfaceRoot::Create();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Input::Reset();
        MouseManager::ResetForTesting();
        HardwareInputManager::ResetForTesting();
        Engine::DeviceInfo::Reset();
        Device::ResetForTesting();
        Utils::ResetPixelScale();
    }

    // A control of type T at pixel scale 1 on a new object under parent (the root by default).
    template <typename T = Control>
    T& Make(const std::string& name, Control* parent = nullptr) {
        Engine::GameObject& node = Engine::GameObject::Create(name, &(parent ? *parent : *root).gameObject());
        T& c = node.template AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
    // A mouse-controlled control with its rectangle in screen-centred pixels.
    template <typename T = Control>
    T& MakeAt(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size, Control* parent = nullptr) {
        T& c = Make<T>(name, parent);
        Place(c, centre, size, parent);
        c.SetMouseControl(true);
        return c;
    }
    // Anchors a control to its parent's bottom-left so that its centre lands on `centre`
    // (screen-centred pixels), with the parent (the root by default) as laid out now.
    void Place(Control& c, Engine::Vector2 centre, Engine::Vector2 size, Control* parent = nullptr) {
        Control& p = parent ? *parent : *root;
        p.Layout(p.parent());
        Engine::Vector2 ps = p.size(false), pp = p.position();
        c.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
        c.DesignSize = size;
        c.BorderMin = {centre.x - size.x / 2 - (pp.x - ps.x / 2), centre.y - size.y / 2 - (pp.y - ps.y / 2)};
    }
    Recorder& MakeRecorder(const std::string& tag, Engine::Vector2 centre, Engine::Vector2 size,
                           Control* parent = nullptr) {
        Recorder& r = MakeAt<Recorder>(tag, centre, size, parent);
        r.tag = tag;
        r.log = &log;
        return r;
    }

    // Screen point (from the bottom-left corner) of a screen-centred one.
    static Engine::Vector2 Screen(Engine::Vector2 centred) {
        return centred + Engine::Vector2(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
    }

    void Frame(double dt = FrameTime) { Engine::FrameLoop::Step(dt); }
    void Frames(int n, double dt = FrameTime) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // One frame with one finger at `at` (screen pixels) in the phase.
    void Finger(Engine::Vector2 at, Engine::TouchPhase phase, int id = 0) {
        Engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.deltaTime = static_cast<float>(FrameTime);
        t.phase = phase;
        auto previous = _fingers.find(id);
        if (previous != _fingers.end() && phase != Engine::TouchPhase::Began) t.deltaPosition = at - previous->second;
        _fingers[id] = at;
        if (phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled) _fingers.erase(id);
        Engine::InputFrame f;
        f.touches = {t};
        Engine::Input::Apply(f);
        Frame();
    }
    void Press(Engine::Vector2 at) { Finger(at, Engine::TouchPhase::Began); }
    void MoveTo(Engine::Vector2 at) { Finger(at, Engine::TouchPhase::Moved); }
    void Hold(Engine::Vector2 at) { Finger(at, Engine::TouchPhase::Stationary); }
    void Lift(Engine::Vector2 at) { Finger(at, Engine::TouchPhase::Ended); }
    // Press, one still frame, lift: the tap of a real finger.
    void Tap(Engine::Vector2 at) {
        Press(at);
        Hold(at);
        Lift(at);
    }
    // Press at `from`, `steps` equal moves to `to`, lift there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Lift(to);
    }

    // The events a window delivers, taken into frames as the window does: each frame runs with
    // the events it takes, until every one is taken (a click between two frames takes two).
    void Deliver(std::initializer_list<Engine::WindowInput::Event> events) {
        for (const auto& e : events) window.Push(e);
        do {
            Engine::Input::Apply(window.NextFrame(static_cast<float>(FrameTime)));
            Frame();
        } while (window.pending() > 0);
    }
    // A quick click of the mouse's primary button, pressed and released between two frames.
    void Click(Engine::Vector2 at) {
        Deliver({Engine::WindowInput::MouseMove(at), Engine::WindowInput::MouseDown(at), Engine::WindowInput::MouseUp(at)});
        Deliver({});  // the frame after the release
    }
    // A key pressed and released between two frames.
    void Type(Engine::KeyCode key) {
        Deliver({Engine::WindowInput::KeyDown(key), Engine::WindowInput::KeyUp(key)});
        Deliver({});
    }

    // A rectangle of one colour on `layer`, centred at `centre` (screen-centred pixels, which
    // the interface's cameras show one to one), drawn by whichever camera sees that layer.
    Engine::GameObject& Paint(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size, Engine::Color colour,
                              int layer) {
        if (_square.vertexCount() == 0) {
            _square.vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
            _square.triangles = {0, 1, 2, 2, 1, 3};  // clockwise, seen along +z
            _square.RecalculateBounds();
        }
        auto& o = Engine::GameObject::Create(name);
        o.transform().SetPosition({centre.x, centre.y, 0});
        o.transform().SetLocalScale({size.x, size.y, 1});
        o.SetLayer(layer);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(&_square);
        auto& m = _materials.emplace_back(std::make_unique<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
        m->SetColor("_Color", colour);
        o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(m.get());
        return o;
    }

    InterfaceRoot* root = nullptr;
    std::vector<std::string> log;
    Engine::WindowInput window;

private:
    std::map<int, Engine::Vector2> _fingers;
    Engine::Mesh _square;
    std::vector<std::unique_ptr<Engine::Material>> _materials;
};

}  // namespace Tarq::Interface::Testing
