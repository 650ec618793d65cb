/*
 * Keeps the list of unread news ids in step with the stored feed and opens the links of news
 * texts. The constructor loads the saved ids, subscribes to the data provider and starts its
 * update; the report arrives in OnNewsFeedDataUpdated, which adds changed ids, drops those no
 * longer in the feed, saves the list if it changed and raises the signals. Marking news as read
 * edits and saves the same list. The OpenUrl overloads end in one static function, which reads the
 * application's own scheme from a static field of NewsFeedFormatter.
 */
#include "content/newsfeed/NewsProvider.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/ContentFiles.h"
#include "content/newsfeed/AnalyticsFilter.h"
#include "content/newsfeed/NewsFeedFormatter.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/AppIdentifier.h"
#include "framework/ServiceInitializer.h"
#include "services/AppIds.h"
#include "services/ExternalLink.h"
#include "services/Market.h"

namespace Tarq::Service::NewsFeed {

// The order matters: the saved ids are loaded before an update can change them, and the
// subscription exists before Update is called, or an early report would be missed. Without a data
// provider the object still answers, with an empty feed and IsLoadFinished false.
NewsProvider::NewsProvider(INewsFeedDataProvider* dataProvider) {
    Analytics::Instance()->AddFilter(std::make_shared<AnalyticsFilter>());
    _appListUpdated = Apps::AppIds::Instance().AppListUpdated().Subscribe([] { UpdateSelfScheme(); });
    UpdateSelfScheme();
    LoadUnreadItems();
    _newsFeedDataProvider = dataProvider ? dataProvider : ServiceInitializer::Instance<INewsFeedDataProvider>();
    if (!_newsFeedDataProvider) {
        Engine::Log::Error("NewsProvider: no INewsFeedDataProvider is registered");
        return;
    }
    _dataUpdated = _newsFeedDataProvider->NewsFeedDataUpdated().Subscribe(
        [this](bool saved, bool notModified, bool firstDownload, const std::vector<std::string>& changed) {
            OnNewsFeedDataUpdated(saved, notModified, firstDownload, changed);
        });
    _newsFeedDataProvider->Update();
}

NewsProvider::~NewsProvider() = default;

void NewsProvider::UpdateSelfScheme() {
    NewsFeedFormatter::selfScheme = Apps::AppIds::Instance().SelfScheme().value_or("") + "://";
}

std::string NewsProvider::UnreadItemsPath() {
    return (std::filesystem::path(Engine::Application::temporaryCachePath()) / _readItemIdsFileName).string();
}

// A failed read leaves the list empty, so everything counts as read and the screens start without
// marks.
void NewsProvider::LoadUnreadItems() {
    try {
        _unreadItemIds = Content::ContentFiles::ReadIds(UnreadItemsPath());
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("NewsProvider.LoadUnreadItems: can't load ReadItems: ") + e.what());
        _unreadItemIds.clear();
    }
}

void NewsProvider::SaveUnreadItems() {
    try {
        Content::ContentFiles::WriteIds(UnreadItemsPath(), _unreadItemIds);
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("NewsProvider.SaveUnreadItems: can't save ReadItems: ") + e.what());
    }
}

// Example: the unread list is empty, the changed ids are "gone", "bad" and "new", and the feed
// holds only "new". All three are added, the first two are erased again, and "new" alone is saved.
// The count signal is raised after the save and before the items signal.
void NewsProvider::OnNewsFeedDataUpdated(bool saved, bool notModified, bool firstDownload,
                                         const std::vector<std::string>& changed) {
    if (!saved) return;
    bool listChanged = false;
    if (!notModified) {
        // Without this case a first download would show the whole feed as new. MarkAllAsRead saves
        // and raises the count signal itself, so listChanged stays false.
        if (firstDownload) {
            MarkAllAsRead();
        } else {
            for (auto& id : changed)
                if (std::find(_unreadItemIds.begin(), _unreadItemIds.end(), id) == _unreadItemIds.end())
                    _unreadItemIds.push_back(id);
            listChanged = true;
        }
    }
    // Removed and unreadable entries cannot be opened or marked one by one: only ids of the
    // feed stay unread.
    std::set<std::string> present;
    for (auto& item : _newsFeedDataProvider->GetNewsFeedItems()) present.insert(item->ID);
    if (std::erase_if(_unreadItemIds, [&](const std::string& id) { return !present.count(id); }) > 0)
        listChanged = true;
    if (listChanged) {
        SaveUnreadItems();
        _newItemCountChanged.Raise();
    }
    _newsFeedItemsUpdated.Raise();
}

