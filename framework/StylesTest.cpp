/*
 * Feeds small JSON texts to the style table and checks the resolved values together with the exact
 * error lines captured by the fixture's log. The cases cover value forms, inheritance, loops,
 * broken input, comparison and the size modifier. Two more tests check the packaged file through
 * the shared instance, and the signal raised when the screen size changes.
 */
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Screen.h"
#include "framework/Orientation.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

using Engine::Color;
using Tarq::Styles;

namespace {

// One table holds good and deliberately bad entries side by side, which shows that a bad entry
// does not stop the load. "Body" is both a colour and a font size tag, to test which one wins.
const char* kStyles = R"({
  "colors": { "accent": [0, 128, 255, 255], "white": [255, 255, 255, 255], "bad": [1, 2, 3], "Body": [10, 20, 30, 255] },
  "alpha": { "half": 50, "junk": [1] },
  "fontSizes": { "Body": 14, "Title": "22", "junk": "x" },
  "modes": {
    "normal": { "Title": "white", "Caption": ["accent", 50], "Faded": ["accent", "half"], "Size": "12",
                "Text": "Body", "Rounded": 12.5, "Plain": [1, 2, 3, 4], "Missing": "nothing", "Odd": {}, "Flag": true },
    "dark": { "parent": "normal", "Title": "accent" },
    "night": { "parent": "nowhere" },
    "loopA": { "parent": "loopB", "A": "white" },
    "loopB": { "parent": "loopA", "B": "white" },
    "notAMode": 5
  }
})";

// The tolerance absorbs float rounding, as in 128 / 255 against 0.50196.
void ExpectColor(Color c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-5);
    EXPECT_NEAR(c.g, g, 1e-5);
    EXPECT_NEAR(c.b, b, 1e-5);
    EXPECT_NEAR(c.a, a, 1e-5);
}

class StylesTest : public Tarq::Testing::EngineTest {};

}  // namespace

TEST_F(StylesTest, ValuesResolveByTheirForm) {
    auto styles = Styles::FromText(std::string(kStyles));
    ASSERT_TRUE(styles->isLoaded());
    EXPECT_EQ(styles->CurrentModeTag(), "normal");
    // The tag accent has alpha 1, and 50 percent of it gives 0.5; "Faded" reaches the same value
    // through the alpha tag.
    ExpectColor(styles->ColorByKey("Caption"), 0, 0.50196f, 1, 0.5f);
    ExpectColor(styles->ColorByKey("Faded"), 0, 0.50196f, 1, 0.5f);
    ExpectColor(styles->ColorByKey("Title"), 1, 1, 1, 1);
    ExpectColor(styles->ColorByKey("Plain"), 1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f);
    EXPECT_EQ(styles->FontSizeByKey("Size"), 12);
    EXPECT_EQ(styles->FontSizeByKey("Rounded"), 12);  // halves to even
    EXPECT_EQ(styles->FontSizeByKey("Flag"), 1);
    // A text naming both a font-size tag and a colour tag is a font size.
    EXPECT_EQ(styles->FontSizeByKey("Text"), 14);
    Color c;
    // The entry was stored as a size only, so the colour lookup must miss.
    EXPECT_FALSE(styles->ColorByKey("Text", c));

    EXPECT_TRUE(log.HasError("Styles Error: tag bad isn't color"));
    EXPECT_TRUE(log.HasError("Styles Error: there isn't tag nothing"));
    EXPECT_TRUE(log.HasError("Styles Error: color tag Odd isn't tag or color"));
    EXPECT_TRUE(log.HasError("Styles Error: parent nowhere does not exist"));
}

TEST_F(StylesTest, ModesInheritFromTheirParent) {
    auto styles = Styles::FromText(std::string(kStyles));
    int changed = 0;
    auto c = styles->OnModeChanged.Subscribe([&] { ++changed; });
    styles->SetCurrentModeTag("dark");
    // Selecting the mode already in use must not raise the signal again.
    styles->SetCurrentModeTag("dark");
    EXPECT_EQ(changed, 1);
    ExpectColor(styles->ColorByKey("Title"), 0, 0.50196f, 1, 1);
    // "dark" has no Caption of its own, so the value comes through its parent.
    ExpectColor(styles->ColorByKey("Caption"), 0, 0.50196f, 1, 0.5f);  // from "normal"
    styles->SetCurrentModeTag("absent");
    EXPECT_TRUE(log.HasError("Styles Error: mode absent not loaded"));
    // The refused switch must leave the earlier mode selected.
    EXPECT_EQ(styles->CurrentModeTag(), "dark");

    // The missing parent leaves a mode without parent.
    styles->SetCurrentModeTag("night");
    // Drops the load errors, so that the checks below see only what the lookups log.
    log.errors.clear();
    EXPECT_EQ(styles->ColorByKey("Title"), Styles::DefaultColor);
    EXPECT_TRUE(log.HasError("Styles Error: color tag Title not exist"));
    // Neither key exists in "night", so the result is the default colour.
    ExpectColor(styles->ColorByKey("Nope", "Title"), 1, 0.92156863f, 0.015686275f, 1);
    EXPECT_EQ(styles->FontSizeByKey("Nope"), 100);
    EXPECT_TRUE(log.HasError("Styles Error: font tag Nope not exist"));
}

