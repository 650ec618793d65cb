/*
 * Checks the parser with a table of texts, then both validators on controls built below a holder
 * object. Typing is simulated by handing text to the installed handler or to OnValidateData, so
 * the edit fields' own text plays no part. States are read back as values, flags and colour tags,
 * and a counter in the fixture records how often the listeners were told.
 */
#include "ui/widgets/CoordinateValidator.h"

#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "framework/Dispatcher.h"
#include "framework/Singleton.h"
#include "framework/Styles.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"
#include "ui/text/TextTestSupport.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface {
namespace {

TEST(CoordinateParseTest, PatternsAndNumbers) {
    struct Case {
        const char* text;
        bool isInt;
        std::optional<double> expected;
    };
    // Empty braces mean that no number is expected. Either side of the point may be empty, as in
    // "12." and ".5", but not both. The same "12.5" that is fine as a decimal fails as a whole
    // number.
    const Case cases[] = {
        {"12", true, 12},       {"-7", true, -7},        {"007", true, 7},         {"12.", false, 12},
        {".5", false, 0.5},     {"-.25", false, -0.25},  {"-33.86785", false, -33.86785},
        {"", false, {}},        {"-", false, {}},        {".", false, {}},         {"-.", false, {}},
        {"1e5", false, {}},     {"1E5", false, {}},      {"+5", false, {}},        {"+5", true, {}},
        {"12,5", false, {}},    {" 12", false, {}},      {"12 ", false, {}},       {"1 2", true, {}},
        {"12.5", true, {}},     {"1.2.3", false, {}},    {"--1", false, {}},       {"1-", false, {}},
        {"0x10", true, {}},     {"inf", false, {}},      {"nan", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoordinateValidator::Parse(std::string(c.text), c.isInt), c.expected) << '"' << c.text << '"';
    // A missing text is treated like an empty one.
    EXPECT_EQ(CoordinateValidator::Parse(std::nullopt, false), std::nullopt);
    // More digits than a double can hold as a finite number.
    EXPECT_EQ(CoordinateValidator::Parse(std::string(400, '9'), true), std::nullopt);
}

// Builds validators with their fields and counts TextChanged in changes. The counter belongs to
// the fixture, so it starts at 0 in each test.
class CoordinateValidatorTest : public Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::GUI::ResetForTesting();
        Engine::RenderPipeline::Install();
    }
    void TearDown() override {
        // The pipeline was installed after the base set-up, so it is removed before the base
        // tear-down.
        Engine::RenderPipeline::Uninstall();
        TextTest::TearDown();
        Engine::GUI::ResetForTesting();
    }
    // A field with its text field, substrate and placeholder under the validator's object.
    CoordinateField MakeField(Control& parent, const std::string& name, CoordinateType type, Engine::Vector2 range) {
        CoordinateField f;
        // The controls must lie below the validator's object, because Recolor walks down from
        // there and would not reach them elsewhere. The frame reference stays unset, as the
        // validators do not use it.
        auto& edit = Make<EditText>(name, &parent);
        auto& substrate = Make<Sprite>(name + "Substrate", &parent);
        auto& placeholder = Make<SpriteText>(name + "Placeholder", &parent);
        placeholder.font = Fixed();
        f._editText = &edit;
        f._substrate = &substrate;
        f._placeholder = &placeholder;
        f._type = type;
        f._range = range;
        return f;
    }
    template <typename V>
    V& MakeValidator(Control*& holder) {
        // The holder is handed back so that the caller can make the fields below it.
        holder = &Make<Control>("group");
        V& v = holder->gameObject().AddComponent<V>();
        // All five tags differ, so a tag chosen for the wrong state or put on the wrong control
        // fails a comparison.
        v._defaultColor = "Body";
        v._validColor = "Accent";
        v._nonValidColor = "orbit";
        v._placeholderValidColor = "Caption";
        v._placeholderNonValidColor = "Disabled";
        v.TextChanged.push_back([this] { ++changes; });
        return v;
    }
    static std::string Background(const CoordinateField& f) { return f._substrate->colorTag; }
    static std::string PlaceholderTag(const CoordinateField& f) { return f._placeholder->colorTag; }

