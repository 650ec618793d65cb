/*
 * Builds small object trees and scenes, drives them with FrameLoop::Step and checks which hooks
 * ran, in what order, and what is left afterwards. Components defined here append text to the
 * shared list `calls` from their hooks, and several tests compare that list with the expected
 * sequence. The list, the frame loop and the scenes outlive a single test, so the fixture resets
 * before each of its tests, while the tests without it call FrameLoop::Reset themselves. Whether a
 * change lands at once or at the end of a Step is the main distinction under test.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Hooks run by a test's own setup land here too, so a test that compares the whole list clears it
// once its objects are made.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    // AddComponent returns after Awake and OnEnable have run on an active object, so a tag set on
    // its result names only the later calls; those two are recorded as "r".
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnApplicationPause(bool p) override { calls.push_back(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(tag + ".Quit"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Other : public Component {};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        FrameLoop::Reset();
        // One test calls Application::Quit, after which isQuitting() is true; this keeps that
        // state from reaching the next test.
        Application::ResetForTesting();
    }
    void TearDown() override { FrameLoop::Reset(); }
};

TEST_F(GameObjectTest, ComponentHooksRunInTheEngineOrder) {
    auto& object = GameObject::Create("a");
    object.AddComponent<Recorder>();
    // Both hooks run inside AddComponent, while Start waits for the first Step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    FrameLoop::Step(0.1);
    // The second step adds an Update but no second Start.
    FrameLoop::Step(0.1);
    Application::Pause(true);
    Application::Pause(true);  // no change, no call
    Application::Pause(false);
    object.SetActive(false);
    // Reactivating gives OnEnable alone: Awake and Start belong to the component's first
    // activation.
    object.SetActive(true);
    // Outside a frame Destroy acts at once, so OnDisable and OnDestroy are expected without
    // another Step.
    GameObject::Destroy(&object);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update",
                                               "r.Pause", "r.Resume", "r.OnDisable", "r.OnEnable",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectWakesOnlyWhenActivatedAndNeverDestroyHooksWithoutAwake) {
    auto& parent = GameObject::Create("p");
    parent.SetActive(false);
    // The child's own flag stays true, but activeInHierarchy() also depends on the parent, so its
    // component must not wake yet.
    auto& child = GameObject::Create("c", &parent);
    child.AddComponent<Recorder>();
    FrameLoop::Step(0.1);
    EXPECT_TRUE(calls.empty());
    // Activating the parent wakes the child's component; Start and Update then come from the
    // following Step.
    parent.SetActive(true);
    FrameLoop::Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));

    calls.clear();
    auto& sleeper = GameObject::Create("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>();
    // Awake never ran on this component, so its OnDestroy must not run either.
    GameObject::Destroy(&sleeper);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameObjectTest, DestroyDuringAFrameWaitsForItsEndAndTakesTheChildren) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent);
    child.AddComponent<Recorder>().tag = "child";
    // The reference is to a component on the child, though only the parent is passed to Destroy;
    // it shows that destruction reaches down the tree.
    Ref<Recorder> ref(child.GetComponent<Recorder>());

    struct Killer : Component {
        GameObject* target = nullptr;
        void Update() override {
            GameObject::Destroy(target);
            // Right after the call IsDestroyed() is still false, since the object is only marked
            // until the frame ends.
            calls.push_back(std::string("after destroy alive=") + (target->IsDestroyed() ? "no" : "yes"));
        }
    };
    // Setting the target after AddComponent is early enough, because Update first runs in the Step
    // below.
    GameObject::Create("k").AddComponent<Killer>().target = &parent;
    calls.clear();
    FrameLoop::Step(0.1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    // The child's Update of this frame still ran (or ran before), then it went at the end.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after destroy alive=yes"), calls.end());
    // Being last in the list places the child's destruction after every Update of the frame.
    EXPECT_EQ(calls.back(), "child.OnDestroy");
}

TEST_F(GameObjectTest, ComponentsAreFoundByTypeAndPathNamesTheChain) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", &root);
    auto& leaf = GameObject::Create("leaf", &mid);
    auto& r = leaf.AddComponent<Recorder>();
    leaf.AddComponent<Other>();
    EXPECT_EQ(leaf.GetComponent<Recorder>(), &r);
    // A component's own GetComponent asks its object, so siblings find each other.
    EXPECT_EQ(r.GetComponent<Other>(), leaf.GetComponent<Other>());
    EXPECT_EQ(leaf.Path(), "root/mid/leaf/");
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
    // FindObjectsOfType skips inactive objects, whereas GetComponent on the object does not look
    // at the active flag.
    leaf.SetActive(false);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>().empty());
    // Only direct children are listed: leaf belongs to mid.
    EXPECT_EQ(root.children(), (std::vector<GameObject*>{&mid}));
}

TEST_F(GameObjectTest, QuitCallsQuitThenDestroysEveryObjectIncludingSurvivors) {
    auto& keep = GameObject::Create("keep");
    keep.AddComponent<Recorder>().tag = "keep";
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("plain").AddComponent<Recorder>().tag = "plain";
    calls.clear();
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    // Every Quit hook precedes the first destruction, so a component can still reach other objects
    // while handling it.
    EXPECT_EQ(calls, (std::vector<std::string>{"keep.Quit", "plain.Quit", "keep.OnDisable", "keep.OnDestroy",
                                               "plain.OnDisable", "plain.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("keep"), nullptr);
}

TEST_F(GameObjectTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t").AddComponent<Thrower>();
    // No HookFailureScope is alive, so the exception stays inside the loop and this second object
    // still gets its Update.
    GameObject::Create("r").AddComponent<Recorder>();
    FrameLoop::Step(0.1);
    EXPECT_EQ(calls.back(), "r.Update");
}

TEST_F(GameObjectTest, SingleLoadDestroysTheOldSceneButKeepsSurvivorsAdditiveKeepsBoth) {
    SceneManager::RegisterScene("A", [] { GameObject::Create("a-object").AddComponent<Recorder>().tag = "a"; });
    SceneManager::RegisterScene("B", [] { GameObject::Create("b-object").AddComponent<Recorder>().tag = "b"; });
    ASSERT_NE(SceneManager::LoadScene("A"), nullptr);
    // Made while A is the active scene, so without the next line it would go when A does.
    auto& keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_NE(GameObject::Find("a-object"), nullptr);
    EXPECT_EQ(GameObject::Find("b-object")->scene()->name(), "B");
    // Without a mode argument the load is single: the two loaded scenes become one.
    SceneManager::LoadScene("B");
    EXPECT_EQ(GameObject::Find("a-object"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(SceneManager::UnloadScene("B"));
    EXPECT_EQ(GameObject::Find("b-object"), nullptr);
}

TEST_F(GameObjectTest, AsyncLoadHeldBackWaitsAtNineTenthsUntilAllowed) {
    SceneManager::RegisterScene("Slow", [] { GameObject::Create("slow-object"); }, 3);
    auto op = SceneManager::LoadSceneAsync("Slow", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Held back before the first Step, so the builder cannot run early.
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("slow-object"), nullptr);
    op->SetAllowSceneActivation(true);
    // One step after permission is enough to build the scene and finish the operation.
    FrameLoop::Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_NE(GameObject::Find("slow-object"), nullptr);
}

// A load whose building throws ends done and failed; one that builds is done and has not failed.
TEST_F(GameObjectTest, AsyncLoadTellsWhetherTheSceneCouldBeBuilt) {
    SceneManager::RegisterScene("Good", [] { GameObject::Create("good-object"); });
    SceneManager::RegisterScene("Broken", [] {
        // The builder throws after it has already made an object, so the failure comes partway
        // through; it must show in hasFailed(), not escape from Step.
        GameObject::Create("half-object");
        throw std::runtime_error("no sky");
    });
    auto good = SceneManager::LoadSceneAsync("Good", LoadSceneMode::Additive);
    auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    ASSERT_TRUE(good && broken);
    for (int i = 0; i < 2; ++i) FrameLoop::Step(0.1);
    EXPECT_TRUE(good->isDone());
    EXPECT_FALSE(good->hasFailed());
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->hasFailed());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(FrameLoopTest, StepAdvancesTheFrameClock) {
    FrameLoop::Reset();
    FrameLoop::Step(0.25);
    FrameLoop::Step(0.5);
    EXPECT_EQ(FrameLoop::frameCount(), 2);
    EXPECT_DOUBLE_EQ(FrameLoop::time(), 0.75);
    // The delta is that of the last step, 0.5, while the time is the sum, 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_EQ(Time::frameCount(), 2);
    FrameLoop::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A component that loads another scene in single mode from its own Update: it and its scene go at
// the end of the frame, not under its feet.
struct SceneSwitcher : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        SceneManager::LoadScene("Second");
        // Reading the object's name after the load has been requested would fail if the old scene
        // were destroyed inside LoadScene.
        calls.push_back("switched, still here: " + gameObject().name());
    }
};

TEST(SceneSwitchTest, SingleLoadDuringAFrameDestroysTheOldSceneAtTheFrameEnd) {
    FrameLoop::Reset();
    calls.clear();
    SceneManager::RegisterScene("First", [] { GameObject::Create("switcher").AddComponent<SceneSwitcher>(); });
    SceneManager::RegisterScene("Second", [] { GameObject::Create("second-object"); });
    // No frame is running, so the scene is built before the call returns and the switcher can be
    // found on the next line.
    SceneManager::LoadScene("First");
    Ref<SceneSwitcher> switcher(GameObject::FindObjectOfType<SceneSwitcher>());
    FrameLoop::Step(0.1);
    // Exactly one entry: the switcher gets a single Update before it goes with its scene.
    EXPECT_EQ(calls, std::vector<std::string>{"switched, still here: switcher"});
    EXPECT_FALSE(switcher);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_TRUE(SceneManager::UnloadScene("Second"));
    EXPECT_EQ(GameObject::Find("second-object"), nullptr);  // outside a frame: at once
    FrameLoop::Reset();
}

}  // namespace
}  // namespace Engine
