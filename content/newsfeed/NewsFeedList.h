#pragma once
// The list page of the news screen: one row per item of the news provider, in its order, each
// with the item's picture at the left, its title and date, and an unread dot at the right. A tap
// marks the item read (the dot goes) and hands the item to OnSelectItem. Rows are rebuilt when
// the feed changes and when the screen turns; the dots follow the provider's unread count.
// Main thread.
#include <functional>
#include <memory>

#include "content/newsfeed/INewsFeedProvider.h"
#include "engine/assets/ObjectTemplate.h"
#include "ui/core/ListControl.h"
#include "ui/core/ListItem.h"

namespace Tarq::Interface::NewsFeed {

class NewsFeedList : public ListControl {
public:
    // Points.
    float itemHeight = 64;
    std::shared_ptr<Engine::ObjectTemplate> ItemPrefab, PicturePrefab;
    std::function<void(Service::NewsFeed::NewsFeedItemPtr)> OnSelectItem;

    void UpdateItems() { ResetContent(); }
    void FreeResources() { ResetContent(); }
    // The item of a row; none outside the feed.
    Service::NewsFeed::NewsFeedItemPtr ItemAt(int index);

    int ItemCount(int section) override;
    float GetItemSpace(int section, int index) override;
    Control* CreateItem(int section, int index) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickItem(ListItem* row, int index);
    void UpdateDots();
    void OrientationChanged();
    static Control* Dot(ListItem& row);

    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    std::vector<Service::NewsFeed::NewsFeedItemPtr> _items;
    std::vector<Engine::Connection> _subscriptions;
};

}  // namespace Tarq::Interface::NewsFeed
