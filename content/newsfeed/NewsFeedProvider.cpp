/*
 * Keeps a merged news list with its read and seen marks, and an index from topics to entries.
 * Loader answers arrive through the callback made by Refresh and end in OnRefreshItems, which
 * merges them into Items, trims and saves the marks, then raises the signals. Init must run first,
 * as it creates the loader and the placeholder item that the merge appends. NewItemCount depends
 * on the read marks matching the list, so the merge and the marking methods share that rule. The
 * topic index works on a separate INewsFeedProvider and refills when that one reports a change.
 */
#include "content/newsfeed/NewsFeedProvider.h"

#include <algorithm>
#include <set>

#include "content/newsfeed/AnalyticsFilter.h"
#include "content/newsfeed/NewsFeedFormatter.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "services/AppIds.h"

namespace Tarq::Service::NewsFeed {
namespace {

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

NewsProvider::RedirectHandlers NewsFeedProvider::OnRedirectInternalURL;

// Completions hold a weak reference to this flag, so an answer that arrives after destruction
// finds it expired or false and leaves the provider alone.
NewsFeedProvider::~NewsFeedProvider() { *_alive = false; }

void NewsFeedProvider::Init(Service::Core::IServiceStates& states, IUpdateManager* updateManager,
                            std::unique_ptr<INewsFeedLoader> newsLoader) {
    Analytics::Instance()->AddFilter(std::make_shared<AnalyticsFilter>());
    NewsFeedFormatter::selfScheme = Apps::AppIds::Instance().SelfScheme().value_or("") + "://";
    loader = newsLoader ? std::move(newsLoader) : std::make_unique<NewsFeedLoaderGraphQL>(states);
    _noMoreNews = loader->NoMoreNews().Subscribe([this] { OnNoMoreNews(); });
    FindMoreNews = std::make_shared<NewsFeedItem>(Localization::Localize("COMMON_LOAD_MORE", "common"));
    // The stored marks must be in place before Load: a merge trims these lists and writes them
    // back, so merging with empty lists would overwrite the stored marks.
    readItemIDs = loader->LoadReadItemIDs();
    seenItemIDs = loader->LoadSeenItemIDs();
    Load();
    if (!updateManager) updateManager = ServiceInitializer::Instance<IUpdateManager>();
    if (updateManager) _hourPassed = updateManager->HourPassed().Subscribe([this] { Load(); });
}

INewsFeedLoader::LoadCompletionHandler NewsFeedProvider::Refresh(bool single) {
    std::weak_ptr<bool> alive = _alive;
    return [this, alive, single](const std::vector<NewsFeedItemRef>& items, bool markAsRead) {
        if (auto live = alive.lock(); live && *live) OnRefreshItems(items, markAsRead, single);
    };
}

void NewsFeedProvider::Load(const std::string& id) {
    if (!loader) return;
    if (id.empty()) loader->Load(Refresh(false), "", true);
    else loader->LoadSingle(Refresh(true), id);
}

void NewsFeedProvider::RefreshItems(const std::string& cursor) {
    if (loader) loader->Load(Refresh(false), cursor, false);
}

// Merges one answer into Items. The order is the old entries that stay, then the new ones, then
// the placeholder.
void NewsFeedProvider::OnRefreshItems(const std::vector<NewsFeedItemRef>& items, bool markAsRead, bool single) {
    IsLoadFinished = true;
    // An empty answer still counts as a finished load, but leaves the list and the stored marks as
    // they are.
    if (items.empty()) {
        OnItemsLoaded.Raise(false);
        return;
    }
    // Marked before the trimming below, which keeps the ids that the merged list contains.
    if (markAsRead)
        for (auto& item : items) {
            AddOnce(seenItemIDs, item->ID);
            AddOnce(readItemIDs, item->ID);
        }
    std::set<std::string> newShortIds;
    for (auto& item : items) newShortIds.insert(item->ShortID());
    std::vector<NewsFeedItemRef> merged;
    for (auto& old : Items) {
        // The placeholder is taken out here and appended again at the end, so it stays last and
        // appears once.
        if (IsPlaceholder(old)) continue;
        // An entry loaded singly gives way to the same entry arriving in a page.
        if (old->Cursor.empty() && newShortIds.count(old->ShortID())) continue;
        merged.push_back(old);
    }
    std::set<std::string> oldShortIds;
    for (auto& old : merged) oldShortIds.insert(old->ShortID());
    // An old entry that survived the loop above wins over an incoming one with the same short id.
    // So a repeated page adds nothing, while an entry with an empty cursor has already made room
    // for its replacement, which goes behind the old entries.
    for (auto& item : items)
        if (!oldShortIds.count(item->ShortID())) merged.push_back(item);
    if (FindMoreNews) merged.push_back(FindMoreNews);
    Items = std::move(merged);
    // Reduces a mark list to ids present in Items, in list order and without duplicates. With
    // entries a and b and marks b, x, b the result is just b.
    auto keep = [&](std::vector<std::string>& ids) {
        std::vector<std::string> kept;
        for (auto& item : Items)
            if (!IsPlaceholder(item) && std::find(ids.begin(), ids.end(), item->ID) != ids.end() &&
                std::find(kept.begin(), kept.end(), item->ID) == kept.end())
                kept.push_back(item->ID);
        ids = std::move(kept);
    };
    keep(readItemIDs);
    keep(seenItemIDs);
    loader->SaveReadItemIDs(readItemIDs);
    loader->SaveSeenItemIDs(seenItemIDs);
    // Raised after the list and marks are complete and saved, so handlers read a consistent state.
    OnItemsLoaded.Raise(true);
    OnNewItemsCountChanged.Raise(NewItemCount());
    if (single) OnSingleItemRequestComplete.Raise();
}

void NewsFeedProvider::OnNoMoreNews() {
    // Erase before the reset: IsPlaceholder compares with FindMoreNews, and once that is null it
    // matches nothing. Later merges then append no placeholder.
    std::erase_if(Items, [this](const NewsFeedItemRef& item) { return IsPlaceholder(item); });
    FindMoreNews.reset();
}

int NewsFeedProvider::NewItemCount() const {
    // Before the first merge the stored read marks are loaded but the list is empty; subtracting
    // them would give a negative count.
    if (Items.empty()) return 0;
    const bool placeholder = std::any_of(Items.begin(), Items.end(), [this](auto& i) { return IsPlaceholder(i); });
    // Works by subtraction, so it relies on the read ids being unique and naming entries of Items.
    // Three items including the placeholder, with two read ids, give 3 - 1 - 2 = 0.
    return static_cast<int>(Items.size()) - (placeholder ? 1 : 0) - static_cast<int>(readItemIDs.size());
}

std::vector<NewsFeedItemRef> NewsFeedProvider::NewItems() const {
    std::vector<NewsFeedItemRef> items;
    for (auto& item : Items)
        if (!IsPlaceholder(item) && !IsItemRead(item->ID)) items.push_back(item);
    return items;
}

void NewsFeedProvider::MarkAsRead(const std::string& id) {
    // The id is not looked up in Items here, so pass the id of a listed entry; NewItemCount
    // subtracts it right away.
    AddOnce(readItemIDs, id);
    if (loader) loader->SaveReadItemIDs(readItemIDs);
    OnNewItemsCountChanged.Raise(NewItemCount());
}

void NewsFeedProvider::MarkAllAsRead() {
    for (auto& item : Items)
        if (!IsPlaceholder(item)) AddOnce(readItemIDs, item->ID);
    if (loader) loader->SaveReadItemIDs(readItemIDs);
    OnNewItemsCountChanged.Raise(NewItemCount());
}

void NewsFeedProvider::MarkAsSeen(const std::string& id) {
    // No count signal is raised, because seen marks play no part in NewItemCount.
    AddOnce(seenItemIDs, id);
    if (loader) loader->SaveSeenItemIDs(seenItemIDs);
}

void NewsFeedProvider::MarkAllAsSeen() {
    for (auto& item : Items)
        if (!IsPlaceholder(item)) AddOnce(seenItemIDs, item->ID);
    if (loader) loader->SaveSeenItemIDs(seenItemIDs);
}

bool NewsFeedProvider::IsItemRead(const std::string& id) const {
    return std::find(readItemIDs.begin(), readItemIDs.end(), id) != readItemIDs.end();
}

bool NewsFeedProvider::IsAnyUnseen() const {
    return std::any_of(Items.begin(), Items.end(), [this](const NewsFeedItemRef& item) {
        return !IsPlaceholder(item) && std::find(seenItemIDs.begin(), seenItemIDs.end(), item->ID) == seenItemIDs.end();
    });
}

void NewsFeedProvider::LoadOriginalTranslate(NewsFeedItemRef item, INewsFeedLoader::LoadOriginalCompletionHandler completion) {
    if (loader) loader->LoadOriginalTranslate(std::move(item), std::move(completion));
}

void NewsFeedProvider::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier) {
    OpenUrl(url, source, linkIdentifier, "NewsFeed", "newsfeed");
}

void NewsFeedProvider::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                               const std::string& category, const std::string& campaignTag) {
    NewsProvider::OpenUrl(url, source, linkIdentifier, category, campaignTag, OnRedirectInternalURL);
}

