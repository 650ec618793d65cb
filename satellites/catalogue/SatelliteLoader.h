#pragma once
// The satellite catalogue client over catalogue requests: the master categories (cache first, then
// the server), a category page by page, a satellite by id, a paged text search. Every satellite
// that arrives is merged into the registry's satellite table, so there is exactly one live
// Satellite per id however often and by whichever road it comes; the element lines last merged
// are kept per id. A failed answer changes nothing that was in force: the categories stay, a
// category page leaves the category as it was, and a search ends. Main thread (the raw-line map
// is guarded by its own lock and may be read from any thread).
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "satellites/catalogue/Category.h"
#include "satellites/catalogue/Request.h"
#include "services/IBaseServiceStates.h"
#include "sky/ISatellitesLoader.h"

namespace Tarq::Sky::Satellites {

class SatelliteLoader : public ISatellitesLoader {
public:
    explicit SatelliteLoader(std::shared_ptr<Service::Core::IServiceStates> states);
    ~SatelliteLoader() override;

    std::shared_ptr<SatelliteTable> Satellites() const override { return _satellites; }
    void SetSatellites(std::shared_ptr<SatelliteTable> satellites) override { _satellites = std::move(satellites); }
    SolarObject* ParentObject() const override { return _parentObject; }
    void SetParentObject(SolarObject* parent) override { _parentObject = parent; }
    double ValidPeriod() const override { return 10; }
    Engine::Signal<const CategoryList&>& CategoriesUpdated() override { return _categoriesUpdated; }
    Engine::Signal<const CategoryPtr&>& CategoryUpdated() override { return _categoryUpdated; }
    const CategoryList& Categories() const override { return _categories; }
    CategoryPtr Category(const std::string& identifier) const override;
    ::Tarq::Sky::Satellites::RawData RawData(int noradId) const override;
    // Nothing here; the application's loader has its own start-up load.
    void InitialLoad() override {}
    // The cached categories at once (when the file exists), then the server's.
    void LoadCategories() override;
    void LoadCategory(const CategoryPtr& category, CategoryUpdatedCompletionHandler completion) override;
    void LoadSatellite(int id, SatelliteLoadedCompletionHandler completion) override;
    // The next page of the key's search (the first for a new key). Callers test IsSearchEnded first.
    void Search(const std::string& key, SearchEndedCompletionHandler completion) override;
    void CancelSearch() override;
    bool IsSearchEnded() const override { return _isSearchEnded; }

    const std::optional<std::string>& CurrentSearchKey() const { return _currentSearchKey; }
    const std::optional<std::string>& CurrentSearchBookmark() const { return _currentSearchBookmark; }

    // destination.Fill(source), then every satellite of source merged into the registry and added
    // to destination when destination lacks its id.
    void MergeCategories(const Sky::Satellites::Category& source, Sky::Satellites::Category& destination);
    // The satellite the system keeps for that id: the one in the table, updated from newSatellite,
    // or newSatellite, now stored.
    SatellitePtr MergeSatellite(const SatellitePtr& newSatellite);
    // Stores and announces the categories; a failure (none) keeps those in force.
    void OnCategoriesLoaded(const std::optional<CategoryList>& categories);
    void OnCategoryUpdated(const CategoryPtr& category) { _categoryUpdated.Raise(category); }

    std::shared_ptr<Service::Core::IServiceStates> States;

protected:
    // A request with (States, ParentObject, ValidPeriod).
    std::shared_ptr<Request> NewRequest() const;
    // Expires when the loader is gone.
    std::weak_ptr<bool> Alive() const { return _alive; }
    // Wraps a completion of this loader so that it does nothing once the loader is gone.
    template <typename... Args, typename F>
    auto Guarded(F f) const {
        std::weak_ptr<bool> alive = _alive;
        return [alive, f = std::move(f)](Args... args) {
            if (!alive.expired()) f(args...);
        };
    }

private:
    std::shared_ptr<SatelliteTable> _satellites = std::make_shared<SatelliteTable>();
    SolarObject* _parentObject = nullptr;
    mutable std::mutex _rawDataLock;
    std::unordered_map<int, ::Tarq::Sky::Satellites::RawData> _rawData;
    Engine::Signal<const CategoryList&> _categoriesUpdated;
    CategoryList _categories;
    Engine::Signal<const CategoryPtr&> _categoryUpdated;
    std::optional<std::string> _currentSearchKey;
    std::optional<std::string> _currentSearchBookmark;
    bool _isSearchEnded = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Sky::Satellites
