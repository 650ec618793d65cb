// The Sun's light direction and the shared lighting lookup: the light turns from the Sun toward
// its object after each frame's updates, it is switched by reference counting, and the lookup
// samples its gradient down one column.
#include "render/effects/AutoLightDir.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/TestSupport.h"
#include "render/effects/ColorSettings.h"
#include "render/trails/testdata/TrailsTestSupport.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;

// Registers a Sun before each test, because the component looks it up once in Awake and keeps the
// pointer. Tests move the Sun by changing the position of that same object.
class AutoLightDirTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sun = Trails::Testing::CircleBody(0, "Sun", nullptr, 1, 100);
        registry.Hold({sun});
    }
    AutoLightDir& Make(Vector3 at) {
        auto& o = Engine::GameObject::Create("light");
        o.transform().SetPosition(at);
        // The light has to be there before AutoLightDir is added, since Awake fetches it from the
        // same scene object.
        o.AddComponent<Engine::Light>();
        return o.AddComponent<AutoLightDir>();
    }
    Trails::Testing::HandMadeObjects registry;
    std::shared_ptr<SolarObject> sun;
};

TEST_F(AutoLightDirTest, TheLightShinesFromTheSunTowardItsObject) {
    registry.Sun()->position = MathLib::Vector3D(10, 0, 0);
    AutoLightDir& light = Make(Vector3(10, 0, 5));
    EXPECT_EQ(AutoLightDir::instance(), &light);
    EXPECT_EQ(light._sun, registry.Sun());
    Frames(1);
    // Turning the z axis by the rotation gives the direction the light faces. Here object minus
    // Sun is (0, 0, 5), so it is +z.
    Vector3 forward = light.transform().rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1, 1e-5);
    // The Sun moves; the light follows in the next frame.
    registry.Sun()->position = MathLib::Vector3D(10, 20, 5);
    Frames(1);
    forward = light.transform().rotation() * Vector3(0, 0, 1);
    // Object minus Sun is now (10, 0, 5) - (10, 20, 5) = (0, -20, 0), so the light points straight
    // down.
    EXPECT_NEAR(forward.y, -1, 1e-5);
    // At the Sun itself: the identity.
    registry.Sun()->position = MathLib::Vector3D(10, 0, 5);
    Frames(1);
    EXPECT_EQ(light.transform().rotation(), Engine::Quaternion::identity());
}

// The count runs 1, 2, 1, 0, -1, 0. The light goes off at 0, and the count is not clamped there,
// so after one removal too many a single AddRef() only returns it to 0 and the light stays off.
TEST_F(AutoLightDirTest, TheLightIsSwitchedByCountedReferences) {
    AutoLightDir& light = Make(Vector3(1, 0, 0));
    Frames(1);
    ASSERT_NE(light.light, nullptr);
    light.AddRef();
    light.AddRef();
    light.RemoveRef();
    EXPECT_TRUE(light.light->enabled());
    light.RemoveRef();
    EXPECT_FALSE(light.light->enabled());
    light.RemoveRef();
    EXPECT_EQ(light.refValue, -1);
    light.AddRef();
    EXPECT_EQ(light.refValue, 0);
    EXPECT_FALSE(light.light->enabled());
}

// Makes the regeneration step callable from the test.
class TestColorSettings : public ColorSettings {
public:
    using ColorSettings::RegenerateLightingLut;
};

TEST_F(AutoLightDirTest, TheLightingLookupSamplesTheGradientAndIsReused) {
    // The lookup is static and outlives a test, so it is cleared here to force a new one and again
    // at the end.
    ColorSettings::lightingLut.reset();
    auto& settings = Engine::GameObject::Create("colors").AddComponent<TestColorSettings>();
    settings.lightingColor.SetKeys({{Engine::Color(0, 0, 0, 1), 0}, {Engine::Color(1, 1, 1, 1), 1}}, {{1, 0}, {1, 1}});
    settings.RegenerateLightingLut();
    Engine::Texture2D* lut = ColorSettings::lightingLut.get();
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->width(), 1);
    EXPECT_EQ(lut->height(), 64);
    EXPECT_EQ(lut->wrapMode, Engine::TextureWrapMode::Clamp);
    EXPECT_NEAR(lut->GetPixel(0, 0).r, 0, 1e-6);
    EXPECT_NEAR(lut->GetPixel(0, 32).r, 0.5f, 0.003);
    // Row y samples the gradient at y / 64, so the last row holds 63 / 64 and not the full end
    // colour.
    EXPECT_NEAR(lut->GetPixel(0, 63).r, 63.0f / 64, 0.003);
    settings.RegenerateLightingLut();
    // A second regeneration must keep the same texture object, so pointers to it stay valid.
    EXPECT_EQ(ColorSettings::lightingLut.get(), lut);
    ColorSettings::lightingLut.reset();
}

}  // namespace
}  // namespace Tarq::Sky