NewsFeedTopicProvider::NewsFeedTopicProvider(INewsFeedProvider* newsFeedProvider)
    : _newsFeedProvider(newsFeedProvider ? newsFeedProvider : ServiceInitializer::Instance<INewsFeedProvider>()) {
    if (!_newsFeedProvider) return;
    // Subscribing covers later changes; the direct Fill covers a provider that has already
    // finished loading.
    _itemsUpdated = _newsFeedProvider->NewsFeedItemsUpdated().Subscribe([this] { Fill(); });
    Fill();
}

void NewsFeedTopicProvider::Fill() {
    if (!_newsFeedProvider || !_newsFeedProvider->IsLoadFinished()) return;
    // Built aside and then moved in, so topics that no longer have entries disappear. Ids under a
    // topic follow the feed's order.
    std::map<std::string, std::vector<std::string>> topics;
    for (auto& item : _newsFeedProvider->NewsFeedItems())
        for (auto& topic : item->Topics) topics[topic.Id].push_back(item->ID);
    _newsTopics = std::move(topics);
    _isTopicsUpdated = true;
    _newsFeedTopicsUpdated.Raise();
}

std::optional<std::vector<std::string>> NewsFeedTopicProvider::GetNewsForTopic(const std::string& topicId) const {
    auto it = _newsTopics.find(topicId);
    // An unknown topic gives nullopt, not an empty list; a topic in the index has at least one id.
    if (it == _newsTopics.end()) return std::nullopt;
    return it->second;
}

}  // namespace Tarq::Service::NewsFeed
