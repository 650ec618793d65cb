/*
 * Ties the sky-object registry, the satellites loader and the pass search to the search lists. The
 * constructor builds the tabs, then gives each registered satellite one item, kept in a map by
 * identity and put into the shared index that FilterItems searches. Row comments run from
 * SetSearchInfo through TimeLeft to NextAppearance, which answers from a cache that empties when
 * the clock moves by over an hour or the observer changes place. UpdateTimes fills that cache
 * ahead over several frames. Taps arrive through SelectItem and DetailClick; a toggle tap makes
 * the next SetSearchInfo refresh the rows.
 */
#include "app_interface/search/Provider.h"

#include <cmath>
#include <cstdio>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app_interface/search/CategorySearchItem.h"
#include "app_interface/search/FakeSearchItem.h"
#include "app_interface/search/Item.h"
#include "app_interface/search/SatelliteSearchResultTab.h"
#include "app_interface/search/SatellitesSearchSource.h"
#include "app_interface/search/SatellitesCategorySearchTab.h"
#include "app_interface/search/SatellitesSearchTab.h"
#include "engine/core/GameObject.h"
#include "app_interface/search/SearchListItem.h"
#include "app_interface/search/TrackedDetailControl.h"
#include "app_interface/search/TrackedSearchTab.h"
#include "app_interface/search/VisibleSearchTab.h"
#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "math/MathEx.h"
#include "satellites/Satellite.h"
#include "sky/PlanetNavigator.h"
#include "sky/TimeManager.h"
#include "ui/search/SearchIndex.h"
#include "ui/search/SearchView.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {

using Interface::SearchItemPtr;

Provider::Sources Provider::ApplicationSources() {
    Sources s;
    // Null when the registered instance is of another type; the loader and both category functions
    // then stay empty, and later code tests objects before each use.
    s.objects = dynamic_cast<ZandrelObjects*>(ServiceInitializer::Instance<Sky::IObjects>());
    if (auto* loader = s.objects ? s.objects->Loader() : nullptr) {
        s.loader = loader;
        s.mainCategory = [loader] { return loader->MainCategory(); };
        s.brightestCategory = [loader] { return loader->BrightestCategory(); };
    }
    // Looks the core up on each call instead of capturing it, so a search made while there is no
    // core yields no pass.
    s.passSearch = [](Sky::Satellite& satellite, double from, double to) -> std::optional<Sky::Appearance> {
        if (!SkyCore::Instance) return std::nullopt;
        return SkyCore::Instance->NearestVisibleAppearance(satellite, from, to);
    };
    // Read once, so the navigator must exist before this runs for moves of the observer to reach
    // the cache.
    if (SkyCore::navigator) s.locationChanged = &SkyCore::navigator->Observer().LocationChanged;
    return s;
}

Provider::Provider(Sources sources) : _sources(std::move(sources)) {
    // Both defaults must be in place before the tabs are built and loaded: Now() and SetSearchInfo
    // call these functions without a test, and an empty std::function throws.
    if (!_sources.clock) _sources.clock = [] { return Sky::TimeManager::Instance().JD(); };
    if (!_sources.frameTime) _sources.frameTime = [] { return Engine::Time::deltaTime(); };
    if (_sources.locationChanged)
        _locationChanged = _sources.locationChanged->Subscribe([this] { ResetAppearanceCache(); });

    auto tracked = std::make_shared<TrackedSearchTab>(*this);
    // The raw pointer is taken before the move empties the local one; Tabs keeps the object alive.
    _trackedTab = tracked.get();
    Tabs.push_back(std::move(tracked));
    Tabs.push_back(std::make_shared<VisibleSearchTab>(*this));
    // The order of the tabs matters: SelectItem looks for this one at index 2.
    Tabs.push_back(std::make_shared<SatellitesSearchTab>(*this));

    auto results = std::make_unique<SatelliteSearchResultTab>(*this);
    results->FindMoreItem = CreateFakeSearchItem(LOAD_MORE_SATELLITES, Localization::Localize(LOAD_MORE_SATELLITES));
    results->NoMoreItem = CreateFakeSearchItem(NO_MORE_SATELLITES, Localization::Localize(NO_MORE_SATELLITES));
    // The proxy gets a raw pointer to this source and the results tab one to the proxy, so the
    // provider owns both and its destructor drops the tab before them.
    _satellitesSource = std::make_unique<SatellitesSearchSource>(*this, _sources.loader);
    _proxySource = std::make_unique<Interface::ProxySearchSource>(
        std::vector<std::pair<Interface::IExternalSearchSource*, bool>>{{_satellitesSource.get(), false}});
    results->SetExternalSearchSource(_proxySource.get());
    results->AddSection("");
    SetSearchResults(std::move(results));

    // Loading waits until the results tab and its sources are set, because the tabs hold a
    // reference to this provider and may call back into it.
    for (const auto& tab : Tabs) tab->Load();
    if (_sources.objects)
        for (const auto& satellite : _sources.objects->SkyObjects<Sky::SkyObject>(Sky::SkyObjectType::Satellite))
            GetOrCreateItem(satellite);
}

