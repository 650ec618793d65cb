#pragma once
// The application's search provider: one item per sky object for the whole run, the tracked,
// visible and all-satellites tabs with the server-backed results tab, the taps on rows and on
// their tracked toggles (at most TrackedLimit tracked), the rows' next-pass comments refreshed
// every 5 s, and the cache of each satellite's next visible pass within the coming day, filled a
// few satellites per frame. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app_interface/search/SkyObjectIdentity.h"
#include "engine/core/Signal.h"
#include "engine/core/Routine.h"
#include "satellites/catalogue/Category.h"
#include "sky/Appearance.h"
#include "sky/ISatellitesLoader.h"
#include "ui/search/ProxySearchSource.h"
#include "ui/search/SearchProvider.h"

namespace Tarq::Sky {
class Satellite;
}
namespace Tarq::Interface {
class SearchView;
}

namespace Tarq::Zandrel {
class ZandrelObjects;
}

namespace Tarq::Zandrel::Search {

class Item;
class SearchListItem;
class TrackedSearchTab;
class SatellitesSearchSource;

class Provider : public Interface::SearchProvider {
public:
    static constexpr double APPEARANCE_PERIOD = 1.0;
    static constexpr double APPEARANCE_CACHE_LIFETIME = 0.041666666666666664;
    static constexpr int TIME_CALCULATION_PER_FRAME = 5;
    static constexpr const char* NO_MORE_SATELLITES = "NO_MORE_ITEMS";
    static constexpr const char* LOAD_MORE_SATELLITES = "LOAD_MORE_ITEMS";
    static constexpr int TrackedLimit = 100;
    static constexpr float SearchInfoUpdateTime = 5.0f;

    using PassSearch = std::function<std::optional<Sky::Appearance>(Sky::Satellite& satellite, double fromJD, double toJD)>;
    using SatelliteList = std::vector<std::shared_ptr<Sky::Satellite>>;
    using AppearanceUpdatedCompletionHandler = std::function<void()>;

    // What the provider works with; the application's are those of the running Main scene.
    struct Sources {
        ZandrelObjects* objects = nullptr;
        Sky::Satellites::ISatellitesLoader* loader = nullptr;
        std::function<Sky::Satellites::CategoryPtr()> mainCategory, brightestCategory;
        PassSearch passSearch;
        // The observer's change of place; none: never.
        Engine::Signal<>* locationChanged = nullptr;
        // The clock's Julian date; none: the one TimeManager's.
        std::function<double()> clock;
        // Seconds of the frame; none: the engine's frame time.
        std::function<float()> frameTime;
    };
    // The registry of the service registry, its loader, the sky core's pass search and observer.
    static Sources ApplicationSources();

    explicit Provider(Sources sources = ApplicationSources());
    ~Provider() override;

    const Sources& Source() const { return _sources; }
    Interface::SearchView* SearchView = nullptr;

    // The item registry.
    void AddToSearchableItems(const Interface::SearchItemPtr& searchItem) override;
    Interface::SearchItemPtr GetOrCreateItem(const std::shared_ptr<Sky::SkyObject>& skyObject);
    template <typename Range>
    std::vector<Interface::SearchItemPtr> GetOrCreateItems(const Range& objects) {
        std::vector<Interface::SearchItemPtr> items;
        for (const auto& obj : objects) items.push_back(GetOrCreateItem(obj));
        return items;
    }
    Interface::SearchItemPtr CreateFakeSearchItem(const std::string& name, const std::string& displayName);
    size_t NumItems() const { return _itemsByIdentity.size(); }

    // The pass cache: days to the rise of the next visible pass within the coming day (negative:
    // under way); none without one.
    std::optional<double> TimeLeft(const Sky::SkyObject& obj);
    // Soonest first, a pass under way before every coming one, none last (-1, 0, 1).
    std::function<int(const Sky::Satellite&, const Sky::Satellite&)> TimeLeftComparision();
    // TimeLeft of every satellite, six per frame, through the dispatcher; then the completion.
    void UpdateTimes(SatelliteList satellites, AppearanceUpdatedCompletionHandler completion);
    void ResetAppearanceCache();
    Engine::Signal<> CacheExpired;

    // "AppearanceIn HH:MM", "PassNow" or "SATELLITE_NOT_VISIBLE_24H", localised.
    static std::string AppearanceComment(std::optional<double> timeLeft);

    // Taps.
    bool SelectItem(Interface::SearchItem& item) override;
    bool DetailClick(Interface::SearchItem& item) override;
    Engine::Signal<> TrackedLimitReached;
    // The row's satellite, or null when its object is none.
    Engine::Signal<const std::shared_ptr<Sky::Satellite>&> ObjectSelected;

    // Looks of the rows and tabs.
    std::string GetItemPrefabPath(int, int, int) const override { return "Prefabs/Interface/ListItemSearch"; }
    void FilterItems(const std::string& filterString, std::vector<Interface::SearchItemPtr>& result) override;
    Interface::ListItemDetails::ItemDetailsType GetItemDetailType(const Interface::SearchItem& item,
                                                                  const Interface::SearchTab& tab) const override;
    void LocalizeTitle(Interface::SpriteText* title, const std::string& tag) override;
    void SetActiveNavigationBar(Interface::NavigationBar*, bool) override {}
    float GetItemSpace(const Interface::SearchItem&, const Interface::SearchTab&) const override { return 70.0f; }
    float GetSectionSpace(const std::string& section, const Interface::SearchTab&) const override {
        return section.empty() ? 0.0f : 40.0f;
    }
    bool IsTopSeparatorVisible(const Interface::SearchTab& tab) const;
    TrackedSearchTab* TrackedTab() const { return _trackedTab; }

    // The rows' comments, NORAD lines and toggles.
    void SetSearchInfo(const std::map<std::pair<int, int>, Interface::Control*>& visibleItems,
                       const Interface::SearchTab& tab, bool isCreate) override;
    void SetSearchInfo(Interface::Control* control, const Interface::SearchItem& searchItem, const std::string& colorTag,
                       bool isCreate) override;

private:
    std::optional<Sky::Appearance> NextAppearance(const Sky::SkyObject& obj);
    void UpdateDetails(SearchListItem& row, const Sky::SkyObject& obj);
    double Now() const;
    static Engine::Routine UpdateTimesTask(std::weak_ptr<int> alive, Provider* self, SatelliteList satellites,
                                           AppearanceUpdatedCompletionHandler completion);

    Sources _sources;
    std::unordered_map<SkyObjectIdentity, Interface::SearchItemPtr> _itemsByIdentity;
    std::unordered_map<SkyObjectIdentity, std::optional<Sky::Appearance>> _nextAppearancesCache;
    double _prevCacheTime = 0;
    float _elapsedTime = 0;
    const Interface::SearchTab* _prevTab = nullptr;
    TrackedSearchTab* _trackedTab = nullptr;
    std::unique_ptr<SatellitesSearchSource> _satellitesSource;
    std::unique_ptr<Interface::ProxySearchSource> _proxySource;
    Engine::Connection _locationChanged;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel::Search
