/*
 * Checks the helper operations against values worked out by hand, calling each through the static
 * interface of Helper with no helper instance. The material tests write keywords, lists and shader
 * properties through the helper and read them back from the material or renderer itself. The
 * number, vector, colour, matrix and easing tests compare returned values, exactly where the
 * arithmetic allows it and within a small tolerance elsewhere. The random generator is state
 * shared with everything that draws from it, so the seed test sets it explicitly before comparing
 * sequences.
 */
#include "resources/helpers/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

using Engine::Material;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

class HelperTest : public Testing::EngineTest {};

TEST_F(HelperTest, ATemporaryMaterialNeedsAKnownShader) {
    EXPECT_EQ(Helper::CreateTempMaterial("Tarq/NoSuchShader"), nullptr);
    EXPECT_TRUE(log.HasError("Failed to find shader: Tarq/NoSuchShader"));
    auto material = Helper::CreateTempMaterial("Unlit/Color");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), Engine::Shader::Find("Unlit/Color"));
}

TEST_F(HelperTest, KeywordSetsAreComparedByPosition) {
    Material m(Engine::Shader::Find("Unlit/Color"));
    // {"A", "B"} and {"B", "A"} hold the same words but differ at position 0, so the second call
    // has to write the list again. A comparison as unordered sets would leave the old order in
    // place.
    Helper::SetKeywords(&m, {"A", "B"});
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"A", "B"}));
    Helper::SetKeywords(&m, {"B", "A"});
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"B", "A"}));
    // With two lists the call adjusts rather than replaces: C is switched on, A is switched off,
    // and B, which neither list names, stays on from the call before.
    Helper::SetKeywords(&m, {"C"}, {"A"});
    EXPECT_TRUE(m.IsKeywordEnabled("B"));
    EXPECT_TRUE(m.IsKeywordEnabled("C"));
    EXPECT_FALSE(m.IsKeywordEnabled("A"));
    Helper::SetKeywords(nullptr, {"A"});  // nothing to change, nothing breaks

    const std::vector<int> a{1, 2}, b{1, 2}, c{2, 1};
    // The element type is spelled out because a bare nullptr gives the template nothing to deduce
    // T from.
    EXPECT_TRUE(Helper::ArraysEqual<int>(nullptr, nullptr));
    EXPECT_FALSE(Helper::ArraysEqual<int>(&a, nullptr));
    EXPECT_TRUE(Helper::ArraysEqual(&a, &b));
    EXPECT_FALSE(Helper::ArraysEqual(&a, &c));
}

TEST_F(HelperTest, MaterialListsDropMissingEntriesAndKeepOneCopyOfEach) {
    auto& object = Engine::GameObject::Create("r");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    // a and c share a shader while b has another. That is what lets c push out a but leave b when
    // the replacing variant runs below.
    Material a(Engine::Shader::Find("Unlit/Color")), b(Engine::Shader::Find("Unlit/Texture")),
        c(Engine::Shader::Find("Unlit/Color"));
    renderer.SetSharedMaterials({&a, nullptr});
    Helper::AddMaterial(&renderer, &a);  // already there: unchanged, missing entry and all
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<Material*>{&a, nullptr}));
    // Here the list really changes, so it is rebuilt from the entries that are present: {a, null}
    // plus b becomes {a, b}, with the gap gone.
    Helper::AddMaterial(&renderer, &b);
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<Material*>{&a, &b}));
    Helper::ReplaceMaterial(&renderer, &c);  // replaces the one on the same shader
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<Material*>{&b, &c}));
    // b is removed from the middle and the leading null goes with it, leaving c alone.
    renderer.SetSharedMaterials({nullptr, &b, &c});
    Helper::RemoveMaterial(&renderer, &b);
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<Material*>{&c}));
    Helper::AddMaterial(nullptr, &a);
}

