/*
 * Drives the whole form through its own widgets: a fixture builds three rows with edit texts,
 * validators and tabs, and tests then type, move focus, press return and tap tabs. Text and focus
 * changes come back through the native views and the dispatcher, so an expectation holds only
 * after Deliver has passed the reports on and run frames. The form's two callbacks append to the
 * fixture's validity and modes lists, whose last entries the tests read. The sizing test builds
 * its own small forms, since the layout choice is made once for each form.
 */
#include "ui/widgets/CoordinateControl.h"

#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "ui/core/BridgeControl.h"
#include "ui/text/TextTestSupport.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/CoordinateValidator.h"
#include "ui/widgets/EditText.h"
#include "ui/widgets/EditTextPlugin.h"
#include "ui/widgets/TabControl.h"

namespace Tarq::Interface {
namespace {

using LocationService::Location;

// The form's template: three rows, each with a one-field DDD section and a DMS section (three
// fields and a hemisphere switch for latitude and longitude, one field for elevation), and the
// mode switch. Ranges: degrees 0–90 or 0–180, minutes 0–59, seconds 0–59.9999, signed decimals.
class CoordinateControlTest : public Testing::TextTest {
protected:
    // The order matters: singletons are reset before the dispatcher is ensured, so the test works
    // with the dispatcher made here, and tabPrefab must exist before Build, because Tabs hands it
    // to each tab control.
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        Engine::GUI::ResetForTesting();
        // No language holder: the placeholders show their tags.
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        Engine::RenderPipeline::Install();
        // The object stays inactive while its two looks and the check box are added and becomes
        // active only when complete.
        tabPrefab = std::make_shared<Engine::ObjectTemplate>("Tab", [](Engine::GameObject& parent) {
            auto& o = Engine::GameObject::Create("Tab", &parent);
            o.SetActive(false);
            for (const char* look : {"off", "on"}) {
                auto& t = Engine::GameObject::Create(look, &o).AddComponent<SpriteText>();
                t.forcedScale = 1;
                t.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
                t.font = Fixed();
            }
            auto& box = o.AddComponent<CheckBox>();
            box.forcedScale = 1;
            box.Anchor = {Control::RATIO, Control::BOTH_SIDE};
            o.SetActive(true);
            return &o;
        });
        Build();
    }
    // Uninstalling the pipeline pairs with the Install in SetUp; the GUI state is reset last,
    // after the base class has finished its own teardown.
    void TearDown() override {
        Engine::RenderPipeline::Uninstall();
        TextTest::TearDown();
        Engine::GUI::ResetForTesting();
    }

