/*
 * Shows a scrolling list whose rows are computed from a vector of indices into the loaded cities,
 * so that filtering replaces the indices and leaves the cities alone. Subtracting the index shift
 * from a list row gives the position in that vector, and negative results stand for the fixed
 * rows. Drawing, tapping and counting rows share this arithmetic, so they have to change together.
 * Choosing a place goes through a dispatcher callback that sets the observer, redraws and then
 * raises the selection signal. Init must have run before a search, because it fills the city data
 * that the search reads.
 */
#include "app_interface/LocationList.h"

#include <algorithm>
#include <limits>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "engine/core/Log.h"
#include "engine/text/CaseFold.h"
#include "framework/Analytics.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "menus/alerts/AlertManager.h"
#include "menus/menu/MenuBuilder.h"
#include "services/LocationManager.h"
#include "services/SafeZones.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "sky/catalogue/ObjectsDB.h"
#include "ui/core/ListItem.h"
#include "ui/core/UIUtils.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

using LocationService::Location;
using LocationService::LocationPtr;

// Returns a reference to the static pointer itself, so Init can fill it and ResetForTesting can
// empty it. A list that is already initialised holds its own share of the cities and keeps working
// after a reset.
std::shared_ptr<const LocationList::Cities>& LocationList::SharedCities() {
    static std::shared_ptr<const Cities> cities;
    return cities;
}

void LocationList::ResetForTesting() { SharedCities().reset(); }

void LocationList::Awake() {
    ListControl::Awake();
    SetMouseControl(true);
    UpdateInset();
    // The subscription only reports later changes, which is why the inset is also computed once
    // just before it.
    _orientation = Orientation::Instance()->OrientationChanged.Subscribe([this] { UpdateInset(); });
}

// The three subscriptions capture this, so their connections are cleared before the base class
// tears the list down.
void LocationList::OnDestroy() {
    _orientation = {};
    _updated = {};
    _error = {};
    // The kept rows stay in the list's tree and go with it.
    _itemCache.clear();
    ListControl::OnDestroy();
}

// Converts the bottom safe zone from pixels to list units: 102 pixels at scale 3 give an inset of
// 34. A scale of zero or less gives 0 instead of a division.
void LocationList::UpdateInset() {
    const float scale = PixelScale();
    maxInset = scale > 0 ? SafeZones::GetInterfaceSafeZoneInsets().bottom / scale : 0;
}

// Looked up anew at each call, so a navigator that appears later is found. The result can be null,
// and callers check it.
Sky::LocationObserver* LocationList::Observer() const {
    if (observer) return observer;
    return SkyCore::navigator ? &SkyCore::navigator->Observer() : nullptr;
}

Interface::Menu::IMenuBuilder* LocationList::Builder() const {
    return builder ? builder : &Interface::Menu::MenuBuilder::Instance();
}

void LocationList::Set() {
    Init();
    // With a shift of 2, list row 0 becomes -2 (device position), row 1 becomes -1 (place by
    // coordinates) and row 2 becomes 0, the first city.
    _indexShift = 2;
    if (locateButton) {
        locateButton->SetEnabled(true);
        locateButton->alpha = 1;
    }
    UpdateContent();
}

void LocationList::Init() {
    // Besides saving work, this keeps a page that is opened repeatedly from subscribing to the
    // location manager twice.
    if (_loaded) return;
    _loaded = true;
    std::shared_ptr<const Cities>& shared = SharedCities();
    if (!shared) {
        auto cities = std::make_shared<Cities>();
        cities->locations = Sky::ObjectsDB::GetLocations(Localization::activeLanguage());
        // Null entries go before the folding, so that locations[i] and folded[i] describe the same
        // city and later loops can dereference without a check.
        cities->locations.erase(std::remove(cities->locations.begin(), cities->locations.end(), nullptr),
                                cities->locations.end());
        cities->folded.reserve(cities->locations.size());
        for (const LocationPtr& city : cities->locations)
            cities->folded.push_back({Engine::CaseFold::Fold(city->Search().value_or("")),
                                      Engine::CaseFold::Fold(city->Name().value_or(""))});
        shared = std::move(cities);
    }
    _cities = shared;
    _locations = _cities->locations;
    // The starting filter is the identity: position i shows city i.
    _searchIndices.resize(_locations.size());
    for (size_t i = 0; i < _locations.size(); ++i) _searchIndices[i] = static_cast<int>(i);
    LocationManager* manager = LocationManager::Instance();
    _updated = manager->OnLocationUpdated().Subscribe([this](const LocationPtr&) { Redraw(); });
    _error = manager->OnError().Subscribe([this](Tarq::LocationError e) { LocationError(e); });
}