    int changes = 0;
};

TEST_F(CoordinateValidatorTest, DecimalFieldStatesAndColours) {
    Control* holder = nullptr;
    auto& v = MakeValidator<CoordinateValidatorDDD>(holder);
    v.SetFields({MakeField(*holder, "lat", CoordinateType::Degrees, {-90, 90})});
    struct Case {
        const char* text;
        bool valid, empty;
        std::optional<double> value;
        const char *background, *placeholder;
    };
    // One validator takes these texts in turn, so each row also checks that nothing of the row
    // before remains. "90.0001" is out of range yet keeps its parsed value, while "-" has none;
    // both are invalid.
    const Case cases[] = {
        {"", true, true, {}, "Body", "Caption"},
        {"90", true, false, 90, "Accent", "Caption"},
        {"-90", true, false, -90, "Accent", "Caption"},
        {"90.0001", false, false, 90.0001, "orbit", "Disabled"},
        {"-", false, false, {}, "orbit", "Disabled"},
        {".", false, false, {}, "orbit", "Disabled"},
        {"12.", true, false, 12, "Accent", "Caption"},
    };
    for (const Case& c : cases) {
        int before = changes;
        // The field's report reaches the validator through the handler it installed.
        EditText* edit = v._fields[0].GetEditText();
        // Exactly one handler: hooking replaces the list instead of adding to it.
        ASSERT_EQ(edit->OnTextChanged.size(), 1u);
        edit->OnTextChanged[0](edit, c.text);
        EXPECT_EQ(v.IsValid(), c.valid) << c.text;
        EXPECT_EQ(v.IsEmpty(), c.empty) << c.text;
        EXPECT_EQ(v.ParseResult(), c.value) << c.text;
        EXPECT_EQ(Background(v._fields[0]), c.background) << c.text;
        EXPECT_EQ(PlaceholderTag(v._fields[0]), c.placeholder) << c.text;
        // One report raises TextChanged once, whether the text is valid or not.
        EXPECT_EQ(changes, before + 1) << c.text;
    }
    // The substrate took the colour of its tag from the style table.
    Engine::Color expected = Styles::Instance().ColorByKey("orbit");
    // The table ended on the valid "12.", so an invalid text is needed to bring the invalid colour
    // back.
    v._fields[0].GetEditText()->OnTextChanged[0](v._fields[0].GetEditText(), "-");
    EXPECT_EQ(v._fields[0]._substrate->color, expected);
    // If the two styles had the same colour, the check above could pass without any recolouring.
    EXPECT_NE(expected, Styles::Instance().ColorByKey("Body"));
}

// Adds a degrees, minutes and seconds group. The ranges start at 0, so a negative number in any
// part is invalid, and 90 limits each degrees entry as well as the sum.
class DmsTest : public CoordinateValidatorTest {
protected:
    CoordinateValidatorDMS& MakeDms() {
        Control* holder = nullptr;
        auto& v = MakeValidator<CoordinateValidatorDMS>(holder);
        v._maxValue = 90;
        v.SetFields({MakeField(*holder, "deg", CoordinateType::Degrees, {0, 90}),
                     MakeField(*holder, "min", CoordinateType::Minutes, {0, 59}),
                     MakeField(*holder, "sec", CoordinateType::Seconds, {0, 59.9999f})});
        return v;
    }
    static void Type(CoordinateValidatorDMS& v, size_t k, const char* text) {
        // Passing the field's own EditText matters: OnValidateData finds the field to update by
        // comparing pointers.
        v.OnValidateData(v._fields[k].GetEditText(), std::string(text));
    }
};

