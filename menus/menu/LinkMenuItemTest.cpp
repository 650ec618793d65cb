/*
 * Checks the hex conversion and the three text rows against a small style table written for each
 * test that needs colours. The rows are built with test doubles for controller and builder, Update
 * is called by hand in place of the frame loop, and taps are made by calling the row's first
 * button callback. The controller records actions as "name:parameter", which the tests compare.
 */
#include "menus/menu/LinkMenuItem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/Paths.h"
#include "framework/Styles.h"
#include "framework/TestSupport.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

TEST(LinkMenuItemTest, FloatToHexRoundsHalvesToEven) {
    struct Case {
        float v;
        const char* hex;
    };
    // Times 255, the inputs give 127.5, about 128.01, 255, 0 and just over 25.5, which round to
    // 128, 128, 255, 0 and 26.
    for (Case k : {Case{0.5f, "80"}, {0.502f, "80"}, {1, "ff"}, {0, "00"}, {0.1f, "1a"}})
        EXPECT_EQ(FloatToHex(k.v), k.hex) << k.v;
}

class LinkRowsTest : public Interface::Testing::TextTest {
protected:
    // The folder is put back before the styles are reset, so a later load does not look in the
    // scratch folder.
    void TearDown() override {
        Paths::StreamingAssetsPath = _savedFolder;
        Styles::ResetForTesting();
        TextTest::TearDown();
    }
    // The style table the rows read: a packaged-data folder of the test's own.
    void UseStyles(const std::string& json) {
        // Call this once per test: a second call would save the scratch folder as the one to
        // restore.
        const std::string folder = Tarq::Testing::ScratchFolder("menu-styles");
        std::ofstream(folder + "/" + Styles::StyleTablePath) << json;
        _savedFolder = Paths::StreamingAssetsPath;
        Paths::StreamingAssetsPath = folder;
        Styles::ResetForTesting();
    }
    // Starts with the current folder, so TearDown changes nothing for a test that never calls
    // UseStyles.
    std::string _savedFolder = Paths::StreamingAssetsPath;
    Testing::TestController controller;
    Testing::TestBuilder builder;
};

TEST_F(LinkRowsTest, ALinkIsColouredFromItsStyleAndTappingItOpensItsAddress) {
    UseStyles(R"({"colors": {"red": [255, 0, 0, 255]}, "fontSizes": {}, "modes": {"normal": {"Red": "red"}}})");
    LinkMenuItem before(std::string("Credits2"), std::string("Made by"), "us", std::nullopt, "https://x.test", std::string("Red"));
    before.Init(&controller, &builder, &root->gameObject());
    // The red appears with this call; after Init alone the link would still carry 000000.
    before.Update(&controller, nullptr);
    EXPECT_EQ(before.Control()->Title(), "Made by <color=#ff0000>us</color>");
    EXPECT_EQ(before.Name(), "Credits2");
    before.Control()->OnButtonClick.front()(before.Control());
    EXPECT_EQ(controller.actions, std::vector<std::string>{"OpenUrl:https://x.test"});  // no click sound

    // An empty link adds neither a tag nor a space, an empty name falls back to "Credits", and a
    // missing colour tag to "MainInterface".
    LinkMenuItem after(std::string(""), std::nullopt, "", std::string("Thanks"), "", std::nullopt);
    EXPECT_EQ(after.BuildText(), "Thanks");
    EXPECT_EQ(after.Name(), "Credits");
    EXPECT_EQ(after.LinkColorTag(), "MainInterface");
}

TEST_F(LinkRowsTest, AHowToTitleTakesTheBodyColourWhenThereIsABody) {
    UseStyles(R"({"colors": {"blue": [0, 0, 255, 255], "grey": [128, 128, 128, 255]}, "fontSizes": {}, "modes": {"normal": {"HowToTitleColor": "blue", "HowToTextColor": "grey"}}})");
    HowToMenuItem withBody(std::nullopt, "Title", "Body");
    HowToMenuItem titleOnly(std::nullopt, "Title", "");
    for (HowToMenuItem* item : {&withBody, &titleOnly}) {
        item->Init(&controller, &builder, &root->gameObject());
        item->Update(&controller, nullptr);
        EXPECT_FALSE(item->Control()->MouseControl());
    }
    // The body's grey 128 is hex 80, so the title reads 808080 plus alpha ff; without a body the
    // title keeps its own blue.
    EXPECT_EQ(withBody.Control()->Title(), "<color=#808080ff>Title</color>\nBody");
    EXPECT_EQ(titleOnly.Control()->Title(), "<color=#0000ffff>Title</color>");
}

TEST_F(LinkRowsTest, AFAQRowScrollsToItsTarget) {
    FAQMenuItem question(std::string("q1"), "Why?", "", 2);
    question.Init(&controller, &builder, &root->gameObject());
    question.Control()->OnButtonClick.front()(question.Control());
    EXPECT_EQ(controller.actions, std::vector<std::string>{"ScrollToRow:2"});
}

}  // namespace
}  // namespace Tarq::Interface::Menu
