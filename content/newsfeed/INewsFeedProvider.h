#pragma once
// The news as the screens see it (INewsFeedProvider) and as the provider sees the stored feed
// (INewsFeedDataProvider), and the detail screen's picture loader (INewsFeedPictureProvider).
#include <memory>
#include <string>
#include <vector>

#include "content/media/IMediaDataProvider.h"
#include "content/newsfeed/NewsFeedItem.h"
#include "engine/core/Signal.h"
#include "services/OpenURLManager.h"

namespace Tarq::Service::NewsFeed {

using NewsFeedItemPtr = std::shared_ptr<const NewsFeedItem>;
// (saved, notModified, firstDownload, changedNews)
using NewsFeedDataUpdatedHandler = Engine::Signal<bool, bool, bool, const std::vector<std::string>&>;

class INewsFeedDataProvider {
public:
    virtual ~INewsFeedDataProvider() = default;
    virtual NewsFeedDataUpdatedHandler& NewsFeedDataUpdated() = 0;
    virtual bool IsLoadFinished() = 0;
    virtual void Update() = 0;
    // Newest first.
    virtual std::vector<NewsFeedItemPtr> GetNewsFeedItems() = 0;
    virtual NewsFeedItemPtr GetNewsFeedItem(const std::string& id) = 0;
};

class INewsFeedProvider {
public:
    virtual ~INewsFeedProvider() = default;
    virtual Engine::Signal<>& NewsFeedItemsUpdated() = 0;
    virtual Engine::Signal<>& NewItemCountChanged() = 0;
    // Links into this application; a subscriber answers whether it handled the link.
    virtual void AddRedirectInternalURL(const std::string& id, OpenURLManager::OpenedByURLEventHandler handler) = 0;
    virtual void RemoveRedirectInternalURL(const std::string& id) = 0;
    virtual std::vector<NewsFeedItemPtr> NewsFeedItems() = 0;
    virtual NewsFeedItemPtr NewsFeedItem(const std::string& id) = 0;
    virtual bool IsLoadFinished() = 0;
    virtual int NewItemCount() = 0;
    virtual bool IsAnyUnread() = 0;
    virtual bool IsItemRead(const std::string& itemId) = 0;
    virtual void MarkAsRead(const std::string& itemId) = 0;
    virtual void MarkAllAsRead() = 0;
    // Category "NewsFeed", campaign tag "newsfeed".
    virtual void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier) = 0;
    virtual void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                         const std::string& category, const std::string& campaignTag) = 0;
};

class INewsFeedPictureProvider {
public:
    virtual ~INewsFeedPictureProvider() = default;
    virtual Media::IMediaDataProvider* MediaDataProvider() = 0;
    virtual std::shared_ptr<Engine::Material> DummyMaterial(bool isThumbnail) = 0;
    virtual void GetTexture(const Media::MediaFile& media, const std::string& sourceUrl,
                            Media::TextureLoadedCompletionHandler completion) = 0;
};

}  // namespace Tarq::Service::NewsFeed