// An id has one handler: adding it again replaces the old one and moves it to the end of the order
// in which handlers are asked.
void NewsProvider::AddRedirectInternalURL(const std::string& id, OpenURLManager::OpenedByURLEventHandler handler) {
    RemoveRedirectInternalURL(id);
    _redirectInternalURL.emplace_back(id, std::move(handler));
}

void NewsProvider::RemoveRedirectInternalURL(const std::string& id) {
    std::erase_if(_redirectInternalURL, [&](const auto& entry) { return entry.first == id; });
}

std::vector<NewsFeedItemPtr> NewsProvider::NewsFeedItems() {
    return _newsFeedDataProvider ? _newsFeedDataProvider->GetNewsFeedItems() : std::vector<NewsFeedItemPtr>{};
}

NewsFeedItemPtr NewsProvider::NewsFeedItem(const std::string& id) {
    return _newsFeedDataProvider ? _newsFeedDataProvider->GetNewsFeedItem(id) : nullptr;
}

bool NewsProvider::IsLoadFinished() { return _newsFeedDataProvider && _newsFeedDataProvider->IsLoadFinished(); }

// Only unread ids are stored, so an id unknown to the feed counts as read too.
bool NewsProvider::IsItemRead(const std::string& itemId) {
    return std::find(_unreadItemIds.begin(), _unreadItemIds.end(), itemId) == _unreadItemIds.end();
}

// An id that is already read returns early, which spares a file write and a count signal without a
// change.
void NewsProvider::MarkAsRead(const std::string& itemId) {
    auto it = std::find(_unreadItemIds.begin(), _unreadItemIds.end(), itemId);
    if (it == _unreadItemIds.end()) return;
    _unreadItemIds.erase(it);
    SaveUnreadItems();
    _newItemCountChanged.Raise();
}

void NewsProvider::MarkAllAsRead() {
    _unreadItemIds.clear();
    SaveUnreadItems();
    _newItemCountChanged.Raise();
}

void NewsProvider::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier) {
    OpenUrl(url, source, linkIdentifier, "NewsFeed", "newsfeed");
}

void NewsProvider::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                           const std::string& category, const std::string& campaignTag) {
    OpenUrl(url, source, linkIdentifier, category, campaignTag, _redirectInternalURL);
}

void NewsProvider::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                           const std::string& category, const std::string& campaignTag, const RedirectHandlers& redirect) {
    // The source "TextHref" makes the action "OpenExternalURL-TextHref". Each branch below logs
    // before it opens, so a link that is then refused still leaves its event.
    const std::string suffix = source.empty() ? std::string() : "-" + source;
    if (!NewsFeedFormatter::IsInternalUrl(url)) {
        Analytics::LogEvent(category, "OpenExternalURL" + suffix, url, false);
        ExternalLink::Open(url, "NewsProvider.OpenUrl");
        return;
    }
    if (auto internal = NewsFeedFormatter::FormatInternalUrl(url)) {
        Analytics::LogEvent(category, "OpenInternalURL" + suffix, *internal, false);
        const std::string& own = NewsFeedFormatter::selfScheme;
        if (!redirect.empty() && !own.empty() && internal->rfind(own, 0) == 0) {
            // Works on a copy because a handler may add or remove subscriptions, which would
            // invalidate iterators into the provider's own list. Handlers are asked in order until
            // one returns true.
            auto handlers = redirect;
            for (auto& [id, handler] : handlers)
                if (handler && handler(*internal)) break;
        } else {
            ExternalLink::Open(*internal, "NewsProvider.OpenUrl");
        }
        return;
    }
    if (auto app = NewsFeedFormatter::FormatInternalStoreParam(url)) {
        Analytics::LogEvent(category, "OpenMarket" + suffix, *app, false);
        // The tag "newsfeed" and the identifier "moon-landing" give the campaign
        // "newsfeed-moon-landing".
        const std::string campaign = campaignTag + (linkIdentifier.empty() ? std::string() : "-" + linkIdentifier);
        Market::OpenMarket(*app, true, AppIdentifier::ApplicationIdentifier(), campaign, false);
    }
}

}  // namespace Tarq::Service::NewsFeed