Provider::~Provider() {
    // The results tab goes first: it listens to the sources.
    SetSearchResults(nullptr);
    // Tabs belongs to the base class and would otherwise outlive this class's members, which the
    // tabs can still reach through their reference to the provider.
    Tabs.clear();
}

void Provider::AddToSearchableItems(const SearchItemPtr& searchItem) { Interface::SearchIndex::Instance().AddItem(searchItem); }

// Two objects of equal identity share one item, which keeps the object it was first made for.
// Entries are never removed, so an item lives as long as the provider. Null gives null.
SearchItemPtr Provider::GetOrCreateItem(const std::shared_ptr<Sky::SkyObject>& skyObject) {
    if (!skyObject) return nullptr;
    const SkyObjectIdentity identity(*skyObject);
    if (auto found = _itemsByIdentity.find(identity); found != _itemsByIdentity.end()) return found->second;
    auto item = std::make_shared<Item>(skyObject, true, true, true);
    // Reached for a new identity only, so repeated calls don't add the same object to the index
    // again.
    AddToSearchableItems(item);
    _itemsByIdentity.emplace(identity, item);
    return item;
}

SearchItemPtr Provider::CreateFakeSearchItem(const std::string& name, const std::string& displayName) {
    auto item = std::make_shared<FakeSearchItem>(name);
    item->set_displayName(displayName);
    return item;
}

double Provider::Now() const { return _sources.clock(); }

// Finds the pass in three steps: drop the whole cache if the clock has moved too far, drop this
// entry if its pass has ended, then search if nothing is left. The result covers one day from the
// moment of the search, not from the moment of the call.
std::optional<Sky::Appearance> Provider::NextAppearance(const Sky::SkyObject& obj) {
    const double now = Now();
    // Either way: a clock moved back by more than the lifetime would keep passes of another day.
    if (std::abs(now - _prevCacheTime) > APPEARANCE_CACHE_LIFETIME) {
        // The time is stored before the reset, because a CacheExpired handler that asks for a pass
        // again would otherwise find the old time and reset without end. It starts at 0, so the
        // first query at a present-day Julian date also resets.
        _prevCacheTime = now;
        ResetAppearanceCache();
    }
    const SkyObjectIdentity identity(obj);
    auto entry = _nextAppearancesCache.find(identity);
    // Only an ended pass is dropped here. A cached "none" stays until the next reset, which spares
    // a new search on each refresh of a satellite that has no pass.
    if (entry != _nextAppearancesCache.end() && entry->second && now >= entry->second->set) {
        _nextAppearancesCache.erase(entry);
        entry = _nextAppearancesCache.end();
    }
    if (entry == _nextAppearancesCache.end()) {
        std::optional<Sky::Appearance> pass;
        // The search takes a mutable satellite, hence the const_cast. For any other kind of object
        // the cast gives null and "none" is cached.
        auto* satellite = dynamic_cast<Sky::Satellite*>(const_cast<Sky::SkyObject*>(&obj));
        if (satellite && _sources.passSearch) pass = _sources.passSearch(*satellite, now, now + APPEARANCE_PERIOD);
        entry = _nextAppearancesCache.emplace(identity, pass).first;
    }
    const auto& pass = entry->second;
    // A pass with both times 0 counts as none, although it stays in the cache as it came.
    if (!pass || (pass->rise == 0 && pass->set == 0)) return std::nullopt;
    return pass;
}

// Handlers run after the clearing, so a query from one of them searches afresh. The time of the
// last reset is left alone, so a change of place doesn't restart the hour.
void Provider::ResetAppearanceCache() {
    _nextAppearancesCache.clear();
    CacheExpired.Raise();
}

std::optional<double> Provider::TimeLeft(const Sky::SkyObject& obj) {
    const auto pass = NextAppearance(obj);
    if (!pass) return std::nullopt;
    // Negative while the pass is under way: with the rise 0.002 days ago and the set still ahead,
    // the result is -0.002.
    return pass->rise - Now();
}

// The returned function holds a bare pointer to the provider and must not outlive it. Each
// comparison goes through the cache, so sorting after UpdateTimes has finished mostly avoids
// searches.
std::function<int(const Sky::Satellite&, const Sky::Satellite&)> Provider::TimeLeftComparision() {
    return [this](const Sky::Satellite& x, const Sky::Satellite& y) {
        const auto a = TimeLeft(x), b = TimeLeft(y);
        if (!a) return b ? 1 : 0;
        if (!b) return -1;
        return *a < *b ? -1 : (*a > *b ? 1 : 0);
    };
}

