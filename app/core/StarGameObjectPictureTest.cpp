// A star drawn by its game object: under 16 pixels a sprite at its place, from 16 pixels on its
// body, a bright globe in a corona of the star's colour: bluish for an O star, reddish for an M
// star.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/core/StarGameObject.h"
#include "app/core/testdata/StarScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/testing/Pictures.h"
#include "render/surfaces/StarSurface.h"

namespace Tarq::Mirosa {
namespace {

using Engine::Color;
using Engine::Vector3;

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

class StarGameObjectPictureTest : public StarSceneTest::StarScene {
protected:
    void TearDown() override {
        if (object) Engine::GameObject::DestroyImmediate(object);
        StarScene::TearDown();
    }
    // The star 0.005 ahead of the camera, its game object stepped by its owner at that size on
    // screen until what it shows is settled, then drawn.
    StarGameObject* Draw(Sky::Star& s, float pixelSize, const std::string& picture) {
        s.position = {0, 0, Distance};
        object = &Engine::GameObject::Create("StarObject");
        auto* star = &object->AddComponent<StarGameObject>();
        star->Init(&s);
        Engine::Time::SetDeltaTime(0.1f);
        viewer->pixelSize = pixelSize;
        const bool wantModel = pixelSize >= StarGameObject::ModelPixelSize;
        EXPECT_TRUE(FramesUntil([&] {
            star->UpdateVisibility();
            return !wantModel || (star->model && star->model->gameObject().activeSelf());
        }));
        // Past the fades in and the sprite's grow-in.
        for (int i = 0; i < 10; ++i) {
            star->UpdateVisibility();
            Frames(1);
        }
        viewer->camera.Render();
        Engine::Testing::SavePicture(*target, picture);
        return star;
    }
    Color Pixel(float x, float y) const { return target->GetPixel(static_cast<int>(x), static_cast<int>(y)); }
    // Mean colour on a circle of `pixels` about the screen's centre.
    Color Ring(float pixels) const {
        Color sum(0, 0, 0, 1);
        constexpr int N = 72;
        for (int i = 0; i < N; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / N;
            const Color c = Pixel(Size / 2.0f + pixels * std::cos(a), Size / 2.0f + pixels * std::sin(a));
            sum = Color(sum.r + c.r / N, sum.g + c.g / N, sum.b + c.b / N, 1);
        }
        return sum;
    }
    // The globe's radius on screen.
    float DiscPixels() const {
        const float r = 0.5f * Sky::StarSurface::BaseStarSize;
        return static_cast<float>(r / Distance / std::tan(viewer->camera.fieldOfView * 3.14159265 / 360) * Size / 2);
    }

    static constexpr double Distance = 0.005;
    Engine::GameObject* object = nullptr;
};

TEST_F(StarGameObjectPictureTest, UnderSixteenPixelsAStarIsASpriteAtItsPlace) {
    StarGameObject* star = Draw(ostar, 8, "star-point");
    EXPECT_TRUE(star->point->gameObject().activeSelf());
    const Color centre = Pixel(Size / 2.0f, Size / 2.0f);
    EXPECT_GT(Brightness(centre), 0.3f) << "the sprite at the star's place";
    EXPECT_LT(Brightness(Pixel(Size / 2.0f + 12, Size / 2.0f + 12)), 0.3f * Brightness(centre))
        << "a round glow, not the sprite's square";
    EXPECT_LT(Brightness(Ring(60)), 0.02f) << "dark sky around it";
    // The sprite is small: no disc of the body's size with its corona.
    EXPECT_LT(Brightness(Ring(1.6f * DiscPixels())), 0.1f);
}

TEST_F(StarGameObjectPictureTest, FromSixteenPixelsAStarIsItsBodyInACoronaOfItsColour) {
    ASSERT_GT(DiscPixels(), 25);
    struct Case {
        Sky::Star* star;
        const char* picture;
        bool bluish;
    };
    for (const Case c : {Case{&ostar, "star-body-o", true}, Case{&mstar, "star-body-m", false}}) {
        SCOPED_TRACE(c.picture);
        StarGameObject* star = Draw(*c.star, 40, c.picture);
        EXPECT_FALSE(star->point->gameObject().activeSelf());
        const float disc = DiscPixels();
        const Color centre = Pixel(Size / 2.0f, Size / 2.0f);
        EXPECT_GT(Brightness(centre), 0.3f) << "the globe";
        const Color corona = Ring(1.3f * disc);
        // Fainter than the limb, but it shows on the dark sky.
        EXPECT_GT(Brightness(corona), 0.015f) << "the corona lights the sky outside the disc";
        if (c.bluish) {
            EXPECT_GT(corona.b, 1.5f * corona.r);
        } else {
            EXPECT_GT(corona.r, 1.5f * corona.b);
        }
        EXPECT_LT(Brightness(Ring(3.5f * disc)), Brightness(corona)) << "and falls off";
        Engine::GameObject::DestroyImmediate(object);
        object = nullptr;
    }
}

}  // namespace
}  // namespace Tarq::Mirosa