TEST_F(HelperTest, MieTermsAreThoseOfTheHenyeyGreensteinPhaseFunction) {
    Material m(Engine::Shader::Find("Unlit/Color")), n(Engine::Shader::Find("Unlit/Color"));
    // Sharpness 0 gives c = 1 - 10^0 = 0, hence y = z = 1 and w = (0 + 1) × 0.75 × 2 = 1.5. The
    // null in the list has to be skipped.
    Helper::WriteMie(0, 2, {&m, nullptr});
    EXPECT_EQ(m.GetVector("_Mie"), Engine::Vector4(0, 1, 1, 1.5f));
    // The comparison above cannot tell -0 from 0, as the two are equal as floats, so the sign bit
    // is read separately.
    EXPECT_TRUE(std::signbit(m.GetVector("_Mie").x));  // -2c with c = 0 is -0
    Helper::WriteMie(1, 1, {&m, &n});  // c = 0.9
    for (Material* each : {&m, &n}) {
        // c = 1 - 10^-1 = 0.9 gives x = -1.8, y = 1 - 0.81, z = 1 + 0.81 and w = (1 + 1) × 0.75 ×
        // 1. Both materials must receive the same terms, including m, which still held those of
        // sharpness 0.
        const Engine::Vector4 mie = each->GetVector("_Mie");
        EXPECT_FLOAT_EQ(mie.x, -1.8f);
        EXPECT_FLOAT_EQ(mie.y, 0.19f);
        EXPECT_FLOAT_EQ(mie.z, 1.81f);
        EXPECT_FLOAT_EQ(mie.w, 1.5f);
    }
    Helper::WriteRayleigh(0.25f, {nullptr, &n});
    EXPECT_EQ(n.GetFloat("_Rayleigh"), 0.25f);
}

TEST_F(HelperTest, AtmosphereThicknessAtTheHorizon) {
    struct Case {
        float ground, sky, distance, groundThickness, skyThickness;
    };
    const float chord = std::sqrt(1.21f - 1);  // half the sky chord touching the ground sphere
    // The second row's horizon distance is sqrt(1.05² - 1) = 0.32015621, shorter than the chord of
    // 0.458257, so it is used as it is and the sky side adds both: 0.778413. In the third, sqrt(2²
    // - 1) = 1.732 exceeds the chord and is cut to it, which makes the sky side twice the chord.
    for (const Case& c : {
             Case{1, 1.1f, 0.5f, 0.1f, chord},               // inside the ground sphere: no horizon distance
             Case{1, 1.1f, 1.05f, 0.32015621f, chord + 0.32015621f},  // inside the atmosphere
             Case{1, 1.1f, 2, chord, 2 * chord},              // far outside: the horizon distance is cut to the chord
             Case{1, 0, 2, 0, 0},                             // no sky sphere
         }) {
        // No expected thickness is negative, so -1 left in either output shows that the call did
        // not write it, even in the row where both results are 0.
        float g = -1, s = -1;
        Helper::CalculateAtmosphereThicknessAtHorizon(c.ground, c.sky, c.distance, g, s);
        EXPECT_NEAR(g, c.groundThickness, 1e-6) << c.distance;
        EXPECT_NEAR(s, c.skyThickness, 1e-6) << c.distance;
    }
    EXPECT_NEAR(chord, 0.458257f, 1e-6);
}

TEST_F(HelperTest, ARandomSeedInsideLeavesTheSequenceOutsideAsItWas) {
    // Takes four values in a row from the shared generator, so each call moves its state on by
    // four draws.
    auto draws = [] {
        std::vector<float> v;
        for (int i = 0; i < 4; ++i) v.push_back(Engine::Random::value());
        return v;
    };
    Engine::Random::InitState(7);
    const std::vector<float> undisturbed = draws();
    // Seeding with 7 again rewinds to the start of the reference sequence. The two scoped runs
    // then come between this line and the final draws, which must still begin at the first
    // reference value.
    Engine::Random::InitState(7);
    std::vector<float> first, second;
    Helper::ExecuteInRandomSeed(123, [&] { first = draws(); });
    Helper::ExecuteInRandomSeed(123, [&] { second = draws(); });
    // Equal runs show that the seed alone decides the inner sequence; the check after it shows
    // that the inner seed was really applied and the outer sequence did not simply carry on.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, undisturbed);
    EXPECT_EQ(draws(), undisturbed);
}

