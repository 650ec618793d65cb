// What a coordinate field's substrate shows: the colour of its validity's tag, probed in
// offscreen pictures.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Texture2D.h"
#include "framework/Styles.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/CoordinateValidator.h"
#include "ui/widgets/testdata/PictureTest.h"

namespace Tarq::Interface {
namespace {

// Draws the substrates off screen and compares pixels with the style colours. The validator is
// called directly, without edit texts, so only its choice of colour is under test.
class CoordinateFieldPictureTest : public Testing::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        // A plain white texture leaves the sprite's own colour as the only thing that tints the
        // sampled pixel.
        white = std::make_shared<Engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
        white->Apply();
    }
    Sprite& Substrate(Control& parent, float x) {
        Sprite& s = MakeAt<Sprite>("substrate", {x, 0}, {60, 30}, &parent);
        s.gameObject().SetLayer(Engine::LayerMask::NameToLayer("UI"));
        EXPECT_TRUE(s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Sprite@1"), true));
        s.SetTexture(white, true);
        return s;
    }
    // Sets a different colour tag for each state, so a pixel tells which one was chosen. The first
    // field accepts 0 to 90 and the others 0 to 59.
    template <typename V>
    V& Group(Control& holder, std::vector<Sprite*> substrates) {
        V& v = holder.gameObject().AddComponent<V>();
        v._defaultColor = "Body";
        v._validColor = "Accent";
        v._nonValidColor = "orbit";
        std::vector<CoordinateField> fields;
        CoordinateType types[3] = {CoordinateType::Degrees, CoordinateType::Minutes, CoordinateType::Seconds};
        for (size_t i = 0; i < substrates.size(); ++i) {
            CoordinateField f;
            f._substrate = substrates[i];
            f._type = types[i % 3];
            f._range = i == 0 ? Engine::Vector2(0, 90) : Engine::Vector2(0, 59);
            fields.push_back(f);
        }
        v.SetFields(std::move(fields));
        return v;
    }
    // Frames run before drawing, so a colour set just before the call has time to reach the
    // picture.
    Engine::Color At(const std::string& name, float x) {
        Frames(2);
        return Draw(name).GetPixel(X(x), Y(0));
    }
    // The style's colour drawn over the black background with its alpha.
    static void ExpectNear(Engine::Color c, const char* key, const std::string& what) {
        Engine::Color k = Styles::Instance().ColorByKey(key);
        // Over black, a component of 0.8 at alpha 0.5 is expected as 0.4.
        EXPECT_NEAR(c.r, k.r * k.a, 0.015) << what;
        EXPECT_NEAR(c.g, k.g * k.a, 0.015) << what;
        EXPECT_NEAR(c.b, k.b * k.a, 0.015) << what;
    }
    std::shared_ptr<Engine::Texture2D> white;
};

TEST_F(CoordinateFieldPictureTest, TheSubstrateTakesTheColourOfItsState) {
    Control& holder = MakeAt<Control>("group", {0, 0}, {400, 100});
    Sprite& s = Substrate(holder, -100);
    auto& v = Group<CoordinateValidatorDDD>(holder, {&s});
    v.OnValidateData(nullptr, std::string("45"));
    ExpectNear(At("field-valid", -100), "Accent", "valid");
    // A lone minus is neither empty nor a number, so it must show as invalid and not as the
    // default.
    v.OnValidateData(nullptr, std::string("-"));
    ExpectNear(At("field-invalid", -100), "orbit", "invalid");
    v.OnValidateData(nullptr, std::string(""));
    ExpectNear(At("field-empty", -100), "Body", "empty");
    // The three states differ on screen.
    EXPECT_NE(Styles::Instance().ColorByKey("Accent"), Styles::Instance().ColorByKey("orbit"));
}

TEST_F(CoordinateFieldPictureTest, AnOverRangeGroupShowsEveryFieldInvalid) {
    Control& holder = MakeAt<Control>("group", {0, 0}, {400, 100});
    Sprite& d = Substrate(holder, -100);
    Sprite& m = Substrate(holder, 0);
    Sprite& sec = Substrate(holder, 100);
    auto& v = Group<CoordinateValidatorDMS>(holder, {&d, &m, &sec});
    v._maxValue = 90;
    // The validator finds a field by its text field; these have none, so the values are set as
    // typing would leave them and the group is validated through an empty report.
    v._fields[0].ParseResult = 90;
    v._fields[0].IsEmpty = false;
    v._fields[1].ParseResult = 30;
    v._fields[1].IsEmpty = false;
    // Each value is within its own range, but 90 + 30/60 = 90.5 exceeds the maximum of 90, so the
    // whole group turns invalid, the empty seconds included.
    v.OnValidateData(nullptr, std::string());
    for (float x : {-100.0f, 0.0f, 100.0f}) ExpectNear(At("dms-over-range", x), "orbit", "field at " + std::to_string(x));
    // With 0 minutes the sum is exactly 90, which is still allowed, and the empty seconds return
    // to the default colour.
    v._fields[1].ParseResult = 0;
    v.OnValidateData(nullptr, std::string());
    ExpectNear(At("dms-at-max", -100), "Accent", "degrees at the maximum");
    ExpectNear(At("dms-at-max", 100), "Body", "empty seconds");
}

}  // namespace
}  // namespace Tarq::Interface
