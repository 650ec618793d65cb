/*
 * Plays clips built in code and checks the poses that reach the transforms, the playing flags and
 * the layer rules. For each test, SetUp empties the engine and builds the tree Model/Body/Rotor
 * with an Animation on its root. Time moves either through FrameLoop::Step, which runs a whole
 * frame, or through Advance on the component alone. Expected positions are straight interpolation
 * between two keys, so they follow from the clip length and the time reached.
 */
#include "engine/core/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        root = &GameObject::Create("Model");
        // The inner Create makes Body under the root first, then Rotor goes under Body, which
        // gives the path "Body/Rotor" that the Spin track names.
        rotor = &GameObject::Create("Rotor", &GameObject::Create("Body", root));
        animation = &root->AddComponent<Animation>();
    }
    void TearDown() override { FrameLoop::Reset(); }

    // Moves the object itself from x 0 to x 10 over 2 seconds.
    static std::shared_ptr<AnimationClip> Slide(const char* name = "Slide", float to = 10) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 2;
        // The empty path targets the object that holds the component. Only the position keys are
        // filled, so x is to * t / 2: with to = 10 it is 5 at 1 s.
        clip->tracks.push_back({"", {{0.f, Vector3(0, 0, 0)}, {2.f, Vector3(to, 0, 0)}}, {}, {}});
        return clip;
    }
    // Turns the rotor a quarter turn about y over 1 second.
    static std::shared_ptr<AnimationClip> Spin() {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Spin";
        clip->length = 1;
        // The path starts below the component's object, so Model is not part of it.
        clip->tracks.push_back({"Body/Rotor", {}, {{0.f, Quaternion::identity()}, {1.f, Quaternion::Euler(0, 90, 0)}}, {}});
        return clip;
    }

    GameObject* root = nullptr;
    GameObject* rotor = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, EveryNamedStatePlaysLoopedOnItsOwnLayer) {
    animation->AddClip(Slide(), "Slide");
    animation->AddClip(Spin(), "Spin");
    ASSERT_EQ(animation->GetClipCount(), 2);
    int i = 0;
    for (AnimationState* state : animation->states()) {
        state->enabled = true;
        state->wrapMode = WrapMode::Loop;
        // Slide gets layer 0 and Spin layer 1. On a shared layer the second Play would stop the
        // first.
        state->layer = i++;
        EXPECT_TRUE(animation->Play(state->name()));
    }
    EXPECT_EQ(animation->states()[0]->name(), "Slide");
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    EXPECT_TRUE(animation->IsPlaying("Spin"));

    FrameLoop::Step(0.5);  // Slide at 0.5 s, Spin at 0.5 s: an eighth of a turn
    EXPECT_NEAR(root->transform().localPosition().x, 2.5, 1e-4);
    EXPECT_NEAR(rotor->transform().localEulerAngles().y, 45, 1e-2);
    FrameLoop::Step(2.0);  // Slide at 2.5 s loops to 0.5 s; Spin at 2.5 s to 0.5 s
    EXPECT_NEAR(root->transform().localPosition().x, 2.5, 1e-4);
    EXPECT_NEAR(rotor->transform().localEulerAngles().y, 45, 1e-2);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(AnimationTest, AClipPlayedOnceEndsOnItsLastPose) {
    animation->AddClip(Slide(), "Slide");
    // An unknown name makes Play return false and starts nothing.
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_FALSE(animation->isPlaying());
    ASSERT_TRUE(animation->Play("Slide"));
    FrameLoop::Step(1.0);
    EXPECT_NEAR(root->transform().localPosition().x, 5, 1e-4);
    // The total of 2.5 s passes the 2 s length: the pose holds the last key, the state stops and
    // its time returns to 0.
    FrameLoop::Step(1.5);
    EXPECT_NEAR(root->transform().localPosition().x, 10, 1e-4);
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    EXPECT_EQ(animation->GetState("Slide")->time, 0);
    FrameLoop::Step(1.0);  // stopped: the pose stays
    EXPECT_NEAR(root->transform().localPosition().x, 10, 1e-4);

    // PingPong runs back after the end.
    animation->GetState("Slide")->wrapMode = WrapMode::PingPong;
    animation->Play("Slide");
    // 3 s into a 2 s clip is 1 s into the way back, so x is 10 - 5 = 5.
    animation->Advance(3.0);
    EXPECT_NEAR(root->transform().localPosition().x, 5, 1e-4);
}

TEST_F(AnimationTest, PlayingStopsItsLayerAndHigherLayersOverrideLowerOnes) {
    animation->AddClip(Slide("Left", -10), "Left");
    animation->AddClip(Slide("Right", 10), "Right");
    animation->Play("Left");
    animation->Play("Right");  // same layer: Left stops
    EXPECT_FALSE(animation->IsPlaying("Left"));
    animation->Advance(1);
    EXPECT_NEAR(root->transform().localPosition().x, 5, 1e-4);

    // On a layer of its own, Left no longer stops Right when played; both advance and the higher
    // layer decides the pose.
    animation->GetState("Left")->layer = 1;
    animation->Play("Left");
    EXPECT_TRUE(animation->IsPlaying("Right"));
    animation->Advance(0.5);  // Right at 1.5 s (7.5), Left at 0.5 s (-2.5) on top
    EXPECT_NEAR(root->transform().localPosition().x, -2.5, 1e-4);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenEnabled) {
    auto& other = GameObject::Create("Other");
    // Inactive before the component is added, so the clip can be set before activation; on an
    // active object Attach would activate the component while it still had no clip.
    other.SetActive(false);
    auto& a = other.AddComponent<Animation>();
    a.clip = Slide();
    EXPECT_FALSE(a.isPlaying());
    // Activation alone starts the clip under its own name; the test calls neither AddClip nor
    // Play.
    other.SetActive(true);
    EXPECT_TRUE(a.IsPlaying("Slide"));
    FrameLoop::Step(1.0);
    EXPECT_NEAR(other.transform().localPosition().x, 5, 1e-4);
}

}  // namespace
}  // namespace Engine
