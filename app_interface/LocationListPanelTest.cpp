/*
 * Runs the panel frame by frame and checks which page shows, where the borders lie and what place
 * the observer holds. LocationListPanelTest builds the panel from PanelBuilder's plain parts,
 * while LocationListPanelTemplateTest loads the packaged template through the shared MenuBuilder.
 * Taps are made by calling the list's OnItemClick or a control's callback directly; Settle or
 * WaitFor then runs frames until a movement has ended.
 */
#include "app_interface/LocationListPanel.h"

#include <gtest/gtest.h>

#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/pickers/LocationPickView.h"
#include "engine/core/testing/WaitFor.h"
#include "menus/menu/MenuBuilder.h"
#include "app_interface/testdata/LocationListFixture.h"
#include "ui/core/NavigationBar.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface::Menu {
namespace {

using Zandrel::States;
using namespace Zandrel::Testing;

// The menus' test rows, and the panel's bars and picker page made plainly.
class PanelBuilder : public Testing::TestBuilder {
public:
    // Answers the three paths the panel itself asks for and leaves any other to the base. The node
    // names matter: the panel finds its parts by them, so a "LocateButton" spelt otherwise would
    // leave that pointer null. Only the base's path takes isEnabled into account.
    Control* CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) override {
        if (fullPath == LocationListPanel::EditBarPath || fullPath == LocationListPanel::TitleBarPath) {
            NavigationBar& bar = Node<NavigationBar>(fullPath.substr(fullPath.rfind('/') + 1), parent);
            bar.Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
            bar.DesignSize = {320, 48};
            Node<Button>("BackButton", &bar.gameObject());
            if (fullPath == LocationListPanel::EditBarPath) {
                Node<Button>("LocateButton", &bar.gameObject());
                Control& field = Node<Control>("SearchBar", &bar.gameObject());
                // The engine's own text field: no platform plugin in tests.
                auto& node = Engine::GameObject::Create("EditField", &field.gameObject());
                // The node is inactive so that viaGUI is already true when the text field wakes.
                node.SetActive(false);
                node.AddComponent<EditText>().viaGUI = true;
                node.SetActive(true);
            } else {
                Node<SpriteText>("Title", &bar.gameObject()).font = SpriteFontDefinition::Measured(
                    std::make_shared<Engine::FixedAdvanceMeasurer>(10, 20));
            }
            return &bar;
        }
        if (fullPath == LocationListPanel::PickViewPath) {
            LocationPickView& view = Node<LocationPickView>("LocationPickView", parent);
            view.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
            return &view;
        }
        return TestBuilder::CreateWithFullPath(fullPath, parent, isEnabled);
    }

private:
    template <typename T>
    T& Node(const std::string& name, Engine::GameObject* parent) {
        auto& node = Engine::GameObject::Create(name, parent);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        T& c = node.AddComponent<T>();
        c.forcedScale = 1;
        return c;
    }
};

class LocationListPanelTest : public LocationListTest {
protected:
    void SetUp() override {
        LocationListTest::SetUp();
        Panel::ResetForTesting();
        auto& node = Engine::GameObject::Create(LocationListPanel::PanelName, &root->gameObject());
        // Activating the node runs Awake and with it Create, so the builder and the scale have to
        // be set while it is inactive. The frame before Open lets Start hide the picker first;
        // Settle then runs the opening movement to its end.
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        panel = &node.AddComponent<LocationListPanel>();
        panel->forcedScale = 1;
        panel->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        panel->builder = &panelBuilder;
        node.SetActive(true);
        Frame();
        panel->Open();
        Settle();
    }
    void TearDown() override {
        Panel::ResetForTesting();
        LocationListTest::TearDown();
    }
    // Frames until the panel and its slide rest (a hang stops after 500).
    void Settle() {
        for (int i = 0; i < 500 && (panel->IsAnimating() || panel->IsSwitchingTabs()); ++i) Frame();
    }
    bool ListActive() const { return panel->List()->gameObject().activeSelf(); }
    bool PickerActive() const { return panel->PickView()->gameObject().activeSelf(); }

    PanelBuilder panelBuilder;
    LocationListPanel* panel = nullptr;
};

TEST_F(LocationListPanelTest, TheCoordinatesRowSlidesThePickerInAndBackSlidesTheListBack) {
    ASSERT_NE(panel->PickView(), nullptr);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(ListActive());
    EXPECT_FALSE(PickerActive());
    EXPECT_EQ(panel->List()->ItemCount(0), 12);  // opening loaded the list
    panel->List()->OnItemClick(0, 1);
    EXPECT_TRUE(panel->IsSwitchingTabs());
    EXPECT_TRUE(PickerActive());
    Frame();
    // Half-way the two pages share the width.
    for (int i = 0; i < 500 && panel->Shift() < 0.5f; ++i) Frame();
    // Moving left, the list starts at -W * shift and the picker at W * (1 - shift): for a width of
    // 320 at shift 0.5, that is -160 and 160.
    const float W = panel->size(true).x;
    EXPECT_NEAR(panel->PickView()->BorderMin.x, W * (1 - panel->Shift()), 1e-3);
    EXPECT_NEAR(panel->List()->BorderMin.x, -W * panel->Shift(), 1e-3);
    // A back press while it slides is ignored.
    panel->OnBackButtonPressed();
    Settle();
    // Had the press in mid-slide counted, the direction would be reversed by now.
    EXPECT_TRUE(panel->MoveLeft());
    EXPECT_FALSE(ListActive());
    // Exact equality holds because the slide ends at shift 1, where W - W * 1 is exactly 0.
    EXPECT_EQ(panel->PickView()->BorderMin.x, 0);
    // Back now slides the list in again; a second back closes the panel.
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_FALSE(panel->MoveLeft());
    EXPECT_TRUE(ListActive());
    EXPECT_FALSE(PickerActive());
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(panel->List()->BorderMin.x, 0);
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_TRUE(panel->IsClosed());
}