void Provider::UpdateTimes(SatelliteList satellites, AppearanceUpdatedCompletionHandler completion) {
    // Without a dispatcher nothing is scheduled and the completion is not called.
    if (!Dispatcher::HasInstance()) return;
    // A weak reference to the provider's token: it expires with the provider, which tells the task
    // to stop.
    std::weak_ptr<int> alive = _alive;
    Dispatcher::Add(std::function<Engine::Routine()>(
        [alive, this, satellites = std::move(satellites), completion = std::move(completion)] {
            return UpdateTimesTask(alive, this, satellites, completion);
        }));
}

// Static and with parameters by value, so that the coroutine's own frame holds the list, the
// completion and the token between frames, whatever becomes of the lambda that started it.
Engine::Routine Provider::UpdateTimesTask(std::weak_ptr<int> alive, Provider* self, SatelliteList satellites,
                                          AppearanceUpdatedCompletionHandler completion) {
    int counter = 0;
    for (const auto& satellite : satellites) {
        // Checked before each use of self, since the provider may have been destroyed while the
        // task was suspended.
        if (alive.expired()) co_return;
        if (satellite) self->TimeLeft(*satellite);
        // The test comes after the satellite is handled, so a limit of 5 lets six through: the
        // count reaches 6, exceeds 5 and the task yields. Null entries count as well.
        if (++counter > TIME_CALCULATION_PER_FRAME) {
            counter = 0;
            // The next frame, not the end of this one: a task started in the dispatcher's update would
            // otherwise run two steps in its first frame.
            co_yield Engine::NextFrame{};
        }
    }
    // A provider destroyed during the last wait gets no completion.
    if (!alive.expired() && completion) completion();
}

std::string Provider::AppearanceComment(std::optional<double> timeLeft) {
    if (!timeLeft) return Localization::Localize("SATELLITE_NOT_VISIBLE_24H");
    const double t = *timeLeft;
    // Strictly below zero: a pass rising at this very moment still reads 00:00.
    if (t < 0) return Localization::Localize("PassNow");
    const auto hours = static_cast<long long>(std::trunc(t * 24));
    // Both parts are cut, not rounded. For 2 h 5 min 30 s, t * 24 is about 2.09 and gives 2; the
    // rest of the hour is 5.5 minutes and gives 5, so the text is 02:05.
    const auto minutes = static_cast<long long>(std::trunc(MathLib::MathEx::Remainder(t, 1.0 / 24) * 1440));
    char clock[48];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", hours, minutes);
    return Localization::Localize("AppearanceIn") + " " + clock;
}

// Returns false only if the base class refuses the item. The special rows are matched by address
// and end the method early, so they never reach ObjectSelected.
bool Provider::SelectItem(Interface::SearchItem& item) {
    if (!SearchProvider::SelectItem(item)) return false;
    auto* results = SearchResults();
    if (results && results->NoMoreItem.get() == &item) return true;
    if (results && results->FindMoreItem.get() == &item) {
        Analytics::LogEvent("LoadMore", "Click");
        results->FindMore();
        if (SearchView)
            if (auto* list = SearchView->CurrentList())
                if (auto* row = dynamic_cast<Interface::ListItem*>(list->GetItem(1, 0)))
                    if (auto* left = row->Left()) {
                        // The row lets go of its left control before that control's object is
                        // destroyed, so it keeps no pointer to it.
                        row->SetLeft(nullptr);
                        Engine::GameObject::Destroy(&left->gameObject());
                    }
        return true;
    }
    // A category tab's load-more row: the category's next portion; the tab lists it on the
    // loader's report.
    if (auto* all = dynamic_cast<SatellitesSearchTab*>(Tabs.size() > 2 ? Tabs[2].get() : nullptr))
        for (const auto& tab : all->CategoryTabs())
            if (tab->LoadMoreItem().get() == &item) {
                tab->LoadMore();
                return true;
            }
    // The exact type is required, so a class derived from Item raises nothing here; the tap still
    // counts as handled.
    if (typeid(item) == typeid(Item) && ObjectSelected.HasHandlers())
        ObjectSelected.Raise(std::dynamic_pointer_cast<Sky::Satellite>(static_cast<Item&>(item).SkyObject()));
    return true;
}

bool Provider::DetailClick(Interface::SearchItem& item) {
    if (typeid(item) != typeid(Item)) return false;
    auto satellite = std::dynamic_pointer_cast<Sky::Satellite>(static_cast<Item&>(item).SkyObject());
    bool result = false;
    if (_sources.objects && satellite) {
        if (_sources.objects->IsTracked(satellite.get())) {
            _sources.objects->Untrack(satellite);
            // Untracking is tried first and has no limit, so a full list can always be thinned. At
            // 99 tracked a new one is accepted, at 100 refused.
            result = true;
        } else if (static_cast<int>(_sources.objects->TrackedSatellites().size()) < TrackedLimit) {
            _sources.objects->Track(satellite);
            result = true;
        }
    }
    if (!result) TrackedLimitReached.Raise();
    // Puts the timer past its limit, so the next SetSearchInfo over the visible rows shows the new
    // toggle state without the usual wait.
    _elapsedTime = SearchInfoUpdateTime + 1;
    return result;
}

