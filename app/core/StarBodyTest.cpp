/*
 * Checks the star host by instantiating the packaged templates on the scene's stars and reading
 * back colours, transform and level of detail. Make leaves its two objects in the fixture's
 * pointers, which TearDown destroys. A test that calls Make more than once must destroy and clear
 * both in between, or the earlier pair is lost to TearDown.
 */
#include "app/core/StarBody.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/SkyObjectExtensions.h"
#include "app/core/StarGameObject.h"
#include "app/core/testdata/StarScene.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/ProminencesSurface.h"
#include "render/surfaces/StarSurface.h"
#include "sky/TimeManager.h"

namespace Tarq::Mirosa {
namespace {

using Sky::SkyUtils;
using T = SkyUtils::SpectralType;

// Compares channel by channel, so a failure names the channel that differs and rounding in the
// last float digits is tolerated.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

void ExpectVector(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class StarBodyTest : public StarSceneTest::StarScene {
protected:
    void TearDown() override {
        // The host goes before its parent, since Init hung it there, and both go before the scene
        // they were made in.
        if (made) Engine::GameObject::DestroyImmediate(made);
        if (parent) Engine::GameObject::DestroyImmediate(parent);
        StarScene::TearDown();
    }
    // The template's host, initialised on the star under a parent.
    StarBody* Make(const std::string& templateName, const Sky::Star& star) {
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(templateName);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer, hence EXPECT followed by a null return; callers assert on the result.
        EXPECT_NE(prefab, nullptr) << templateName;
        if (!prefab) return nullptr;
        // Stored in the fixture before the component is looked up, so TearDown still destroys an
        // instance that carries no StarBody.
        made = prefab->Instantiate(nullptr);
        StarBody* body = made ? made->GetComponent<StarBody>() : nullptr;
        EXPECT_NE(body, nullptr) << templateName << " carries a StarBody";
        if (!body) return nullptr;
        parent = &Engine::GameObject::Create("Star");
        body->Init(&star, &parent->transform(), nullptr);
        return body;
    }
    Engine::GameObject* made = nullptr;
    Engine::GameObject* parent = nullptr;
};

// The two packaged star templates make a star host whose surfaces take the colours of the star's
// spectral type (from its B−V), its own colour for the rest, and keep them through a style change.
TEST_F(StarBodyTest, EachTemplateMakesAStarColouredForItsSpectralType) {
    // Preconditions of the table below: if the scene's stars fell into other types, the rows
    // expected there would be the wrong ones.
    ASSERT_EQ(SkyUtils::SpectralTypeByBV(ostar.bv), T::O);
    ASSERT_EQ(SkyUtils::SpectralTypeByBV(mstar.bv), T::M);
    struct Case {
        const char* templateName;
        const Sky::Star* star;
        T type;
        bool prominences;
    };
    // Both types run through the full template, which has prominences; the low template must lack
    // them.
    const Case cases[] = {
        {StarGameObject::StarTemplate, &ostar, T::O, true},
        {StarGameObject::StarTemplate, &mstar, T::M, true},
        {StarGameObject::StarLowTemplate, &ostar, T::O, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " " + c.star->name());
        // Made anew for each case, so a logged error is reported under the template and star that
        // caused it.
        Tarq::Testing::LogCapture log;
        StarBody* body = Make(c.templateName, *c.star);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->skyObject, c.star);
        EXPECT_EQ(body->solarObject, nullptr);
        EXPECT_EQ(body->transform().parent(), &parent->transform());
        EXPECT_EQ(body->spectralType, c.type);
        ExpectColor(body->mainColor(), c.star->color());
        const StarColorSettings row = StarColorSettings::ForType(c.type);

        // The cast gives null both for a missing surface and for one of another class, so one
        // assertion covers the two.
        auto* globe = dynamic_cast<Sky::NewStarSurface*>(body->GetSurface("Sun2"));
        ASSERT_NE(globe, nullptr);
        ExpectVector(globe->detailColor, row.detailColor);
        ExpectVector(globe->detail2Color, row.detail2Color);
        ExpectVector(globe->activityColor, row.activityColor);
        Sky::Bodies::BaseSurface* corona = body->GetSurface("Corona");
        ASSERT_NE(dynamic_cast<Sky::CoronaSurface*>(corona), nullptr);
        ExpectColor(corona->mainColor, row.coronaColor);
        Sky::Bodies::BaseSurface* prominences = body->GetSurface("Prominences");
        // Compares presence with the expectation, so a low template that gained prominences fails
        // as surely as a full one that lost them.
        ASSERT_EQ(prominences != nullptr, c.prominences);
        if (prominences) {
            ASSERT_NE(dynamic_cast<Sky::ProminencesSurface*>(prominences), nullptr);
            ExpectColor(prominences->mainColor, row.prominenceColor);
        }

        // A style change is no colour change for a star.
        Sky::VisualState::OnStyleChanged().Raise();
        ExpectColor(corona->mainColor, row.coronaColor);
        ExpectColor(body->mainColor(), c.star->color());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        // Clearing the pointers keeps TearDown from destroying the same objects a second time if a
        // later case stops early.
        Engine::GameObject::DestroyImmediate(made);
        made = nullptr;
        Engine::GameObject::DestroyImmediate(parent);
        parent = nullptr;
    }
}

TEST_F(StarBodyTest, AnotherSpectralTypeRecoloursTheSurfaces) {
    StarBody* body = Make(StarGameObject::StarTemplate, ostar);
    ASSERT_NE(body, nullptr);
    // The field is set first and the update called after it. The K corona has red 1 where the O
    // row has 0.0941, so a surface left with its old colour fails below.
    body->spectralType = T::K;
    body->SpectralTypeUpdated();
    const StarColorSettings k = StarColorSettings::ForType(T::K);
    ExpectColor(body->colorSettings.coronaColor, k.coronaColor);
    ExpectColor(body->GetSurface("Corona")->mainColor, k.coronaColor);
    ExpectColor(body->GetSurface("Prominences")->mainColor, k.prominenceColor);
    ExpectVector(dynamic_cast<Sky::NewStarSurface*>(body->GetSurface("Sun2"))->detailColor, k.detailColor);
}

// Drawn at the star surfaces' size, turned as a star turns at the clock's date.
TEST_F(StarBodyTest, ItIsDrawnAtTheStarSizeAndTurnsAsAStar) {
    StarBody* body = Make(StarGameObject::StarTemplate, ostar);
    ASSERT_NE(body, nullptr);
    Sky::TimeManager::Instance().SetNowMode(false);
    // The second date is 25.05 / 4 = 6.2625 days after the first, so the turn is checked at two
    // moments and not just once.
    for (double jd : {2451545.0, 2451545.0 + 25.05 / 4}) {
        Sky::TimeManager::Instance().SetJD(jd);
        body->UpdateTransformation();
        const Engine::Vector3 s = body->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, Sky::StarSurface::BaseStarSize);
        EXPECT_FLOAT_EQ(s.y, Sky::StarSurface::BaseStarSize);
        EXPECT_FLOAT_EQ(s.z, Sky::StarSurface::BaseStarSize);
        const auto expected = Engine::Quaternion(
            SkyObjectExtensions::GetLocalRotation(&ostar, Sky::TimeManager::Instance().JD()));
        const Engine::Quaternion q = body->transform().localRotation();
        // The dot product of two unit quaternions is ±1 when they describe the same rotation; q
        // and −q turn alike, hence the absolute value.
        EXPECT_NEAR(std::abs(q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w), 1, 1e-5);
    }
}

// The level of detail: BaseStarSize × screen height / the viewer's tangent, 2a to the nearest
// power of two, log2 − 6 in [0, MAX_LODS]; with preloading, half the larger screen side.
TEST_F(StarBodyTest, ItsLevelOfDetailFollowsItsSizeOnScreen) {
    StarBody* body = Make(StarGameObject::StarTemplate, ostar);
    ASSERT_NE(body, nullptr);
    Engine::Screen::SetSize(1000, 500);
    struct Case {
        double a;  // pixels
        int lod;
    };
    // Worked for 200 pixels: 2a = 400, nearest power 512 = 2^9, level 9 − 6 = 3. For 64 it is 128
    // = 2^7, level 1. For 1e5 it is 2^18, and 12 is cut to 4; for 0.5 it is 2^0, and −6 is raised
    // to 0.
    for (const Case c : {Case{0.5, 0}, Case{40, 0}, Case{64, 1}, Case{200, 3}, Case{1e5, 4}}) {
        SCOPED_TRACE(c.a);
        // Inverts the formula in LODNumber: with a screen height of 500, this tangent gives back
        // exactly a pixels.
        viewer->SetTan(Sky::StarSurface::BaseStarSize * 500 / c.a);
        EXPECT_EQ(body->LODNumber(), c.lod);
    }
    viewer->SetTan(Sky::StarSurface::BaseStarSize * 500 / 0.5);
    Sky::VisualState::SupportPreloadSelectedObject = [] { return true; };
    // With the tangent kept, the new height gives only 0.1 pixel, which is level 0, so the level 2
    // below can come only from half the larger side, 200 / 2.
    Engine::Screen::SetSize(200, 100);
    EXPECT_EQ(body->LODNumber(), 2);  // a = 100: 256, 8 − 6
    EXPECT_EQ(body->PixelSize(), viewer->pixelSize);
}

}  // namespace
}  // namespace Tarq::Mirosa