void LocationList::UpdateContent() {
    _searchIndices.resize(_locations.size());
    for (size_t i = 0; i < _locations.size(); ++i) _searchIndices[i] = static_cast<int>(i);
    Redraw();
    int row = 0;
    // While the device position is in use, row stays 0, which is the device row. Otherwise a city
    // found at position 5 scrolls to row 7.
    if (!States::isHere) {
        if (const Sky::LocationObserver* o = Observer()) {
            const int found = FindLocationIndex(o->CurrentLocation().id());
            if (found >= 0) row = found + _indexShift;
        }
    }
    CalculateOffsets();
    ScrollToItem(0, row, false);
}

void LocationList::Redraw() { ResetContent(); }

void LocationList::OnTextChanged(Interface::EditText*, const std::string& text) {
    _searchString = text;
    // With a shift of 0, row numbers equal positions in the results, so no row can fall into the
    // negative range of the fixed rows.
    _indexShift = text.empty() ? 2 : 0;
    Redraw();
    if (!_loaded) return;
    if (text.empty()) {
        UpdateContent();
        return;
    }
    Search(text);
    CalculateOffsets();
    ScrollToPos(0, false, false);
}

// Scans the whole set each time instead of narrowing the last result, so deleting a letter brings
// cities back. Matches keep the loaded order: if cities 4 and 9 match, the indices are {4, 9} and
// row 1 shows city 9.
void LocationList::Search(const std::string& text) {
    const icu::UnicodeString word = Engine::CaseFold::Fold(text);
    _searchIndices.clear();
    const auto& folded = _cities->folded;
    for (size_t i = 0; i < folded.size(); ++i)
        if (Engine::CaseFold::HasWordStartingWith(folded[i].search, word) ||
            Engine::CaseFold::HasWordStartingWith(folded[i].name, word))
            _searchIndices.push_back(static_cast<int>(i));
}

// The result is a position among the shown cities, not a list row; UpdateContent adds the shift to
// it.
int LocationList::FindLocationIndex(int id) const {
    for (size_t i = 0; i < _searchIndices.size(); ++i)
        if (_locations[static_cast<size_t>(_searchIndices[i])]->id() == id) return static_cast<int>(i);
    return -1;
}

LocationPtr LocationList::NearestCity(const Location& location) {
    Init();
    LocationPtr nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const LocationPtr& city : _locations) {
        const double d = Location::Distance(*city, location);
        // The strict comparison keeps the earlier city when two are equally far. The search runs
        // over all cities, whatever filter is active.
        if (d < best) {
            best = d;
            nearest = city;
        }
    }
    return nearest;
}

// Three shown cities make 5 rows without a search text and 3 with one. Before loading the list is
// empty, fixed rows included.
int LocationList::ItemCount(int) {
    return _loaded ? static_cast<int>(_searchIndices.size()) + _indexShift : 0;
}

// An index past the last row matches no branch and yields empty, unmarked content.
LocationList::RowContent LocationList::ContentOf(int index) {
    RowContent c;
    const int r = index - _indexShift;
    const Sky::LocationObserver* o = Observer();
    if (r < -1) {
        c.title = Localization::Localize("Current_Location");
        const LocationPtr device = LocationManager::Instance()->CurrentLocation();
        if (!device)
            c.comment = Localization::Localize(LocationManager::Instance()->IsUpdating() ? "CITY_LIST_WAIT_MSG"
                                                                                         : "CITY_LIST_ERROR_MSG");
        else c.comment = device->ToString(true);
        c.marked = States::isHere && device;
    } else if (r == -1) {
        c.title = Localization::Localize("CUSTOM_LOCATION");
        if (o) c.comment = o->CurrentLocation().ToString(true);
        // A tapped city is also given the User type, so the type alone is not enough; the id of -1
        // tells a place set by coordinates from a city.
        c.marked = !States::isHere && o && o->CurrentLocation().type() == Location::Type::User &&
                   o->CurrentLocation().id() == -1;
    } else if (r < static_cast<int>(_searchIndices.size())) {
        const Location& city = *_locations[static_cast<size_t>(_searchIndices[static_cast<size_t>(r)])];
        c.title = city.Name().value_or("");
        c.comment = Localization::Localize("iso3166_" + city.Country().value_or(""), "iso");
        c.marked = !States::isHere && o && o->CurrentLocation().id() == city.id();
    }
    return c;
}

