#pragma once
// The satellite search's tests: the application's registry (offline) for the tracked set, a
// scripted satellite loader (categories, pages, searches answered when the test says), a scripted
// pass search on a clock the test moves, and satellites built from the ISS's element lines under
// ids of their own.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "app_interface/search/Provider.h"
#include "framework/ServiceInitializer.h"
#include "satellites/Satellite.h"
#include "satellites/catalogue/Category.h"
#include "satellites/testdata/TestTles.h"
#include "ui/search/SearchIndex.h"

namespace SearchTest {

using Tarq::Sky::Appearance;
using Tarq::Sky::Satellite;
using Tarq::Sky::Satellites::Category;
using Tarq::Sky::Satellites::CategoryList;
using Tarq::Sky::Satellites::CategoryPtr;
using Tarq::Sky::Satellites::SatelliteList;

constexpr double Now = 2461373.0;  // 2026-11-28 12:00 UTC, hours after the packaged ISS's epoch
constexpr double Minute = 1.0 / 1440;

// A loader whose answers the test gives: categories as set, each LoadCategory and Search recorded
// with its completion, to be answered (or not) later.
class FakeLoader : public Tarq::Sky::Satellites::ISatellitesLoader {
public:
    struct SearchCall {
        std::string key;
        Tarq::Sky::Satellites::SearchEndedCompletionHandler completion;
    };
    struct LoadCall {
        CategoryPtr category;
        Tarq::Sky::Satellites::CategoryUpdatedCompletionHandler completion;
    };

    std::shared_ptr<SatelliteTable> Satellites() const override { return table; }
    void SetSatellites(std::shared_ptr<SatelliteTable> value) override { table = std::move(value); }
    Tarq::Sky::SolarObject* ParentObject() const override { return nullptr; }
    void SetParentObject(Tarq::Sky::SolarObject*) override {}
    double ValidPeriod() const override { return 10; }
    Engine::Signal<const CategoryList&>& CategoriesUpdated() override { return categoriesUpdated; }
    Engine::Signal<const CategoryPtr&>& CategoryUpdated() override { return categoryUpdated; }
    const CategoryList& Categories() const override { return categories; }
    CategoryPtr Category(const std::string&) const override { return nullptr; }
    Tarq::Sky::Satellites::RawData RawData(int) const override { return {}; }
    void InitialLoad() override {}
    void LoadCategories() override {}
    void LoadCategory(const CategoryPtr& category, Tarq::Sky::Satellites::CategoryUpdatedCompletionHandler completion) override {
        loads.push_back({category, std::move(completion)});
    }
    void LoadSatellite(int, Tarq::Sky::Satellites::SatelliteLoadedCompletionHandler) override {}
    void Search(const std::string& key, Tarq::Sky::Satellites::SearchEndedCompletionHandler completion) override {
        if (key != currentKey) searchEnded = false;
        currentKey = key;
        searches.push_back({key, std::move(completion)});
    }
    void CancelSearch() override {
        currentKey.clear();
        searchEnded = true;
        ++cancels;
    }
    bool IsSearchEnded() const override { return searchEnded; }
    // Answers the search call i as the real loader would: only while its key is current.
    void Answer(size_t i, SatelliteList satellites, bool ended) {
        if (searches[i].key != currentKey) return;
        searchEnded = ended;
        searches[i].completion(searches[i].key, std::nullopt, satellites);
    }

    std::shared_ptr<SatelliteTable> table = std::make_shared<SatelliteTable>();
    Engine::Signal<const CategoryList&> categoriesUpdated;
    Engine::Signal<const CategoryPtr&> categoryUpdated;
    CategoryList categories;
    std::vector<SearchCall> searches;
    std::vector<LoadCall> loads;
    std::string currentKey;
    bool searchEnded = false;
    int cancels = 0;
};

class SearchTestBase : public AppTest::AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        Tarq::Interface::SearchIndex::Clear();
        states->url = "";
        objects = std::make_unique<Tarq::Zandrel::ZandrelObjects>(states);
        main = std::make_shared<Category>("zl-v-2", "Main", 0, 0);
        brightest = std::make_shared<Category>("100-or-so-brightest", "Brightest", 0, 0);
        iss = SatellitesTest::FindTle("../app/core/testdata/tles.txt", AppTest::Iss);
    }
    void TearDown() override {
        provider.reset();
        objects.reset();
        Tarq::Interface::SearchIndex::Clear();
        AppTestBase::TearDown();
    }
    // A satellite of that id on the ISS's orbit, named "Sat <id>".
    std::shared_ptr<Satellite> Sat(int id) {
        auto sat = std::make_shared<Satellite>(id, id, "Sat " + std::to_string(id), iss.line1, iss.line2, solar.earth.get(), 10);
        sat->NoradId = id;  // as the catalogue's reader sets it
        return sat;
    }
    // The provider over the fakes; passes[id] is the pass the search finds for that id (rise and
    // set as days from the clock at the time of the search), none: no visible pass.
    void MakeProvider() {
        Tarq::Zandrel::Search::Provider::Sources s;
        s.objects = objects.get();
        s.loader = &loader;
        s.mainCategory = [this] { return main; };
        s.brightestCategory = [this] { return brightest; };
        s.passSearch = [this](Satellite& sat, double from, double to) -> std::optional<Appearance> {
            ++searchesBySatellite[sat.id()];
            ++passSearches;
            EXPECT_NEAR(to - from, 1.0, 1e-9);
            auto found = passes.find(sat.id());
            if (found == passes.end() || !found->second) return std::nullopt;
            return Appearance(from + found->second->first, from + found->second->second, from + found->second->first);
        };
        s.locationChanged = &locationChanged;
        s.clock = [this] { return clock; };
        s.frameTime = [this] { return frameTime; };
        provider = std::make_unique<Tarq::Zandrel::Search::Provider>(s);
    }
    Sgp4::Tle iss;
    std::unique_ptr<Tarq::Zandrel::ZandrelObjects> objects;
    FakeLoader loader;
    CategoryPtr main, brightest;
    std::map<int, std::optional<std::pair<double, double>>> passes;
    std::map<int, int> searchesBySatellite;
    int passSearches = 0;
    Engine::Signal<> locationChanged;
    double clock = Now;
    float frameTime = 0.1f;
    std::unique_ptr<Tarq::Zandrel::Search::Provider> provider;
};

}  // namespace SearchTest
