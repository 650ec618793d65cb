/*
 * Lets menu tests drive a real NewMenuView from C++ objects alone. The controller's parameter
 * tables read and write its public fields, so a test can set a field, act on the view and look at
 * the field again. The builder records the path of a requested template, then assembles the
 * control by matching parts of that path. The fixture resets the shared MenuBuilder around a test,
 * and MakeView joins controller, builder and parsed description into a view that is activated
 * last.
 */
#pragma once
// Menu tests: a controller of our own with one value of each kind, a log of its actions and a
// count of its saves; and a builder that makes the row templates in code (a row with title,
// comment and description texts measured with fixed advances; a switch or a slider as the
// right-hand control of the rows that carry one); and a text test whose menu builder starts and
// ends afresh, with the menu view made over a description text.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "menus/menu/MenuBuilder.h"
#include "menus/menu/MenuControllerBase.h"
#include "menus/menu/MenuDescription.h"
#include "menus/menu/NewMenuView.h"
#include "ui/text/TextTestSupport.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/RangeSlider.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/Switcher.h"
#include "ui/widgets/TabControl.h"

namespace Tarq::Interface::Menu::Testing {

// The parameter and action lambdas hold this, so a copy of the controller would still read and
// write the fields of the original. Pass it by reference and keep it alive as long as a view uses
// it.
class TestController : public MenuControllerBase {
public:
    // Inside this constructor the virtual call reaches the InitParameters below, and the default
    // member values are already in place by then.
    TestController() { InitParameters(); }
    float DefaultItemHeight() override { return itemHeight; }
    float DefaultSectionHeaderHeight() override { return headerHeight; }
    bool UseDefaultRootTitleBar() override { return true; }
    std::string GetMenuSectionHeaderPath() override { return "Menu/SectionHeader"; }
    // Rows are visible unless a test puts their name into hidden.
    bool IsItemVisible(const std::string& name) override { return !hidden.count(name); }
    void PlayClick() override { actions.push_back("PlayClick"); }

    bool sounds = false;
    float volume = 0.5f;
    FloatRange range{0.25f, 0.5f};
    MenuString place;
    int saves = 0;
    float headerHeight = 0;
    float itemHeight = 44;
    // Clicks and menu actions share this one list, so a test can check their order relative to
    // each other.
    std::vector<std::string> actions;
    std::set<std::string> hidden;

protected:
    void InitParameters() override {
        BoolParameters["Sounds"] = {[this] { return sounds; }, [this](bool v) { sounds = v; }};
        FloatParameters["Volume"] = {[this] { return volume; }, [this](float v) { volume = v; }};
        FloatRangeParameters["Range"] = {[this] { return range; }, [this](FloatRange v) { range = v; }};
        StringParameters["Place"] = {[this] { return place; }, [this](MenuString v) { place = std::move(v); }};
        for (const char* name : {"OpenUrl", "ScrollToRow", "SliderStopped", "SliderEnded", "RangeSliderStopped", "RangeSliderEnded", "Open", "RateWithValue"})
            MenuActions[name] = [this, name](const MenuString& p) { actions.push_back(std::string(name) + ":" + p.value_or("<none>")); };
    }
    void SaveStates() override { ++saves; }
};

class TestBuilder : public IMenuBuilder {
public:
    // Requested paths in call order, counters included, since the path is stored before anything
    // is built.
    std::vector<std::string> paths;

