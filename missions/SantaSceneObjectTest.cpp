/*
 * Drives the component by hand against a real sleigh and a fake sound service, and checks what
 * selection, deselection, boost and fade do to volume, bells and trails. The fixture's selected
 * pointer feeds the selection hook, and Frames advances the sleigh and then the component by the
 * same time. No engine loop or real sound is needed, because Bind and Step are called directly.
 */
#include "missions/SantaSceneObject.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "missions/Santa.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"

using namespace Tarq::Sky;

namespace {

// Keeps what it is told, and its bells ring until a test clears the flag.
class Sounds : public ISantaSound {
public:
    bool on = true;
    float volume = 0.8f;
    bool bells = false;
    float bellsVolume = 0;
    int rung = 0;
    bool IsSoundsOn() const override { return on; }
    float Volume() const override { return volume; }
    void SetVolume(float value) override { volume = value; }
    void PlayBells(float v) override {
        bells = true;
        bellsVolume = v;
        ++rung;
    }
    void SetBellsVolume(float v) override { bellsVolume = v; }
    bool IsBellsPlaying() const override { return bells; }
};

class SantaSceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fade is shared static state; without this a value left by one test would tint the
        // next.
        InfoState::infoFade = 1;
        SkyCoreBase::Instance().GetSelectedObject = [this]() -> SkyObject* { return selected; };
        auto& object = Engine::GameObject::Create("sleigh");
        SantaSceneObject::MakeModel(object);
        component = &object.AddComponent<SantaSceneObject>();
        // Sleigh and sounds are set before Bind, which then does not ask the registry for them.
        component->santa = santa;
        component->sound = &sounds;
        component->Bind();
        ASSERT_TRUE(component->leftEmitter);
        ASSERT_TRUE(component->rightEmitter);
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is.
        SkyCoreBase::Instance().GetSelectedObject = nullptr;
        Engine::GameObject::Destroy(&component->gameObject());
    }
    void Select(bool on) { selected = on ? santa.get() : nullptr; }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            santa->Update({}, Tarq::MathLib::QuaternionD::identity, nullptr, dt);
            component->Step(dt);
        }
    }

    std::shared_ptr<Santa> santa = std::make_shared<Santa>(0.0f);
    SkyObject* selected = nullptr;
    Sounds sounds;
    SantaSceneObject* component = nullptr;
};

}  // namespace

TEST_F(SantaSceneObjectTest, SelectingRingsTheBellsFadesTheMusicAndDeselectingBringsItBack) {
    Frames(2);
    Select(true);
    Frames(1);
    EXPECT_EQ(sounds.rung, 1);
    EXPECT_FLOAT_EQ(sounds.bellsVolume, 0.3f);
    // The sleigh is updated before Step calls Accelerate, so none of the 5.5 seconds has been used
    // yet.
    EXPECT_GT(santa->BoostTime(), 5);
    Frames(12);  // past the half second
    EXPECT_NEAR(sounds.volume, 0, 1e-6);
    Select(false);
    Frames(1);
    EXPECT_FLOAT_EQ(sounds.volume, 0.8f);
    EXPECT_FLOAT_EQ(sounds.bellsVolume, 0);
}

TEST_F(SantaSceneObjectTest, ReselectingWhileTheMusicSinksStillRestoresTheVolumeFromBefore) {
    Select(true);
    Frames(4);  // a fifth of a second into the fade
    EXPECT_LT(sounds.volume, 0.8f);
    Select(false);
    Frames(1);
    EXPECT_FLOAT_EQ(sounds.volume, 0.8f);
    // The fade does not go on lowering the restored music.
    Frames(10);
    EXPECT_FLOAT_EQ(sounds.volume, 0.8f);
    Select(true);
    Frames(3);
    Select(true);  // still selected: nothing new
    Frames(2);
    Select(false);
    Frames(1);
    EXPECT_FLOAT_EQ(sounds.volume, 0.8f);
    // Deselection empties the stored volume, so the next selection records a fresh one.
    EXPECT_FALSE(component->VolumeToRestore());
}

TEST_F(SantaSceneObjectTest, BellsThatEndedBeforeDeselectionStillGiveTheMusicBack) {
    Select(true);
    // The first frame starts the fade and the other fourteen run it for 0.7 seconds, past its end.
    Frames(15);
    sounds.bells = false;  // the sound ended
    Frames(5);
    EXPECT_NEAR(sounds.volume, 0, 1e-6);
    Select(false);
    Frames(1);
    EXPECT_FLOAT_EQ(sounds.volume, 0.8f);
}

TEST_F(SantaSceneObjectTest, TheTrailsThickenDuringTheBoostAndFollowTheSky) {
    const float base = component->leftEmitter->emissionRate;
    Select(true);
    // One frame to start the boost and eleven of 0.05 seconds, enough to pass its half-second
    // rise.
    Frames(12);
    EXPECT_GT(santa->boost(), 5);
    EXPECT_FLOAT_EQ(component->leftEmitter->emissionRate, (santa->boost() * 0.5f + 1) * base);
    EXPECT_EQ(component->rightEmitter->maxParticles, static_cast<int>((santa->boost() * 0.5f + 1) * base));
    // Unselected in a half-faded sky the trails fade with it.
    Select(false);
    InfoState::infoFade = 0.5f;
    Frames(1);
    // 0.5 for the unselected alpha times 0.5 for the trail.
    EXPECT_NEAR(component->rightEmitter->startColor.a, 0.25f, 1e-6);
    // Without sounds nothing rings.
    sounds.on = false;
    Select(true);
    Frames(1);
    // The one ring dates from the first selection, when sounds were still on.
    EXPECT_EQ(sounds.rung, 1);
}