TEST_F(HelperTest, SafeArithmetic) {
    EXPECT_EQ(Helper::Divide(1, 0), 0);
    EXPECT_EQ(Helper::Divide(1, 4), 0.25f);
    EXPECT_EQ(Helper::Divide2(1, 2, 0, 4), Vector2(0, 0.5f));
    EXPECT_EQ(Helper::Reciprocal(0), 0);
    EXPECT_EQ(Helper::Reciprocal(4), 0.25f);
    // 1e-45f is stored as the smallest positive float, about 1.4e-45, whose plain reciprocal would
    // overflow to infinity. 1e-30f is tiny too, but far above the limit of about 1.1e-44, so it
    // counts as a number.
    EXPECT_TRUE(Helper::Zero(1e-45f));
    EXPECT_FALSE(Helper::Zero(1e-30f));
    EXPECT_EQ(Helper::Reciprocal3({2, 0, -4}), Vector3(0.5f, 0, -0.25f));
    // 2 lies outside the domain of the arc cosine, where std::acos would give NaN; the helper
    // answers 0.
    EXPECT_EQ(Helper::Acos(2), 0);
    EXPECT_FLOAT_EQ(Helper::Acos(0), std::numbers::pi_v<float> / 2);
    // A viewer at 0.5 is inside the sphere of radius 1 and has no horizon, hence 0. From distance
    // 5 to a sphere of radius 3 the tangent is sqrt(25 - 9) = 4.
    EXPECT_EQ(Helper::DistanceToHorizon(1, 0.5f), 0);
    EXPECT_FLOAT_EQ(Helper::DistanceToHorizon(3, 5), 4);
}

TEST_F(HelperTest, PolarCoordinatesTurnFromPlusZTowardPlusX) {
    const float pi = std::numbers::pi_v<float>;
    Vector2 p = Helper::CartesianToPolar({1, 0, 0});
    EXPECT_FLOAT_EQ(p.x, pi / 2);
    EXPECT_FLOAT_EQ(p.y, 0);
    p = Helper::CartesianToPolar({0, 2, 0});
    EXPECT_FLOAT_EQ(p.y, pi / 2);
    Vector2 uv = Helper::CartesianToPolarUV({1, 0, 0});  // a quarter turn east: u = frac(-0.25 + 0.5)
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    // West mirrors east: the longitude is -π/2, so u = 0.25 + 0.5 = 0.75.
    uv = Helper::CartesianToPolarUV({-1, 0, 0});
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    // Straight down is v = 0, as the horizon plane is v = 0.5. Only v is checked, since x and z
    // are both 0 at a pole and give no longitude.
    uv = Helper::CartesianToPolarUV({0, -1, 0});
    EXPECT_FLOAT_EQ(uv.y, 0);
}

TEST_F(HelperTest, ASpriteRectangleAsFractionsOfItsTexture) {
    Engine::Texture2D texture(200, 100);
    // The rectangle is x, y, width, height, so its far corner is (150, 75). Divided by 200 × 100
    // that gives 0.75 on both axes.
    SpriteRect sprite{&texture, Engine::Rect(50, 25, 100, 50)};
    EXPECT_EQ(Helper::CalculateSpriteUV(&sprite), Engine::Vector4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(Helper::CalculateSpriteUV(nullptr), Engine::Vector4());
}

TEST_F(HelperTest, ColoursAndMatrices) {
    // Blue goes from 1 to 2: brightening does not clamp, and it leaves alpha alone.
    EXPECT_EQ(Helper::Brighten({0.5f, 0.25f, 1, 0.5f}, 2), Engine::Color(1, 0.5f, 2, 0.5f));
    EXPECT_EQ(Helper::Premultiply({1, 0.5f, 0, 0.5f}), Engine::Color(0.5f, 0.25f, 0, 0.5f));
    const Vector3 p(1, 2, 3);
    // The three coordinates of p differ, so a shear factor applied to the wrong axis changes the
    // sum. Here x' = 1 + 2·2 + 3·3 = 14.
    EXPECT_EQ(Helper::ShearingX({2, 3}).MultiplyPoint(p), Vector3(1 + 4 + 9, 2, 3));
    EXPECT_EQ(Helper::ShearingY({2, 3}).MultiplyPoint(p), Vector3(1, 2 + 2 + 9, 3));
    EXPECT_EQ(Helper::ShearingZ({2, 3}).MultiplyPoint(p), Vector3(1, 2, 3 + 2 + 6));
    EXPECT_EQ(Helper::Scaling(2).MultiplyPoint(p), Vector3(2, 4, 6));
    EXPECT_EQ(Helper::Scaling({1, 0, -1}).MultiplyPoint(p), Vector3(1, 0, -3));
    EXPECT_EQ(Helper::Translation({1, 1, 1}).MultiplyPoint(p), Vector3(2, 3, 4));
    // A quarter turn about y carries +x to -z. The tolerance absorbs the rounding in the
    // quaternion's sine and cosine.
    const Vector3 turned = Helper::Rotation(Quaternion::AngleAxis(90, {0, 1, 0})).MultiplyPoint({1, 0, 0});
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.z, -1, 1e-6);
}