TEST_F(StylesTest, ALoopingParentChainIsReportedOnceAndEndsTheLookup) {
    auto styles = Styles::FromText(std::string(kStyles));
    int loops = 0;
    // Compares the prefix only, so the test does not depend on the mode at which the reported loop
    // starts.
    for (const auto& e : log.errors)
        if (e.rfind("Styles Error: parent chain loops: ", 0) == 0) ++loops;
    EXPECT_EQ(loops, 1);
    styles->SetCurrentModeTag("loopA");
    // Found one step up the loop, before the chain repeats.
    ExpectColor(styles->ColorByKey("B"), 1, 1, 1, 1);  // from loopB
    log.errors.clear();
    EXPECT_EQ(styles->ColorByKey("neither"), Styles::DefaultColor);
    EXPECT_EQ(styles->FontSizeByKey("neither"), 100);
    // One error for the colour and one for the size: both lookups ended and logged once.
    EXPECT_EQ(log.errors.size(), 2u);
}

// Each text fails at a different stage of the load. Valid JSON that is not an object gives the
// same error as text that does not parse.
TEST_F(StylesTest, BrokenFilesAnswerWithDefaults) {
    struct Case {
        std::optional<std::string> text;
        const char* error;
    };
    const Case cases[] = {
        {std::nullopt, "Styles Error: can't load"},
        {std::string(""), "Styles Error: can't load"},
        {std::string("[1, 2]"), "Styles Error: can't parse"},
        {std::string("{oops"), "Styles Error: can't parse"},
        {std::string(R"({"colors": 3})"), "Styles Error: can't load color tags"},
        {std::string(R"({"colors": {"a": [1,2,3,4]}, "modes": {}})"), "Styles Error: can't load fontSize tags"},
        {std::string(R"({"colors": {}, "fontSizes": {}})"), "Styles Error: can't load modes"},
    };
    for (const auto& c : cases) {
        log.errors.clear();
        auto styles = Styles::FromText(c.text);
        EXPECT_FALSE(styles->isLoaded());
        EXPECT_TRUE(log.HasError(c.error)) << c.error;
        // Selecting "normal" follows every failed load, so this second error is expected each
        // time.
        EXPECT_TRUE(log.HasError("Styles Error: mode normal not loaded"));
        log.errors.clear();
        EXPECT_EQ(styles->ColorByKey("a"), Styles::DefaultColor);
        EXPECT_EQ(styles->FontSizeByKey("a"), 100);
        // With nothing loaded, lookups must fall back silently.
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST_F(StylesTest, CompareModesAndFontSizeModifier) {
    auto styles = Styles::FromText(std::string(kStyles));
    log.errors.clear();
    styles->CompareModes("normal", "night");
    EXPECT_TRUE(log.HasError("Styles Error: color Title does not exist in night"));
    EXPECT_TRUE(log.HasError("Styles Error: font size Size does not exist in night"));
    styles->CompareModes("normal", "dark");
    // "dark" defines its own Title; keys it merely inherits would not be logged either.
    EXPECT_FALSE(log.HasError("Styles Error: color Title does not exist in dark"));
    styles->CompareModes("zzz", "normal");
    EXPECT_TRUE(log.HasError("Styles Error: mode zzz not exist"));
    styles->FontSizeModifier = [](const std::string& key, int size) { return key == "Size" ? size * 2 : size; };
    // The stored 12 is doubled on the way out; the table itself does not change.
    EXPECT_EQ(styles->FontSizeByKey("Size"), 24);
}

TEST_F(StylesTest, PackagedFileHasTheKeysTheInterfaceUses) {
    Tarq::Paths::StreamingAssetsPath = std::string(std::getenv("ZANDREL_SOURCE_DIR")) + "/data";
    // Forces the next Instance call to read from the folder just set, whatever was loaded before.
    Styles::ResetForTesting();
    Styles& styles = Styles::Instance();
    // The path can go now, because the table has already been read and later calls return the same
    // object.
    Tarq::Paths::StreamingAssetsPath.clear();
    EXPECT_TRUE(styles.isLoaded());
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(styles.CurrentModeTag(), "normal");
    EXPECT_EQ(&styles, &Styles::Instance());
    // Keeps this table from reaching later tests.
    Styles::ResetForTesting();
}

TEST_F(StylesTest, OrientationRaisesOnceForEachChangeAfterTheFirstFrame) {
    Engine::Screen::SetSize(1080, 1920);
    int changes = 0;
    auto c = Tarq::Orientation::Instance()->OrientationChanged.Subscribe([&] { ++changes; });
    // Lets the first size settle, which must not count as a change.
    Frames(2);
    EXPECT_EQ(changes, 0);
    Engine::Screen::SetSize(1920, 1080);
    Frames(2);
    EXPECT_EQ(changes, 1);
    // Still wider than tall: a new size alone has to raise the signal.
    Engine::Screen::SetSize(1920, 1000);
    Frames(1);
    EXPECT_EQ(changes, 2);
}