TEST_F(LocationListPanelTest, ConfirmedCoordinatesBecomeTheObserversPlaceAndTheListShowsThemMarked) {
    panel->List()->OnItemClick(0, 1);
    Settle();
    const Location place(12.5, -45.25, 0, Location::Type::User);
    // Calls the picker's callback as a confirmation would. The flag and the observer's place
    // change inside that call, so they are checked before Settle; row 1, the coordinates row, is
    // checked once the list is back.
    ASSERT_TRUE(panel->PickView()->SettingLocation);
    panel->PickView()->SettingLocation(place);
    EXPECT_FALSE(States::isHere);
    EXPECT_TRUE(Observer().CurrentLocation().Equals(place));
    Settle();
    EXPECT_FALSE(panel->MoveLeft());
    EXPECT_TRUE(panel->List()->ContentOf(1).marked);
    EXPECT_EQ(panel->List()->ContentOf(1).comment, place.ToString(true));
}

TEST_F(LocationListPanelTest, TypingSearchesTappingACityKeepsThePanelOnTheListAndLocateClearsTheText) {
    ASSERT_NE(panel->SearchField(), nullptr);
    panel->SearchField()->SetText("york");
    Frame();
    ASSERT_EQ(panel->List()->SearchString(), "york");
    EXPECT_EQ(panel->List()->ItemCount(0), 3);
    // A search lists only the matches, so row 0 is the first of them. Without a search two rows
    // come ahead of the places (IndexShift is 2 below), and row 0 would not be a city.
    panel->List()->OnItemClick(0, 0);  // New York
    Settle();
    Frame();
    EXPECT_EQ(Observer().CurrentLocation().id(), 1);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(ListActive());
    ASSERT_NE(panel->LocateButton(), nullptr);
    // Runs the button's handlers as a press would. The panel's handler also empties the text
    // field, which is why the search string is empty afterwards.
    for (auto& click : panel->LocateButton()->OnButtonClick) click(panel->LocateButton());
    EXPECT_TRUE(States::isHere);
    Frame();
    EXPECT_EQ(service->starts, 1);
    EXPECT_EQ(panel->List()->SearchString(), "");
    EXPECT_EQ(panel->List()->IndexShift(), 2);
}

TEST_F(LocationListPanelTest, BackOnTheListAsksTheIntroductionFirst) {
    int asked = 0;
    // Returning true claims the press; with false the panel would go on to Close.
    panel->backButtonIntroFunc = [&] {
        ++asked;
        return true;
    };
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(panel->IsOpened());
}

}  // namespace
}  // namespace Tarq::Interface::Menu

namespace Tarq::Interface::Menu {
namespace {

using LocationListPanelTemplateTest = Zandrel::Testing::LocationListTest;

TEST_F(LocationListPanelTemplateTest, ThePackagedPanelWiresItsSearchBarListAndPickerBar) {
    // The component types and the title's text are registered before CreateAs, because the panel
    // makes its bars and reads the title while it is being created.
    Zandrel::RegisterAppInterfaceComponents();
    MenuBuilder::ResetForTesting();
    Engine::TextResources::Register("Localization/en_main", "\"CUSTOM_LOCATION\" = \"By coordinates\";\n");
    auto* panel = MenuBuilder::Instance().CreateAs<LocationListPanel>("Prefabs/Interface/LocationListPanel",
                                                                      &root->gameObject(), true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->List(), nullptr);
    EXPECT_NE(panel->SearchField(), nullptr);
    EXPECT_NE(panel->LocateButton(), nullptr);
    EXPECT_EQ(panel->List()->locateButton, panel->LocateButton());
    ASSERT_NE(panel->PickBar(), nullptr);
    EXPECT_EQ(panel->PickBar()->gameObject().name(), "LocationPickBar");
    panel->Open();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return panel->IsOpened(); }, [&] { Frame(); }));
    EXPECT_EQ(panel->List()->ItemCount(0), 12);
    // The list starts under the search bar.
    EXPECT_FLOAT_EQ(panel->List()->BorderMax.y, 48);
    // A tapped city, then the coordinates row: the packaged picker slides in showing that city.
    ASSERT_NE(panel->PickView(), nullptr);
    ASSERT_NE(panel->PickView()->locationPicker, nullptr);
    // FindLocationIndex counts places alone while OnItemClick takes a row, so the leading rows are
    // added: with a shift of 2, place 0 is row 2.
    const int york = panel->List()->FindLocationIndex(8);
    ASSERT_GE(york, 0);
    panel->List()->OnItemClick(0, panel->List()->IndexShift() + york);
    Frames(2);
    panel->List()->OnItemClick(0, 1);
    EXPECT_TRUE(panel->IsSwitchingTabs());
    EXPECT_TRUE(panel->MoveLeft());
    // Can be read while the slide still runs, since the coordinates are copied before it starts.
    // The tolerance is half an arc second, about 0.00014 degrees; 53.96 degrees is 53 degrees, 57
    // minutes and 36 seconds.
    const LocationService::Location shown = panel->PickView()->locationPicker->CurrentLocation();
    EXPECT_NEAR(shown.Latitude(), 53.96, 0.5 / 3600);
    EXPECT_NEAR(shown.Longitude(), -1.08, 0.5 / 3600);
    MenuBuilder::ResetForTesting();
}

}  // namespace
}  // namespace Tarq::Interface::Menu