    Control* CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) override {
        paths.push_back(fullPath);
        // Counters are answered first because they are a bare text and not a ListItem; isEnabled
        // has no effect on them.
        if (fullPath.find("MenuItemCounter") != std::string::npos) {
            auto& node = Engine::GameObject::Create("counter", parent);
            SpriteText& t = node.AddComponent<SpriteText>();
            t.forcedScale = 1;
            t.font = SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(10, 20));
            return &t;
        }
        // The node is named after the last path segment: "Menu/ListItemVolume" gives
        // "ListItemVolume". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
        auto& node = Engine::GameObject::Create(fullPath.substr(fullPath.rfind('/') + 1), parent);
        // The row stays inactive until its parts, fields and right-hand control are in place.
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        ListItem& row = node.AddComponent<ListItem>();
        row.forcedScale = 1;
        row.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row.DesignSize = {300, 44};
        row._cellContainer = &Part<Control>(row, "cell");
        row._cellContainer->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        row._descriptionContainer = &Part<Control>(row, "description");
        row._descriptionContainer->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        row._title = &Text(*row._cellContainer, "title");
        row._comment = &Text(*row._cellContainer, "comment");
        row._description = &Text(*row._descriptionContainer, "descriptionText");
        row._separatorTop = &Part<Control>(row, "top");
        row._separatorBottom = &Part<Control>(row, "bottom");
        row._defaultBorder = 15;
        // The first match decides the right-hand control; a path that matches none of these gets a
        // row without one.
        if (fullPath.find("ListItemSwitcher") != std::string::npos) {
            Switcher& s = Part<Switcher>(row, "switch");
            s.DesignSize = {50, 30};
            row.SetRight(&s);
        } else if (fullPath.find("ListItemRange") != std::string::npos) {
            RangeSlider& s = Part<RangeSlider>(row, "range");
            s.DesignSize = {200, 30};
            row.SetRight(&s);
        } else if (fullPath.find("ListItemPlace") != std::string::npos) {
            // Tabs "Home" and "Away".
            TabControl& tabs = Part<TabControl>(row, "tabs");
            for (const char* name : {"Home", "Away"}) tabs.AddElement(&Part<CheckBox>(tabs, name));
            row.SetRight(&tabs);
        } else if (fullPath.find("ListItemVolume") != std::string::npos) {
            Slider& s = Part<Slider>(row, "slider");
            s.DesignSize = {200, 30};
            row.SetRight(&s);
        }
        // Tested apart from the chain above: the five boxes star0 to star4 and the button are
        // plain children, found by name and not set as the right-hand control.
        if (fullPath.find("ListItemRate") != std::string::npos) {
            Control& stars = Part<Control>(row, "Stars");
            for (int i = 0; i < 5; ++i) Part<CheckBox>(stars, "star" + std::to_string(i));
            Part<Button>(row, "ButtonSubmit");
        }
        row.SetMouseControl(isEnabled);
        node.SetActive(true);
        return &row;
    }

private:
    // Makes a named child on the UI layer with its scale fixed at 1. The caller still has to store
    // the reference in the row field that needs it.
    template <typename T>
    T& Part(Control& parent, const std::string& name) {
        auto& o = Engine::GameObject::Create(name, &parent.gameObject());
        o.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        T& c = o.AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
    // The font is set before the first text, so the text never has to be measured without one.
    SpriteText& Text(Control& parent, const std::string& name) {
        SpriteText& t = Part<SpriteText>(parent, name);
        t.font = SpriteFontDefinition::Measured(std::make_shared<Engine::FixedAdvanceMeasurer>(10, 20));
        t.SetText("");
        return t;
    }
};

class MenuTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        MenuBuilder::ResetForTesting();
    }
    // Undoes SetUp in reverse order: the shared builder is reset while the base fixture is still
    // up.
    void TearDown() override {
        MenuBuilder::ResetForTesting();
        TextTest::TearDown();
    }
    // A full-screen menu view under the root on the interface layer, over the shared builder.
    NewMenuView& MakeView(IMenuController& controller, const std::string& description) {
        auto& node = Engine::GameObject::Create("menu", &root->gameObject());
        // Kept inactive until Init has supplied controller, builder and description, so the view
        // is not activated without them.
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        NewMenuView& view = node.AddComponent<NewMenuView>();
        view.forcedScale = 1;
        view.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view.Init(&controller, &MenuBuilder::Instance(), JsonMenuDescription::FromText(description));
        node.SetActive(true);
        return view;
    }
};

}  // namespace Tarq::Interface::Menu::Testing