    // Builds a tab control with its container and slider while the node is inactive, so the
    // pointers and the prefab are set before it is switched on. It is placed only after that.
    AnimatedTabControl& Tabs(Control& parent, const std::string& name, Engine::Vector2 centre) {
        auto& node = Engine::GameObject::Create(name, &parent.gameObject());
        node.SetActive(false);
        auto& tabs = node.AddComponent<AnimatedTabControl>();
        tabs.forcedScale = 1;
        auto& container = Engine::GameObject::Create("container", &node).AddComponent<Control>();
        container.forcedScale = 1;
        container.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& slider = Engine::GameObject::Create("slider", &container.gameObject()).AddComponent<BridgeControl>();
        slider.forcedScale = 1;
        slider.Anchor = {Control::RATIO, Control::BOTH_SIDE};
        slider.DesignSize = {1, 0};
        // The slider sits inside the container but is tied to the tab control itself.
        slider.destination = &tabs;
        tabs.checkBoxContainer = &container;
        tabs.slider = &slider;
        tabs.checkBoxPrefab = tabPrefab;
        tabs.separatorsOn = false;
        node.SetActive(true);
        Place(tabs, centre, {120, 30}, &parent);
        return tabs;
    }
    // The child named "PlaceHolder" is created before the EditText is added. Nothing here assigns
    // the edit text's placeHolder, yet Validator and the tests read it, so keep the child, its
    // name and this order.
    EditText& Field(Control& parent, const std::string& name, Engine::Vector2 centre) {
        auto& node = Engine::GameObject::Create(name, &parent.gameObject());
        node.SetActive(false);
        auto& placeholder = Engine::GameObject::Create("PlaceHolder", &node).AddComponent<SpriteText>();
        placeholder.forcedScale = 1;
        placeholder.font = Fixed();
        EditText& f = node.AddComponent<EditText>();
        f.forcedScale = 1;
        node.SetActive(true);
        Place(f, centre, {60, 30}, &parent);
        return f;
    }
    // Adds a validator of type V to the section's own object and gives it one entry per field.
    // Types follow position: degrees, minutes, seconds, so a single field counts as degrees. Each
    // pair's vector is the allowed range, lowest value in x and highest in y.
    template <typename V>
    V& Validator(CoordinateSection& section, std::vector<std::pair<EditText*, Engine::Vector2>> fields, float max = 0) {
        V& v = section.gameObject().template AddComponent<V>();
        std::vector<CoordinateField> list;
        CoordinateType types[3] = {CoordinateType::Degrees, CoordinateType::Minutes, CoordinateType::Seconds};
        for (size_t i = 0; i < fields.size(); ++i) {
            CoordinateField f;
            f._editText = fields[i].first;
            f._placeholder = fields[i].first->placeHolder;
            f._type = types[i % 3];
            f._range = fields[i].second;
            list.push_back(f);
        }
        v.SetFields(std::move(list));
        // Only the DMS validator gets a limit for the combined value, so max has no effect for a
        // DDD one.
        if constexpr (std::is_same_v<V, CoordinateValidatorDMS>) v._maxValue = max;
        section._validator = &v;
        return v;
    }
    // Wires the form as the template would, then runs one frame. The rows are centred at y 150, 30
    // and -90, and each field or switch repeats its row's y.
    void Build() {
        form = &Make<CoordinateControl>("form");
        form->_fieldTextSize = "BodySize";
        Place(*form, {0, 0}, {900, 600});
        form->_tabControl = &Tabs(*form, "mode", {0, 250});
        const char* names[3] = {"lat", "lon", "elev"};
        CoordinateLine* lines[3];
        for (int r = 0; r < 3; ++r) {
            auto& line = Make<CoordinateLine>(names[r], form);
            Place(line, {0, 150.0f - 120 * r}, {900, 100}, form);
            auto& ddd = Make<CoordinateSectionDDD>("ddd", &line);
            auto& dms = Make<CoordinateSectionDMS>("dms", &line);
            // The casts give both pointers one type, without which the braced list could not be
            // deduced.
            for (Control* s : {static_cast<Control*>(&ddd), static_cast<Control*>(&dms)}) {
                s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
            }
            line.dddSection = &ddd;
            line.dmsSection = &dms;
            // The limit is 90 for latitude and 180 for longitude. Elevation ignores it and uses
            // -1e6 to 1e6 in both modes.
            const float limit = r == 0 ? 90 : 180;
            EditText& d = Field(ddd, "d", {-300, 150.0f - 120 * r});
            form->_editDDD[r] = &d;
            Validator<CoordinateValidatorDDD>(ddd, {{&d, r == 2 ? Engine::Vector2(-1e6f, 1e6f) : Engine::Vector2(-limit, limit)}});
            if (r < 2) {
                EditText& deg = Field(dms, "deg", {-100, 150.0f - 120 * r});
                EditText& min = Field(dms, "min", {0, 150.0f - 120 * r});
                EditText& sec = Field(dms, "sec", {100, 150.0f - 120 * r});
                // The seven DMS slots run in reading order: latitude takes 0 to 2, longitude 3 to
                // 5 and elevation 6. The return-key test walks them by index.
                form->_editDMS[3 * r] = &deg;
                form->_editDMS[3 * r + 1] = &min;
                form->_editDMS[3 * r + 2] = &sec;
                // The DMS ranges start at 0, because the sign comes from the hemisphere switch and
                // not from the typed degrees.
                Validator<CoordinateValidatorDMS>(dms, {{&deg, {0, limit}}, {&min, {0, 59}}, {&sec, {0, 59.9999f}}}, limit);
                dms.switcher = &Tabs(line, "hemisphere", {300, 150.0f - 120 * r});
            } else {
                // Elevation has no hemisphere, so its DMS section gets no switcher and a DDD
                // validator whose signed range lets a minus be typed.
                EditText& e = Field(dms, "e", {-100, 150.0f - 120 * r});
                form->_editDMS[6] = &e;
                Validator<CoordinateValidatorDDD>(dms, {{&e, {-1e6f, 1e6f}}});
            }
            lines[r] = &line;
        }
        form->_latitude = lines[0];
        form->_longitude = lines[1];
        form->_elevation = lines[2];
        // Both handlers capture the fixture, so the lists must live as long as the form may
        // report.
        form->TextChanged.push_back([this](bool valid) { validity.push_back(valid); });
        form->ModeChanged.push_back([this](const std::string& mode) { modes.push_back(mode); });
        Frame();
    }
    // Lets the views report what they have and the dispatcher run it.
    void Deliver() {
        // Handling one report may write texts or move the focus, which gives the views more to
        // report, so one pass is not enough and the wait and frame are repeated.
        for (int i = 0; i < 3; ++i) {
            for (auto& v : EditTextPlugin::LiveViews()) v->WaitForReports();
            Frame();
        }
    }
    std::string Text(EditText* e) { return e->GetText().value_or("<none>"); }
    std::vector<std::string> Texts(const std::array<EditText*, 7>& a) {
        std::vector<std::string> out;
        for (EditText* e : a) out.push_back(Text(e));
        return out;
    }
    CoordinateSectionDMS& Dms(CoordinateLine* line) { return static_cast<CoordinateSectionDMS&>(*line->dmsSection); }
    // Gives the field the keyboard, as a touch does.
    void Focus(EditText* e) {
        e->TurnKeyboard(true);
        Deliver();
    }
    void Type(EditText* e, const std::string& text) {
        e->SetText(text);
        Deliver();
    }
    // Loads a southern, eastern place 150 m high, shown in feet: the form multiplies by 3.28084
    // and writes 492.126. Mode "0" opens the decimal tab and "1" the DMS tab.
    void SetSydney(const std::string& mode = "0") {
        form->SetState(Location(-33.86785, 151.20929, 150, Location::Type::User), 3.28084, "ft", mode);
        form->SetVisibilityFields(true);
        Deliver();
    }

