#pragma once
// The settings page on which the user sets the observer's place: a row for the device's own
// position, a row for a place set by coordinates, then every city of the objects database,
// filtered by the text typed into the search bar above it (a city shows while its search words
// or its name have a word starting with the text, case-blind and taken literally; the two fixed
// rows hide while a text is typed). A tap on a city makes it the observer's place at the end of
// the frame; the device row asks the location service for a position; the coordinates row is
// handed over to the coordinate picker (OnCustomLocationClick).
//
// The cities are loaded, and folded for the search, once per process in the language active at
// the first Set; only the visible rows exist, and up to five rows that leave the visible band are
// kept for reuse. Main thread.
#include <memory>
#include <string>
#include <vector>

#include <unicode/unistr.h>

#include "engine/core/Signal.h"
#include "services/ILocationService.h"
#include "services/Location.h"
#include "app_interface/MenuController.h"
#include "ui/core/ListControl.h"

namespace Tarq::Sky {
class LocationObserver;
}
namespace Tarq::Interface {
class Button;
class EditText;
class ListItem;
namespace Alerts {
class AlertManager;
}
namespace Menu {
class IMenuBuilder;
}
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class LocationList : public Interface::ListControl, public LocationListPage {
public:
    static constexpr const char* RowPath = "Prefabs/Interface/ListItems/Menu/ListItemLocation";
    static constexpr const char* MarkPath = "Prefabs/Interface/Menu/CurrentLocation";
    static constexpr float ItemSpace = 56;
    static constexpr size_t MaxCachedRows = 5;

    // What a row shows.
    struct RowContent {
        std::string title;
        std::string comment;
        bool marked = false;
    };

    // Given by the creator.
    Interface::Alerts::AlertManager* alertManager = nullptr;
    Interface::Button* locateButton = nullptr;
    // Null: the application's menu builder.
    Interface::Menu::IMenuBuilder* builder = nullptr;
    // Null: the observer of the sky core's navigator.
    Sky::LocationObserver* observer = nullptr;

    // After a new place has been given to the observer.
    Engine::Signal<> OnLocationSelected;
    // The coordinates row was tapped.
    Engine::Signal<> OnCustomLocationClick;

    // Each time the page opens: loads the cities at the first call, shows the fixed rows and all
    // cities, and scrolls to the observer's city.
    void Set() override;
    // All cities shown; scrolls without animation to the observer's city row, else to the top.
    void UpdateContent();
    void OnTextChanged(Interface::EditText* who, const std::string& text);

    // The settings menu's page.
    Interface::Control& Content() override { return *this; }
    void SetAlertManager(Interface::Alerts::AlertManager* manager) override { alertManager = manager; }
    void SetLocateButton(Interface::Button* button) override { locateButton = button; }
    void OnTextChanged(const std::string& text) override { OnTextChanged(nullptr, text); }
    Engine::Signal<>& LocationSelected() override { return OnLocationSelected; }
    Engine::Signal<>& CustomLocationClick() override { return OnCustomLocationClick; }
    // Section 0, index -2 (the locate button) asks for the device position.
    void OnItemClick(int section, int index) override;
    void LocateClick();
    // The first city nearest to the place (the list is loaded when needed); none for no cities.
    LocationService::LocationPtr NearestCity(const LocationService::Location& location);
    // The position in the shown cities of the city with that id; -1 when it is not shown.
    int FindLocationIndex(int id) const;

    int ItemCount(int section) override;
    float GetItemSpace(int, int) override { return ItemSpace; }
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;

    // The content of list row `index` (fixed rows included) as the table of rows gives it.
    RowContent ContentOf(int index);
    bool Loaded() const { return _loaded; }
    int IndexShift() const { return _indexShift; }
    const std::string& SearchString() const { return _searchString; }
    const std::vector<LocationService::LocationPtr>& Locations() const { return _locations; }
    const std::vector<int>& SearchIndices() const { return _searchIndices; }
    size_t CachedRows() const { return _itemCache.size(); }

    // Tests: the next list loads its cities anew.
    static void ResetForTesting();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct FoldedCity {
        icu::UnicodeString search;
        icu::UnicodeString name;
    };
    struct Cities {
        std::vector<LocationService::LocationPtr> locations;
        std::vector<FoldedCity> folded;
    };
    // Loaded once per process.
    static std::shared_ptr<const Cities>& SharedCities();

    void Init();
    void Redraw();
    void Search(const std::string& text);
    void UpdateObserverLocation(LocationService::Location place);
    void LocationError(Tarq::LocationError error);
    void UpdateInset();
    Sky::LocationObserver* Observer() const;
    Interface::Menu::IMenuBuilder* Builder() const;

    bool _loaded = false;
    std::shared_ptr<const Cities> _cities;
    std::vector<LocationService::LocationPtr> _locations;
    std::vector<int> _searchIndices;
    int _indexShift = 2;
    std::string _searchString;
    std::vector<Interface::ListItem*> _itemCache;
    Engine::Connection _updated, _error, _orientation;
};

}  // namespace Tarq::Zandrel