Interface::Control* LocationList::CreateItem(int section, int index) {
    Interface::ListItem* row = nullptr;
    if (!_itemCache.empty()) {
        row = _itemCache.back();
        _itemCache.pop_back();
        row->gameObject().SetActive(true);
    } else {
        Interface::Menu::IMenuBuilder* b = Builder();
        row = b->CreateAs<Interface::ListItem>(RowPath, nullptr, true);
        if (!row) return nullptr;
        if (Interface::Control* mark = b->CreateWithFullPath(MarkPath, nullptr, true)) row->SetRight(mark);
        row->OnButtonClick.clear();
    }
    // The row is drawn at the list's scale, whatever its template says: its height in pixels is then
    // what the list counts, so the rows fill the list's band and follow the finger.
    row->SetForcedScaleRecursive(PixelScale());
    const RowContent c = ContentOf(index);
    row->SetTitle(c.title);
    row->SetComment(c.comment);
    // Set in both directions, because a reused row still carries the mark state of its former
    // place.
    if (Interface::Control* mark = row->Right()) mark->gameObject().SetActive(c.marked);
    // The cell may be reused for another index: the tap asks the row's current place.
    row->OnButtonClick = {[this, section, index](Interface::Button*) { OnItemClick(section, index); }};
    row->SetCommentColorTag("cellDarkTextColor");
    Interface::UIUtils::ChangeStyleRecursively(&row->gameObject());
    row->UpdateBottomSeparator(index + 1 < ItemCount(section) ? Interface::Menu::SeparatorState::LeftBorder
                                                              : Interface::Menu::SeparatorState::None);
    row->UpdateHeight(ItemSpace);
    return row;
}

// Returning false keeps the row for CreateItem to take back; once five are held, further rows are
// left to the list to destroy.
bool LocationList::WillItemDestroy(Interface::Control* ctrl, int, int) {
    auto* row = dynamic_cast<Interface::ListItem*>(ctrl);
    if (!row || _itemCache.size() >= MaxCachedRows) return true;
    _itemCache.push_back(row);
    return false;
}

void LocationList::OnItemClick(int, int index) {
    const int r = index - _indexShift;
    // The index -2 falls in this branch under either shift: it gives -4 with the fixed rows shown
    // and -2 during a search.
    if (r < -1) {
        LocateClick();
        Analytics::LogEvent("MenuItem", "SelectLocation", "Current", false);
        const LocationPtr device = LocationManager::Instance()->CurrentLocation();
        if (!device || device->type() != Location::Type::GPS) return;
    } else if (r == -1) {
        OnCustomLocationClick.Raise();
    } else if (r < static_cast<int>(_searchIndices.size())) {
        const Location& city = *_locations[static_cast<size_t>(_searchIndices[static_cast<size_t>(r)])];
        const Location place(Location::Type::User, city);
        // The flag changes at once but the observer only later, so the redraw in the queued
        // callback is the one that moves the mark to the new city.
        States::isHere = false;
        UpdateObserverLocation(place);
        Engine::Log::Info("LocationList.OnItemClick: New location " + place.ToString(true));
        Analytics::LogEvent("MenuItem", "SelectLocation", city.Name().value_or(""), false);
    }
    Redraw();
}

void LocationList::LocateClick() {
    States::isHere = true;
    LocationManager* manager = LocationManager::Instance();
    manager->RequestLocation(true);
    // A position that is already known is used straight away, without waiting for the request to
    // be answered.
    if (const LocationPtr device = manager->CurrentLocation()) UpdateObserverLocation(*device);
}

// The place is taken by value because the callback runs after the caller's local copy is gone. If
// the list no longer exists by then, the observer is left unchanged too. The signal comes last, so
// its listeners find the new place already set.
void LocationList::UpdateObserverLocation(Location place) {
    // At the end of the frame in which the row was tapped.
    Engine::Ref<LocationList> self(this);
    Dispatcher::Add([self, place = std::move(place)] {
        LocationList* list = self.get();
        if (!list) return;
        if (Sky::LocationObserver* o = list->Observer()) o->SetCurrentLocation(place);
        list->Redraw();
        list->OnLocationSelected.Raise();
    });
}

void LocationList::LocationError(Tarq::LocationError error) {
    States::isHere = false;
    States::Save();  // the observer keeps its place, which is no longer the device's
    Redraw();
    // The flag and the rows are updated first, so a denied permission still takes the mark off the
    // device row, only without an alert.
    if (error == Tarq::LocationError::PermissionDenied || !alertManager) return;
    alertManager->ShowAlertOk("LocationError", Localization::Localize("Current_Location"),
                              Localization::Localize("CITY_LIST_ERROR_MSG"), nullptr);
}

}  // namespace Tarq::Zandrel