    std::shared_ptr<Engine::ObjectTemplate> tabPrefab;
    CoordinateControl* form = nullptr;
    std::vector<bool> validity;
    std::vector<std::string> modes;
};

TEST_F(CoordinateControlTest, SetStateWritesBothModes) {
    SetSydney();
    // The fourth decimal is cut, not rounded: 151.20929 becomes 151.2092, not 151.2093.
    EXPECT_EQ(Text(form->_editDDD[0]), "-33.8678");
    EXPECT_EQ(Text(form->_editDDD[1]), "151.2092");
    EXPECT_EQ(Text(form->_editDDD[2]), "492.126");
    // For latitude, 0.86785 * 60 = 52.071 gives 52 minutes, and 0.071 * 60 = 4.26 gives 4 seconds.
    // The degrees carry no minus; the switch holds the hemisphere.
    EXPECT_EQ(Texts(form->_editDMS), (std::vector<std::string>{"33", "52", "4", "151", "12", "33", "492.126"}));
    EXPECT_EQ(Dms(form->_latitude).switcher->Selected, "1");   // south
    EXPECT_EQ(Dms(form->_longitude).switcher->Selected, "1");  // east
    EXPECT_TRUE(form->IsModeDDD());
    // Without a language holder in this environment a tag shows itself.
    EXPECT_EQ(form->_editDMS[1]->placeHolder->Text(), "COORDINATES_ALERT_PLACEHOLDER_MINUTES");
    ASSERT_FALSE(validity.empty());
    EXPECT_TRUE(validity.back());
    Location l = form->GetLocation();
    // The full -33.86785 comes back although the field shows -33.8678: with no field in edit, the
    // place is read from the kept number and not from the text.
    EXPECT_DOUBLE_EQ(l.Latitude(), -33.86785);
    // The altitude returns in metres, so the expectation repeats the form's multiplication and
    // division by the height unit.
    EXPECT_DOUBLE_EQ(l.Altitude(), 150 * 3.28084 / 3.28084);
    EXPECT_EQ(l.type(), Location::Type::User);
    // The DMS section gives the signed value: south negative, and west positive for longitude.
    EXPECT_NEAR(form->_latitude->GetValues(false), -(33 + 52 / 60.0 + 4 / 3600.0), 1e-9);
    EXPECT_NEAR(form->_longitude->GetValues(false), -(151 + 12 / 60.0 + 33 / 3600.0), 1e-9);
}

TEST_F(CoordinateControlTest, ADefaultLocationFillsZerosNorthAndEast) {
    form->SetState(Location(), 1, "m", "");
    Deliver();
    EXPECT_EQ(Texts(form->_editDMS), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Text(form->_editDDD[0]), "0");
    EXPECT_EQ(Dms(form->_latitude).switcher->Selected, "0");
    // Zero counts as east, which is tab "1", while on the latitude row the positive side, north,
    // is tab "0".
    EXPECT_EQ(Dms(form->_longitude).switcher->Selected, "1");
}

TEST_F(CoordinateControlTest, LeavingAFieldCommitsAValidValueAndNothingElse) {
    SetSydney();
    Focus(form->_editDDD[0]);
    EXPECT_EQ(form->LastField(), form->_editDDD[0]);
    Type(form->_editDDD[0], "12.3456");
    EXPECT_TRUE(validity.back());
    // Moving the focus is what triggers the commit. The number is stored and both modes are
    // rewritten: 0.3456 * 60 = 20.736 gives 20 minutes, and 0.736 * 60 = 44.16 gives 44 seconds.
    Focus(form->_editDDD[1]);  // the latitude field loses focus
    EXPECT_EQ(form->TempLatitude(), 12.3456);
    EXPECT_EQ(Text(form->_editDDD[0]), "12.3456");
    EXPECT_EQ(Texts(form->_editDMS)[0], "12");
    EXPECT_EQ(Texts(form->_editDMS)[1], "20");
    EXPECT_EQ(Texts(form->_editDMS)[2], "44");
    EXPECT_EQ(Dms(form->_latitude).switcher->Selected, "0");
    // An invalid value reports false, commits nothing and stays as typed.
    Type(form->_editDDD[1], "190");
    EXPECT_FALSE(validity.back());
    Focus(form->_editDDD[2]);
    // 190 is beyond the longitude limit of 180, so the number from SetState survives while the
    // field keeps the typed text.
    EXPECT_NEAR(form->TempLongitude(), 151.20929, 1e-12);
    EXPECT_EQ(Text(form->_editDDD[1]), "190");
}

TEST_F(CoordinateControlTest, GetLocationCountsTheValueStillBeingTyped) {
    SetSydney();
    Focus(form->_editDDD[0]);
    Type(form->_editDDD[0], "45.5");
    ASSERT_TRUE(validity.back());  // the owner's confirm button is enabled now
    // The field still has the keyboard here, so no loss of focus has committed 45.5; GetLocation
    // has to do it.
    Location l = form->GetLocation();
    EXPECT_DOUBLE_EQ(l.Latitude(), 45.5);
    // The longitude was not edited, so it keeps its full precision.
    EXPECT_NEAR(l.Longitude(), 151.20929, 1e-12);
}

TEST_F(CoordinateControlTest, ReturnMovesOnAndTheLastFieldClosesTheKeyboard) {
    SetSydney();
    Focus(form->_editDDD[0]);
    ASSERT_TRUE(form->_editDDD[0]->GetFocus());
    EXPECT_FALSE(form->_editDDD[0]->OnReturn(form->_editDDD[0]));  // the keyboard stays
    Deliver();
    EXPECT_TRUE(form->_editDDD[1]->GetFocus());
    EXPECT_EQ(form->LastField(), form->_editDDD[1]);
    form->_editDDD[1]->OnReturn(form->_editDDD[1]);
    Deliver();
    EXPECT_TRUE(form->_editDDD[2]->GetFocus());
    // With no field after elevation, return gives up the keyboard, and LastField becomes null.
    form->_editDDD[2]->OnReturn(form->_editDDD[2]);
    Deliver();
    EXPECT_FALSE(form->_editDDD[2]->GetFocus());
    EXPECT_EQ(form->LastField(), nullptr);
}

TEST_F(CoordinateControlTest, ReturnWalksTheDmsFieldsInOrder) {
    SetSydney("1");
    EXPECT_FALSE(form->IsModeDDD());
    Focus(form->_editDMS[0]);
    // Six steps cover the seven fields, including the moves between rows from slot 2 to 3 and from
    // 5 to 6.
    for (int i = 0; i < 6; ++i) {
        form->_editDMS[i]->OnReturn(form->_editDMS[i]);
        Deliver();
        EXPECT_TRUE(form->_editDMS[i + 1]->GetFocus()) << i;
    }
    form->_editDMS[6]->OnReturn(form->_editDMS[6]);
    Deliver();
    EXPECT_FALSE(form->_editDMS[6]->GetFocus());
    EXPECT_EQ(form->LastField(), nullptr);
}

// The typed number has to be taken from the decimal field before the DMS fields count, as they
// still show the old place. Afterwards 10.5 reads 10 degrees 30 minutes, and the latitude switch
// goes from south to north.
TEST_F(CoordinateControlTest, SwitchingModeCommitsTheFieldInEditFirst) {
    SetSydney();
    Focus(form->_editDDD[0]);
    Type(form->_editDDD[0], "10.5");
    // The user taps the DMS tab.
    ASSERT_TRUE(form->_tabControl->IsElementExists("1"));
    CheckBox* dms = form->_tabControl->elements.at("1");
    form->_tabControl->OnButtonClick(dms);
    for (int i = 0; i < 20; ++i) Frame();  // the tab's slide
    Deliver();
    EXPECT_FALSE(form->IsModeDDD());
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), "1");
    EXPECT_EQ(form->TempLatitude(), 10.5);
    EXPECT_EQ(Texts(form->_editDMS)[0], "10");
    EXPECT_EQ(Texts(form->_editDMS)[1], "30");
    EXPECT_EQ(Dms(form->_latitude).switcher->Selected, "0");
}

