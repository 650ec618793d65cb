// The image alert: its two arrangements, the buttons, a turn, the picture served by a test
// server, and what happens to the picture after closing.
#include "menus/alerts/ImageAlert.h"

#include <gtest/gtest.h>

#include "content/testing/ContentTest.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "menus/alerts/testing/AlertsTestSupport.h"
#include "resources/textures/TextureLoaderComponent.h"
#include "services/TextureLoader.h"

namespace Tarq::Interface::Alerts {
namespace {

// Gives the tests an alert manager and collects in answers the button names its callback reports,
// so a test can check both which button answered and in what order.
class ImageAlertTest : public Testing::AlertsTest {
protected:
    void SetUp() override {
        AlertsTest::SetUp();
        MakeManager();
    }
    // Settles before returning, so callers can read laid-out sizes and tap buttons straight away.
    // Passing nullopt as cancel asks for an alert with the OK button alone.
    ImageAlert& Show(std::shared_ptr<Engine::Texture2D> texture, const std::optional<std::string>& cancel = "Later") {
        EXPECT_TRUE(manager->ShowImageAlert("Ad", "A new app", "See the sky in 3D", std::move(texture), "Install", cancel,
                                            [this](const std::string& a) { answers.push_back(a); }));
        Settle();
        return *manager->Image();
    }
    static std::shared_ptr<Engine::Texture2D> Solid(Engine::Color c) {
        auto t = std::make_shared<Engine::Texture2D>(16, 16);
        // One colour for each of the 16 x 16 = 256 pixels.
        t->SetPixels(std::vector<Engine::Color>(256, c));
        t->Apply();
        return t;
    }
    std::vector<std::string> answers;
};

// With 600 x 1000 available, half the height, 500, is less than the width, so the box starts at
// 500 x 1000 and the picture is 500 square. Only the height may then shrink, which is why it is
// checked as a range and the width exactly.
TEST_F(ImageAlertTest, InPortraitTheBoxIsTwiceAsHighAsWideWithThePictureOnTop) {
    SetScreen(700, 1200);
    manager->ShowImageAlert("Ad", "Title", "Text", Solid({1, 0, 0, 1}), nullptr);
    ImageAlert& a = *manager->Image();
    a.DesignSize = {600, 1000};
    Settle();  // the box is laid out once the staged opening ends
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.x, 500);
    EXPECT_LT(a.boxControl->DesignSize.y, 1000);  // shortened to what the texts need
    EXPECT_GT(a.boxControl->DesignSize.y, 500);
    EXPECT_EQ(a.imageControl->DesignSize, Engine::Vector2(500, 500));
    EXPECT_EQ(a.image->DesignSize, Engine::Vector2(500, 500));
    EXPECT_FLOAT_EQ(a.messageControl->BorderMax.y, 500);
    EXPECT_FLOAT_EQ(a.messageControl->BorderMin.x, 0);
    EXPECT_FLOAT_EQ(a.image->MaskBorderBottom, 0);
}

// With 1000 x 400 available, the height of 400 is less than half the width, 500, so two squares of
// 400 make a box of 800 x 400. The turn checks that values set for landscape, such as the
// message's left border and the mask's right border, are replaced and not left over.
TEST_F(ImageAlertTest, InLandscapeThePictureTakesTheLeftHalfAndTurningLaysItOutAgain) {
    SetScreen(1200, 700);
    manager->ShowImageAlert("Ad", "Title", "Text", Solid({1, 0, 0, 1}), nullptr);
    ImageAlert& a = *manager->Image();
    a.DesignSize = {1000, 400};
    Settle();
    EXPECT_EQ(a.boxControl->DesignSize, Engine::Vector2(800, 400));
    EXPECT_EQ(a.imageControl->DesignSize, Engine::Vector2(400, 400));
    EXPECT_FLOAT_EQ(a.messageControl->BorderMin.x, 400);
    EXPECT_FLOAT_EQ(a.messageControl->size(true).x, 400);
    EXPECT_FLOAT_EQ(a.image->MaskBorderRight, 0);
    // Landscape keeps the full mask height and drops the right border; after the turn the right
    // border of 8 is back, which shows that the layout still works from the recorded values.
    EXPECT_FLOAT_EQ(a.image->mask_uv_height, 32);
    // Turned to portrait: the picture on top again.
    Turn(700, 1200);
    // Maxima 660 x 400 now: the largest 1:2 box is 200 wide.
    EXPECT_FLOAT_EQ(a.boxControl->DesignSize.x, 200);
    EXPECT_EQ(a.imageControl->DesignSize.x, a.boxControl->DesignSize.x);
    EXPECT_FLOAT_EQ(a.messageControl->BorderMin.x, 0);
    EXPECT_FLOAT_EQ(a.messageControl->BorderMax.y, a.imageControl->DesignSize.y);
    EXPECT_FLOAT_EQ(a.image->MaskBorderRight, 8);
}

// The first showing hides the cancel button and the second has to bring it back on the same alert,
// since a is still used after the second call.
TEST_F(ImageAlertTest, OnlyAnOkCaptionHidesTheCancelButton) {
    ImageAlert& a = Show(Solid({1, 0, 0, 1}), std::nullopt);
    EXPECT_FALSE(a.buttonCancel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a.buttonsControl->DesignSize.y, a.buttonOk->DesignSize.y);
    // The first alert has to be answered and settled before the next one is asked for.
    TapOn(*a.buttonOk);
    Settle();
    ASSERT_TRUE(manager->ShowImageAlert("Ad", "A", "B", Solid({0, 1, 0, 1}), "OK", "Later",
                                        [this](const std::string& action) { answers.push_back(action); }));
    Settle();
    EXPECT_TRUE(a.buttonCancel->gameObject().activeSelf());
    // Cancel sits one gap below OK, so the button area grows from one button height to two plus
    // the gap.
    EXPECT_FLOAT_EQ(a.buttonCancel->BorderMax.y, a.buttonOk->DesignSize.y + a.spaces);
    EXPECT_FLOAT_EQ(a.buttonsControl->DesignSize.y, 2 * a.buttonOk->DesignSize.y + a.spaces);
    // The least width is a third of the button area; one unit is allowed for rounding.
    EXPECT_GE(a.buttonCancel->DesignSize.x, a.buttonsControl->size(true).x / 3 - 1);
    TapOn(*a.buttonCancel);
    EXPECT_EQ(answers, (std::vector<std::string>{"ButtonOk", "ButtonCancel"}));
}

// The manager made by SetUp is destroyed and replaced by one built without the template. A refused
// request has to return false and leave no alert open.
TEST_F(ImageAlertTest, WithoutATemplateThereIsNoImageAlert) {
    Engine::GameObject::DestroyImmediate(managerNode);
    MakeManager(false);
    EXPECT_FALSE(manager->IsImageAlertSupported());
    EXPECT_FALSE(manager->ShowImageAlert("Ad", "A", "B", Solid({1, 0, 0, 1}), nullptr));
    EXPECT_FALSE(manager->IsAlertOpened());
}

// The picture from a server on 127.0.0.1.
class ImageAlertPictureTest : public ImageAlertTest {
protected:
    void SetUp() override {
        ImageAlertTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        TextureLoaderComponent::Install();
        Paths::TemporaryCachePath.clear();
        Paths::PersistentDataPath.clear();
        // Filled before the server starts, because the handler reads this member when a request
        // arrives. Green 128 of 255 is about 0.5, the middle of the range Orange accepts.
        picture = Content::Testing::Png(64, 64, Engine::Color32(255, 128, 0, 255));
        server.server.Get("/ads/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        server.Start();
        // The server's address is read only after Start, and both the config value and the
        // picture's path are built from it.
        Engine::Config::Set("ServerURL", server.Url());
        address = server.Url() + "/ads/picture.png";
    }
    void TearDown() override {
        // Stopped before the fixture goes away, since the handler captures this and reads picture.
        // Clearing the loader then keeps it from carrying over into later tests.
        server.Stop();
        TextureLoader::Implementation = nullptr;
        ImageAlertTest::TearDown();
    }
    // The load is asynchronous, so frames are run until the texture is there, and the layout is
    // settled after that. The checks are EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    ImageAlert& ShowPath() {
        EXPECT_TRUE(manager->ShowImageAlert("Ad", "A new app", "See the sky in 3D", address,
                                            [this](const std::string& a) { answers.push_back(a); }));
        ImageAlert& a = *manager->Image();
        EXPECT_TRUE(FramesUntil([&] { return a.ImageTexture() != nullptr; }));
        Settle();
        return a;
    }
    static bool Orange(Engine::Color c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.6f && c.b < 0.1f; }
    // Whether the picture fills the top of the box: orange near the box's top corners and centre
    // of its upper square, the box's colour just below that square.
    void ExpectPictureOnTop(ImageAlert& a, const std::string& name) {
        const auto& screen = Draw(name);
        const Engine::Vector2 box = a.boxControl->size(false);
        // Screen y grows upwards here, so the top edge is the centre plus half the height, and the
        // samples below it subtract.
        const Engine::Vector2 centre = Screen(a.boxControl->position());
        const float left = centre.x - box.x / 2, top = centre.y + box.y / 2;
        const float side = a.imageControl->size(false).x;
        // Fatal on purpose: the sample points below assume a picture as wide as the box.
        ASSERT_NEAR(side, box.x, 0.5);
        EXPECT_TRUE(Orange(screen.GetPixel(static_cast<int>(left + 4), static_cast<int>(top - 4))));
        EXPECT_TRUE(Orange(screen.GetPixel(static_cast<int>(left + box.x - 5), static_cast<int>(top - 4))));
        EXPECT_TRUE(Orange(screen.GetPixel(static_cast<int>(centre.x), static_cast<int>(top - side / 2))));
        // The last two samples lie on either side of the picture's lower edge. With top at 900 and
        // a side of 500 the edge is at 400: 403 must be orange and 394 must show the box.
        EXPECT_TRUE(Orange(screen.GetPixel(static_cast<int>(centre.x), static_cast<int>(top - side + 3))));
        EXPECT_TRUE(Near(screen.GetPixel(static_cast<int>(left + 4), static_cast<int>(top - side - 6)), AlertTemplates::BoxColor()));
    }
    Engine::Testing::LoopbackServer server;
    std::string picture, address;
};

TEST_F(ImageAlertPictureTest, InPortraitThePictureFillsTheTopOfTheBox) {
    ImageAlert& a = ShowPath();
    EXPECT_TRUE(a.OwnsTexture());
    ExpectPictureOnTop(a, "image-alert-portrait");
}

TEST_F(ImageAlertPictureTest, ClosingLetsGoOfALoadedPictureAndTheSamePathLoadsAgain) {
    ImageAlert& a = ShowPath();
    // A weak pointer watches the texture without keeping it alive, so the expiry below proves that
    // no holder is left, the sprite included.
    std::weak_ptr<Engine::Texture2D> loaded = a.ImageTexture();
    TapOn(*a.buttonCancel);
    Settle();
    EXPECT_EQ(answers, std::vector<std::string>{"ButtonCancel"});
    EXPECT_EQ(a.ImageTexture(), nullptr);
    EXPECT_TRUE(a.ImagePath().empty());
    EXPECT_TRUE(loaded.expired());
    ShowPath();
    // One request for each showing: closing cleared the path, so the second was not taken for a
    // repeat.
    EXPECT_EQ(server.Requests().size(), 2u);
    ExpectPictureOnTop(a, "image-alert-again");
}

// Show receives a copy of the pointer, so the test stays a holder throughout. A count of 1 after
// closing means the alert and its sprite have let go, and the second showing proves the texture is
// still usable.
TEST_F(ImageAlertPictureTest, ACallersPictureIsLeftToTheCallerAndShowsAgain) {
    auto texture = Solid(Engine::Color(1, 128.0f / 255, 0, 1));
    ImageAlert& a = Show(texture);
    EXPECT_FALSE(a.OwnsTexture());
    TapOn(*a.buttonOk);
    Settle();
    EXPECT_EQ(texture.use_count(), 1);  // only the caller holds it now
    EXPECT_EQ(texture->width(), 16);
    Show(texture);
    ExpectPictureOnTop(a, "image-alert-callers");
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
