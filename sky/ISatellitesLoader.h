#pragma once
// The satellite catalogue's contract, as the object registry and the application's screens see it:
// categories, single satellites and searches, loaded into the registry's own satellite table. The
// catalogue (categories, satellites, requests) lives above the sky engine; the registry only hands
// over its table and the Earth and starts the load, so the catalogue's classes are only named here.
// Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "sky/IdTable.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky {
class Satellite;
class SolarObject;
}  // namespace Tarq::Sky

namespace Tarq::Sky::Satellites {

class Category;

// The element lines last merged for one satellite id.
struct RawData {
    int NoradId = 0;
    std::string Tle1;
    std::string Tle2;
};

using CategoryPtr = std::shared_ptr<Category>;
using SatellitePtr = std::shared_ptr<Satellite>;
using SatelliteList = std::vector<SatellitePtr>;
using CategoryList = std::vector<CategoryPtr>;

// The master categories with their sub-categories; none when the answer failed or could not be
// read (a failure is never an empty list: the server's own empty list is one).
using CategoriesLoadedCompletionHandler = std::function<void(const std::optional<CategoryList>& categories)>;
// One page of one category: a new category built from the page and its satellites; on failure a
// category of that identifier in its failure form (no name, TotalCount -1) and no list at all.
using CategoryLoadedCompletionHandler =
    std::function<void(const CategoryPtr& category, const std::optional<SatelliteList>& satellites)>;
// The caller's own category after a page was merged into it (or unchanged).
using CategoryUpdatedCompletionHandler = std::function<void(const CategoryPtr& category)>;
// One satellite, or null when its load failed.
using SatelliteLoadedCompletionHandler = std::function<void(const SatellitePtr& satellite)>;
// The satellites of a load by ids; none when the answer failed or was not a list.
using SatellitesLoadedCompletionHandler = std::function<void(const std::optional<SatelliteList>& satellites)>;
// One page of search results for key, with the bookmark that continues the search.
using SearchEndedCompletionHandler = std::function<void(const std::string& key, const std::optional<std::string>& bookmark,
                                                        const std::optional<SatelliteList>& satellites)>;

class ISatellitesLoader {
public:
    using SatelliteTable = IdTable<SkyObject>;

    virtual ~ISatellitesLoader() = default;

    // The registry's satellite table (shared, not copied), into which loaded satellites merge.
    virtual std::shared_ptr<SatelliteTable> Satellites() const = 0;
    virtual void SetSatellites(std::shared_ptr<SatelliteTable> satellites) = 0;
    // The body the satellites orbit (the Earth); not owned.
    virtual SolarObject* ParentObject() const = 0;
    virtual void SetParentObject(SolarObject* parent) = 0;
    // Days of element-set validity handed to every satellite built.
    virtual double ValidPeriod() const = 0;
    // Raised with the master categories now in force when they were (re)loaded.
    virtual Engine::Signal<const CategoryList&>& CategoriesUpdated() = 0;
    // Raised with a category that received a page.
    virtual Engine::Signal<const CategoryPtr&>& CategoryUpdated() = 0;
    // The master categories last loaded; empty before the first answer.
    virtual const CategoryList& Categories() const = 0;
    // Depth first among the master categories and their sub-categories; null when absent.
    virtual CategoryPtr Category(const std::string& identifier) const = 0;
    // The record of that id; an empty record for an id never merged.
    virtual ::Tarq::Sky::Satellites::RawData RawData(int noradId) const = 0;
    virtual void InitialLoad() = 0;
    virtual void LoadCategories() = 0;
    virtual void LoadCategory(const CategoryPtr& category, CategoryUpdatedCompletionHandler completion) = 0;
    virtual void LoadSatellite(int id, SatelliteLoadedCompletionHandler completion) = 0;
    virtual void Search(const std::string& key, SearchEndedCompletionHandler completion) = 0;
    virtual void CancelSearch() = 0;
    virtual bool IsSearchEnded() const = 0;
};

}  // namespace Tarq::Sky::Satellites