TEST_F(CoordinateControlTest, TheHemisphereSwitchFlipsTheSign) {
    SetSydney("1");
    AnimatedTabControl* hemisphere = Dms(form->_latitude).switcher;
    hemisphere->OnButtonClick(hemisphere->elements.at("0"));  // the user taps north
    for (int i = 0; i < 20; ++i) Frame();
    Deliver();
    // The new latitude is built from the DMS fields, so the fraction of a second they do not show
    // is gone: 33.867778 instead of 33.86785. That is why the decimal field reads 33.8677 and not
    // 33.8678.
    EXPECT_NEAR(form->TempLatitude(), 33 + 52 / 60.0 + 4 / 3600.0, 1e-9);
    EXPECT_EQ(Text(form->_editDDD[0]), "33.8677");
}

// At its first layout the form takes the slim sizes when it is at most _minWidth points wide and
// the normal ones otherwise: the title's and the fields container's left offsets, the rows'
// font-size tag on every field text and title, the fields' text size, and the DMS fields side by
// side at their width. The choice is made once.
TEST_F(CoordinateControlTest, TheRowsTakeTheSlimOrTheNormalSizesOnceAtTheFirstLayout) {
    struct Row {
        CoordinateLine* line;
        EditText* ddd;
        std::vector<EditText*> dms;
    };
    // Builds an inactive form with one row, sets every size and pointer, and only then activates
    // it. The other two rows stay null, so the form's layout must cope with missing rows.
    auto make = [&](float width) {
        auto& f = Make<CoordinateControl>("sized");
        f._minWidth = 320;
        f.gameObject().SetActive(false);
        auto& line = Make<CoordinateLine>("row", &f);
        line.fontSizeSlim = "CaptionSize";
        line.fontSizeNormal = "BodySize";
        line.titleBorder = {5, 20};
        line.fieldsBorderLeft = {60, 150};
        line.fieldsWidth = {50, 80};
        line.fieldSpace = 10;
        line.title = &Make<SpriteText>("title", &line);
        line.title->font = Fixed();
        line.editFields = &Make<Control>("fields", &line);
        auto& ddd = Make<CoordinateSectionDDD>("ddd", line.editFields);
        auto& dms = Make<CoordinateSectionDMS>("dms", line.editFields);
        line.dddSection = &ddd;
        line.dmsSection = &dms;
        Row row{&line, &Field(ddd, "d", {0, 0}), {}};
        // LayoutFields works on the section's _fields, so they are filled here; the DDD section is
        // resized only when it has exactly one.
        ddd._fields = {row.ddd};
        for (const char* n : {"deg", "min", "sec"}) {
            row.dms.push_back(&Field(dms, n, {0, 0}));
            dms._fields.push_back(row.dms.back());
        }
        f._latitude = &line;
        f.gameObject().SetActive(true);
        // Laid out once before it has a width: no choice yet.
        Frame();
        EXPECT_FALSE(f.LayoutUpdated());
        Place(f, {0, 0}, {width, 100});
        Frame();
        EXPECT_TRUE(f.LayoutUpdated());
        return std::pair(&f, row);
    };
    struct Case {
        float width;
        const char* tag;
        float size, title, fields, fieldWidth;
    };
    // 320 equals _minWidth and must still give the slim sizes; the limit belongs to the slim side.
    for (const Case c : {Case{300, "CaptionSize", 12, 5, 60, 50}, Case{320, "CaptionSize", 12, 5, 60, 50},
                         Case{900, "BodySize", 16, 20, 150, 80}}) {
        SCOPED_TRACE(c.width);
        auto [f, row] = make(c.width);
        EXPECT_EQ(row.line->title->characterSizeTag, c.tag);
        EXPECT_FLOAT_EQ(row.line->title->BaseCharacterSize(), c.size);
        EXPECT_FLOAT_EQ(row.line->title->BorderMin.x, c.title);
        EXPECT_FLOAT_EQ(row.line->editFields->BorderMin.x, c.fields);
        EXPECT_EQ(row.ddd->placeHolder->characterSizeTag, c.tag);
        EXPECT_FLOAT_EQ(row.ddd->placeHolder->BaseCharacterSize(), c.size);
        EXPECT_FLOAT_EQ(row.ddd->textSize, c.size);
        for (size_t i = 0; i < row.dms.size(); ++i) {
            EXPECT_FLOAT_EQ(row.dms[i]->DesignSize.x, c.fieldWidth) << i;
            // Each field starts one width plus the space of 10 after the one before: 0, 60, 120 in
            // the slim layout and 0, 90, 180 in the normal one.
            EXPECT_FLOAT_EQ(row.dms[i]->BorderMin.x, static_cast<float>(i) * (c.fieldWidth + 10)) << i;
            EXPECT_FLOAT_EQ(row.dms[i]->textSize, c.size) << i;
        }
        // Narrowed later, it keeps the layout it chose.
        if (c.width > 320) {
            // 200 is below the limit of 320, so a second choice would move the fields container
            // from 150 to 60.
            Place(*f, {0, 0}, {200, 100});
            Frame();
            EXPECT_FLOAT_EQ(row.line->editFields->BorderMin.x, c.fields);
        }
        // Destroyed at once, so the next width starts without this form.
        Engine::GameObject::DestroyImmediate(&f->gameObject());
    }
}

}  // namespace
}  // namespace Tarq::Interface
