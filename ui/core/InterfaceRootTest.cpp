/*
 * Drives the root through whole frames with applied input and compares what the controls, the back
 * actions and the quit check recorded, and in which order. CountQuits and BackKey prepare and feed
 * the back key cases; the last test destroys the root itself.
 */
#include "ui/core/InterfaceRoot.h"

#include <gtest/gtest.h>

#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Log = std::vector<std::string>;

class InterfaceRootTest : public Testing::UiTest {
protected:
    // Counts quit requests and keeps the application on the screen.
    void CountQuits() {
        ApplicationExtensions::AddCanQuitCheck(this, "count", [this] {
            ++quitRequests;
            return false;
        });
    }
    // One press takes two frames: Escape held in the first, then an empty input in the second, so
    // that the next press starts from a released key.
    void BackKey() {
        Engine::InputFrame down;
        down.keysHeld = {Engine::KeyCode::Escape};
        Engine::Input::Apply(down);
        Frame();
        Engine::Input::Apply(Engine::InputFrame{});
        Frame();
    }
    int quitRequests = 0;
};

// Logs its touches and its layout.
class LayoutRecorder : public Testing::Recorder {
public:
    void OnLayout() override {
        if (log) log->push_back(tag + ".OnLayout");
    }
};

TEST_F(InterfaceRootTest, EachFrameRunsTouchesThenKeysThenTheLayout) {
    EXPECT_EQ(root->name(), "Interface");
    LayoutRecorder& c = MakeAt<LayoutRecorder>("c", {0, 0}, {100, 100});
    c.tag = "c";
    // This frame runs before c has a log, so its layout leaves no entry and the list compared
    // below covers one frame.
    Frame();
    c.log = &log;
    auto back = HardwareInputManager::BackPressed().Subscribe([&] { log.push_back("Back"); });
    Engine::InputFrame f;
    Engine::Touch t;
    t.position = Screen({0, 0});
    f.touches = {t};
    f.keysReleased = {Engine::KeyCode::Escape};
    Engine::Input::Apply(f);
    Frame();
    EXPECT_EQ(log, (Log{"c.OnBegin", "Back", "c.OnLayout"}));
    EXPECT_EQ(root->interfaceCamera->orthographicSize, 400);
    Engine::Screen::SetSize(600, 900);
    Frame();
    EXPECT_EQ(root->interfaceCamera->orthographicSize, 450);
    EXPECT_EQ(root->size(), Engine::Vector2(600, 900));
}

TEST_F(InterfaceRootTest, TheBackKeyGoesToTheNewestBackActionThenThePanelsThenTheGuardedQuit) {
    CountQuits();
    Log seen;
    int a, b;
    root->AddBackAction(&a, [&] {
        seen.push_back("a");
        return true;
    });
    bool bHandles = false;
    root->AddBackAction(&b, [&] {
        seen.push_back("b");
        return bHandles;
    });
    bool panelOpen = true;
    root->PanelsBack = [&] {
        seen.push_back("panels");
        return panelOpen;
    };
    // An action that declines stays registered and still ends the key's way, which is why b
    // appears twice in the list and the panels are not asked until both actions are gone.
    BackKey();  // b declines: nothing else happens
    bHandles = true;
    BackKey();  // b handles it and goes
    BackKey();  // a
    BackKey();  // the panels take it
    panelOpen = false;
    BackKey();  // nobody: the guarded quit, which the check refuses
    EXPECT_EQ(seen, (Log{"b", "b", "a", "panels", "panels"}));
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 0);
}

TEST_F(InterfaceRootTest, TheControllerLetsGoOfTheBackKeyWhenDestroyed) {
    EXPECT_TRUE(HardwareInputManager::BackPressed().HasHandlers());
    Engine::GameObject::DestroyImmediate(&root->gameObject());
    // The fixture's pointer is cleared because its object is gone.
    root = nullptr;
    EXPECT_FALSE(HardwareInputManager::BackPressed().HasHandlers());
}

}  // namespace
}  // namespace Tarq::Interface