void Provider::FilterItems(const std::string& filterString, std::vector<SearchItemPtr>& result) {
    Interface::SearchIndex::Instance().FindExactSubsting(filterString, result, true);
}

Interface::ListItemDetails::ItemDetailsType Provider::GetItemDetailType(const Interface::SearchItem& item,
                                                                        const Interface::SearchTab& tab) const {
    // An item with children gets the group mark in ordinary tabs but no detail in the results tab,
    // where the next test catches it.
    if (item.HasChildren() && &tab != SearchResults()) return Interface::ListItemDetails::Group;
    if (item.HasChildren() || typeid(item) != typeid(Item)) return Interface::ListItemDetails::None;
    return dynamic_cast<const Sky::Satellite*>(static_cast<const Item&>(item).SkyObject().get())
               ? Interface::ListItemDetails::SelectableGroup
               : Interface::ListItemDetails::None;
}

void Provider::LocalizeTitle(Interface::SpriteText* title, const std::string& tag) {
    if (title) title->SetText(Localization::Localize(tag == "SEARCH" ? "Search" : tag));
}

bool Provider::IsTopSeparatorVisible(const Interface::SearchTab& tab) const { return &tab == _trackedTab; }

void Provider::SetSearchInfo(const std::map<std::pair<int, int>, Interface::Control*>& visibleItems,
                             const Interface::SearchTab& tab, bool) {
    _elapsedTime += _sources.frameTime();
    // Rows are refreshed when over 5 seconds have added up, or at once when another tab is shown.
    // The previous tab is kept for this comparison of addresses and is not dereferenced.
    if (_elapsedTime <= SearchInfoUpdateTime && &tab == _prevTab) return;
    _elapsedTime = 0;
    _prevTab = &tab;
    if (SearchView && SearchView->CurrentTab() == _trackedTab && _trackedTab) _trackedTab->UpdateSatellites();
    for (const auto& [key, control] : visibleItems) {
        const auto [section, index] = key;
        // A control whose key lies past the tab's present end is skipped, so the tab is not
        // indexed out of range.
        if (section >= tab.NumSections() || index >= tab[section].NumItems()) continue;
        const auto& item = tab[section][index];
        if (!item) continue;
        SetSearchInfo(control, *item, GetColorTags(*item, tab).CommentColorTag.value_or(""), false);
    }
}

void Provider::SetSearchInfo(Interface::Control* control, const Interface::SearchItem& searchItem, const std::string&,
                             bool) {
    auto* row = dynamic_cast<SearchListItem*>(control);
    if (!row) return;
    // Both texts are blanked so that a control which showed a satellite before doesn't keep its
    // comment and number on such a row.
    if (dynamic_cast<const CategorySearchItem*>(&searchItem) || dynamic_cast<const FakeSearchItem*>(&searchItem)) {
        row->SetComment("");
        row->SetNoradId("");
    }
    if (typeid(searchItem) != typeid(Item)) return;
    const auto& obj = static_cast<const Item&>(searchItem).SkyObject();
    if (!obj) return;
    row->SetComment(AppearanceComment(TimeLeft(*obj)));
    if (const auto* satellite = dynamic_cast<const Sky::Satellite*>(obj.get()))
        row->SetNoradId("NORAD ID " + std::to_string(satellite->NoradId));
    UpdateDetails(*row, *obj);
}

void Provider::UpdateDetails(SearchListItem& row, const Sky::SkyObject& obj) {
    auto* details = dynamic_cast<Interface::ListItemDetails*>(row.Right());
    if (!details) return;
    // Converted to unsigned, so a negative type would become a huge index and fail the same range
    // test.
    const auto type = static_cast<size_t>(details->CurrentType());
    if (type >= details->detailsControls.size()) return;
    auto* toggle = dynamic_cast<TrackedDetailControl*>(details->detailsControls[type]);
    if (!toggle) return;
    if (toggle->checkBox) toggle->checkBox->gameObject().SetActive(true);
    // The layout is redone only when the width really differs, not at each refresh; the tolerance
    // absorbs float rounding.
    if (std::abs(details->DesignSize.x - toggle->Width()) > 0.01f) {
        details->DesignSize.x = toggle->Width();
        row.UpdateHeight(0);
    }
    toggle->SetIsTracked(_sources.objects && _sources.objects->IsTracked(&obj));
}

}  // namespace Tarq::Zandrel::Search