TEST_F(HelperTest, DampenedMotionEasesTowardTheTargetWithoutPassingIt) {
    EXPECT_FLOAT_EQ(Helper::DampenFactor(2, 0.5f), 1 - std::exp(-1.0f));
    EXPECT_EQ(Helper::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Helper::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Helper::MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
    // Step = elapsed × minStep + distance × factor = 0.1 + 10 × (1 - e^-1).
    EXPECT_FLOAT_EQ(Helper::Dampen(0.0f, 10.0f, 1, 1, 0.1f), 0.1f + 10 * (1 - std::exp(-1.0f)));
    // e^-100 vanishes beside 1 in a float, so the factor is exactly 1 and the step covers the
    // whole distance.
    EXPECT_EQ(Helper::Dampen(0.0f, 10.0f, 100, 1, 0), 10.0f);

    // Dampening 0 makes the factor 1 - e^0 = 0, which leaves only elapsed × minStep = 4 as the
    // step. With a minStep of 40 the step is longer than the distance of 10 and must stop at the
    // target.
    const Vector3 v = Helper::Dampen3({0, 0, 0}, {0, 0, 10}, 0, 1, 4);
    EXPECT_EQ(v, Vector3(0, 0, 4));
    EXPECT_EQ(Helper::Dampen3({0, 0, 0}, {0, 0, 10}, 0, 1, 40), Vector3(0, 0, 10));
    // Current and target coincide, so there is no direction to move in; the point itself must come
    // back.
    EXPECT_EQ(Helper::Dampen3({1, 1, 1}, {1, 1, 1}, 0, 1, 0), Vector3(1, 1, 1));

    const Quaternion from = Quaternion::identity(), to = Quaternion::AngleAxis(90, {0, 1, 0});
    const Quaternion half = Helper::MoveTowards(from, to, 45);
    // q and -q are the same rotation, so the absolute dot product is compared with 1 rather than
    // the components with each other.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(half, Quaternion::AngleAxis(45, {0, 1, 0}))), 1, 1e-5);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(Helper::MoveTowards(to, to, 10), to)), 1, 1e-6);
    const Quaternion all = Helper::Dampen(from, to, 0, 1, 1000);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(all, to)), 1, 1e-6);
}

TEST_F(HelperTest, SceneObjectsAndComponents) {
    auto& parent = Helper::CreateGameObject("parent", nullptr);
    auto& child = Helper::CreateGameObject("child", &parent, {1, 2, 3}, Quaternion::identity(), {2, 2, 2});
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Helper::AddComponent<Engine::MeshFilter>(nullptr), nullptr);
    auto* filter = Helper::GetOrAddComponent<Engine::MeshFilter>(&child);
    ASSERT_NE(filter, nullptr);
    // The second call must find the component added by the first and not attach another one.
    EXPECT_EQ(Helper::GetOrAddComponent<Engine::MeshFilter>(&child), filter);
    EXPECT_TRUE(Helper::Enabled(filter));
    filter->SetEnabled(false);
    EXPECT_FALSE(Helper::Enabled(filter));
    // Enabled again first, so that the inactive parent is the only thing left that can make the
    // next answer false. The child itself is never deactivated.
    filter->SetEnabled(true);
    parent.SetActive(false);
    EXPECT_FALSE(Helper::Enabled(filter));
    EXPECT_FALSE(Helper::Enabled(nullptr));
    bool called = false;
    Helper::DestroyManaged([&] { called = true; });
    EXPECT_TRUE(called);
    // A plain pointer would not show that its object is gone; the Ref turns false once the object
    // is destroyed.
    Engine::Ref<Engine::GameObject> alive(&parent);
    EXPECT_EQ(Helper::Destroy(&parent), nullptr);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Tarq