TEST_F(DmsTest, CombiningTable) {
    struct Case {
        const char *d, *m, *s;
        std::optional<double> value;
        bool valid, empty;
    };
    // Validity and value are separate results: a part that does not parse drops out of the sum
    // without clearing it, and a part out of range still counts. 89|59|59.9999 comes to about
    // 89.99999997, just under the maximum.
    const Case cases[] = {
        {"", "", "", {}, false, true},
        {"33", "52", "4", 33 + 52 / 60.0 + 4 / 3600.0, true, false},
        {"", "30", "", 0.5, true, false},
        {"", "", "3600", 1, false, false},  // combines to 1, but 3600 is out of the seconds' range
        {"", "", "36.5", 36.5 / 3600, true, false},
        {"90", "", "", 90, true, false},  // the maximum itself
        {"89", "59", "59.9999", 89 + 59 / 60.0 + 59.9999 / 3600, true, false},
        {"90", "0", "0.0001", 90 + 0.0001 / 3600, false, false},  // above the maximum
        {"10.5", "", "", {}, false, false},  // degrees are whole
        {"10", "1.5", "", 10, false, false},  // and so are minutes: only the degrees count
        {"-", "", "", {}, false, false},
    };
    for (const Case& c : cases) {
        // A new group for each row, so no part keeps a result from the row before.
        auto& v = MakeDms();
        Type(v, 0, c.d);
        Type(v, 1, c.m);
        Type(v, 2, c.s);
        std::string name = std::string(c.d) + "|" + c.m + "|" + c.s;
        // Must stop the test on a mismatch, since the value is dereferenced below.
        ASSERT_EQ(v.ParseResult().has_value(), c.value.has_value()) << name;
        if (c.value) {
            EXPECT_NEAR(*v.ParseResult(), *c.value, 1e-9) << name;
        }
        EXPECT_EQ(v.IsValid(), c.valid) << name;
        EXPECT_EQ(v.IsEmpty(), c.empty) << name;
    }
}

TEST_F(DmsTest, SecondsAloneAt3600GiveOne) {
    auto& v = MakeDms();
    // A range changed after SetFields still counts, because IsValid reads it at each call. Here
    // 3600 / 3600 gives 1 with the seconds in range, unlike in the table above.
    v._fields[2]._range = {0, 3600};
    v._maxValue = 180;
    Type(v, 2, "3600");
    ASSERT_TRUE(v.ParseResult());
    EXPECT_DOUBLE_EQ(*v.ParseResult(), 1);
    EXPECT_TRUE(v.IsValid());
}

TEST_F(DmsTest, OneBadFieldOrAnOverRangeGroupShowsEveryFieldInvalid) {
    auto& v = MakeDms();
    Type(v, 0, "45");
    // Empty fields count as valid, so their placeholders match that of the filled one; only the
    // backgrounds tell them apart.
    for (auto& f : v._fields) EXPECT_EQ(PlaceholderTag(f), "Caption");
    EXPECT_EQ(Background(v._fields[0]), "Accent");
    EXPECT_EQ(Background(v._fields[1]), "Body");
    Type(v, 1, "75");  // minutes out of range: the group is invalid
    for (auto& f : v._fields) {
        EXPECT_EQ(Background(f), "orbit");
        EXPECT_EQ(PlaceholderTag(f), "Disabled");
    }
    Type(v, 1, "30");
    EXPECT_TRUE(v.IsValid());
    // Nothing was typed into the seconds, but the group failure had marked them; the next valid
    // report returns them to the empty colour.
    EXPECT_EQ(Background(v._fields[2]), "Body");
    Type(v, 0, "90");  // 90° 30′ is above the maximum although every field is in range
    EXPECT_FALSE(v.IsValid());
    for (auto& f : v._fields) EXPECT_EQ(Background(f), "orbit");
    // Four texts were typed, and each raised TextChanged once.
    EXPECT_EQ(changes, 4);
}

TEST_F(DmsTest, AGroupOfFewerThanThreeFieldsHasNoValue) {
    Control* holder = nullptr;
    auto& v = MakeValidator<CoordinateValidatorDMS>(holder);
    v.SetFields({MakeField(*holder, "deg", CoordinateType::Degrees, {0, 90})});
    v.OnValidateData(v._fields[0].GetEditText(), std::string("10"));
    // The only field is valid by itself with 10, but without three fields there is no combined
    // value, and without a value the group is invalid.
    EXPECT_FALSE(v.ParseResult());
    EXPECT_FALSE(v.IsValid());
}

}  // namespace
}  // namespace Tarq::Interface
