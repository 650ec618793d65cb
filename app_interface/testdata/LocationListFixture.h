/*
 * Gives each test of the list a fresh world and takes it down again. SetUp clears the shared state
 * first, then installs its own texts, database, location provider and navigator; ownership of the
 * database and the provider moves to the application's holders, while the fixture keeps plain
 * pointers to read their counters. A test then builds a list with MakeList, advances it with
 * Frames and reads the outcome through ShownNames, Observer and the two counters. TearDown removes
 * what was installed before the base class finishes.
 */
#pragma once
// Tests of the location list: a handful of cities in a database of our own, English texts of the
// rows' keys and the country table, an observer on a navigator without a body, a location
// provider that reports only what the test tells it, and the menus' test builder for the rows.
#include <memory>
#include <string>
#include <vector>

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app_interface/LocationList.h"
#include "engine/text/TextResources.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "services/BaseLocationService.h"
#include "services/LocationManager.h"
#include "sky/PlanetNavigator.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/catalogue/ObjectsDB.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Zandrel::Testing {

using LocationService::Location;
using LocationService::LocationPtr;

class CitiesDB : public Sky::FakeObjectsDB {
public:
    explicit CitiesDB(std::vector<LocationPtr> cities) : _cities(std::move(cities)) {}
    // The language argument is ignored, so every load gives the same rows. The vector is copied
    // but its elements are shared pointers, so repeated loads return the very same Location
    // objects. The counter tells a list that queried again from one that kept its rows.
    std::vector<LocationPtr> GetLocations(const std::string&) override {
        ++loads;
        return _cities;
    }
    int loads = 0;

private:
    std::vector<LocationPtr> _cities;
};

// Answers no position until told, never asks the platform.
class ToldLocationService : public LocationService::BaseLocationService {
public:
    bool IsLocationServiceAllowed() override { return true; }
    bool IsLocationServiceEnabledByUser() override { return true; }
    bool RequestLocation(bool) override { return false; }
    // Counts the call and still runs the base class's start, so a test sees how often the provider
    // was started without changing what starting does.
    void Start() override {
        ++starts;
        BaseLocationService::Start();
    }
    bool Update() override { return true; }
    int starts = 0;
};

inline LocationPtr City(int id, const std::string& name, const std::string& search, const std::string& country,
                        double lat, double lon) {
    return std::make_shared<Location>(id, name, search, std::nullopt, country, lat, lon, 0);
}

// Ids run from 1 in order, so a city sits at its id minus one. The names overlap on purpose-fit
// points: York is a whole name, a later word in New York and the beginning of Yorkton. If a dot in
// a query acted as a wildcard, "st.louis" would match Stalouis; the brackets, the hyphens and the
// two-byte ü are further cases for text matching.
inline std::vector<LocationPtr> SampleCities() {
    return {City(1, "New York", "New York New York United States", "US", 40.71, -74.01),
            City(2, "Yorkton", "Yorkton Saskatchewan Canada", "CA", 51.21, -102.46),
            City(3, "Newark", "Newark New Jersey United States", "US", 40.74, -74.17),
            City(4, "St. Louis", "St. Louis Missouri United States", "US", 38.63, -90.2),
            City(5, "Stalouis", "Stalouis", "FR", 45, 1),
            City(6, "Berlin", "Berlin Berlin Germany", "DE", 52.52, 13.4),
            City(7, "München", "München Bayern Germany", "DE", 48.14, 11.58),
            City(8, "York", "York England United Kingdom", "GB", 53.96, -1.08),
            City(9, "Karl-Marx-Stadt", "Karl-Marx-Stadt", "DE", 50.83, 12.92),
            City(10, "Wien [AT]", "Wien [AT]", "AT", 48.21, 16.37)};
}

class LocationListTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // Must precede the Instance() calls below; a reset after them would discard the dispatcher
        // and the location service set up here.
        ResetSingletonsForTesting();
        Dispatcher::Instance()->Ensure();
        States::ResetForTesting();
        LocationList::ResetForTesting();
        Localization::ResetForTesting();
        // English is the one supported language here, matching the en_ prefix of both tables
        // registered below.
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        Engine::TextResources::Register("Localization/en_main",
                                        "\"Current_Location\" = \"Current location\";\n"
                                        "\"CUSTOM_LOCATION\" = \"By coordinates\";\n"
                                        "\"CITY_LIST_WAIT_MSG\" = \"Waiting\";\n"
                                        "\"CITY_LIST_ERROR_MSG\" = \"No position\";\n");
        // Two countries have a name here; CA, FR, GB and AT have none, so Yorkton, Stalouis, York
        // and Wien cover the rows without a country text.
        Engine::TextResources::Register("Localization/en_iso", "\"iso3166_US\" = \"United States\";\n"
                                                               "\"iso3166_DE\" = \"Germany\";\n");
        auto owned = std::make_unique<CitiesDB>(SampleCities());
        // The plain pointer is taken before the move, which leaves owned empty. The same order
        // holds for the provider below.
        db = owned.get();
        Sky::ObjectsDB::SetDatabase(std::move(owned));
        auto provider = std::make_unique<ToldLocationService>();
        service = provider.get();
        LocationManager::Instance()->SetServiceForTesting(std::move(provider));
        // The observer starts at 10, 20, which is no sample city's position, so choosing any city
        // visibly moves it.
        SkyCore::navigator = std::make_shared<Sky::PlanetNavigator>(nullptr, Location(10, 20, 0, Location::Type::User));
    }
    void TearDown() override {
        SkyCore::navigator.reset();
        Sky::ObjectsDB::SetDatabase(nullptr);
        Engine::TextResources::Unregister("Localization/en_main");
        Engine::TextResources::Unregister("Localization/en_iso");
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        LocationList::ResetForTesting();
        States::ResetForTesting();
        TextTest::TearDown();
    }
    // A list of `height` points under the root, over the test builder.
    LocationList& MakeList(float height = 600) {
        auto& node = Engine::GameObject::Create("LocationList", &root->gameObject());
        node.SetActive(false);
        LocationList& list = node.AddComponent<LocationList>();
        list.forcedScale = 1;
        list.builder = &builder;
        Place(list, {0, 0}, {320, height});
        node.SetActive(true);
        return list;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Search results are indices into Locations(), not city ids. The names come in the order of
    // those indices, and a location without a name gives an empty string, so the result has one
    // entry per shown index.
    std::vector<std::string> ShownNames(const LocationList& list) const {
        std::vector<std::string> names;
        for (int i : list.SearchIndices()) names.push_back(list.Locations()[size_t(i)]->Name().value_or(""));
        return names;
    }
    // Dereferences the navigator, so it is valid only between SetUp and TearDown.
    static Sky::LocationObserver& Observer() { return SkyCore::navigator->Observer(); }

    // Borrowed, as is service: neither may be deleted here, nor used once TearDown has begun.
    CitiesDB* db = nullptr;
    ToldLocationService* service = nullptr;
    Interface::Menu::Testing::TestBuilder builder;
};

}  // namespace Tarq::Zandrel::Testing
