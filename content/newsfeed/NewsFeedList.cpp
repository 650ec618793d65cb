/*
 * Fills the list from a snapshot of the provider's feed and keeps the unread dots in step with it.
 * A feed update or a turn of the screen resets the content; ItemCount then takes a new snapshot,
 * and CreateItem, the tap handler and UpdateDots look items up in it by row index. A change in the
 * unread count touches only the dots of the visible rows, without a rebuild.
 */
#include "content/newsfeed/NewsFeedList.h"

#include "content/media/MediaPicture.h"
#include "content/newsfeed/NewsFeedFormatter.h"
#include "engine/core/GameObject.h"
#include "framework/Orientation.h"
#include "framework/ServiceInitializer.h"
#include "services/SafeZones.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::NewsFeed {

using Service::NewsFeed::NewsFeedFormatter;
using Service::NewsFeed::NewsFeedItemPtr;

void NewsFeedList::Awake() {
    ListControl::Awake();
    _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    if (_newsFeedProvider) {
        _subscriptions.push_back(_newsFeedProvider->NewsFeedItemsUpdated().Subscribe([this] { UpdateItems(); }));
        _subscriptions.push_back(_newsFeedProvider->NewItemCountChanged().Subscribe([this] { UpdateDots(); }));
    }
    if (auto* o = Orientation::Instance())
        _subscriptions.push_back(o->OrientationChanged.Subscribe([this] { OrientationChanged(); }));
    // Called directly once, so that the inset is set and the content built without waiting for a
    // turn.
    OrientationChanged();
}

// The handlers capture this, so the connections must not outlive the list.
void NewsFeedList::OnDestroy() { _subscriptions.clear(); }

void NewsFeedList::OrientationChanged() {
    // Pixels to points: a bottom inset of 102 pixels at scale 3 gives 34.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
    UpdateItems();
}

NewsFeedItemPtr NewsFeedList::ItemAt(int index) {
    return index >= 0 && static_cast<size_t>(index) < _items.size() ? _items[static_cast<size_t>(index)] : nullptr;
}

// Has a side effect the other methods rely on: it replaces _items, so it must run before rows are
// created for a new feed.
int NewsFeedList::ItemCount(int section) {
    if (section != 0 || !_newsFeedProvider) return 0;
    // The feed as it stands when the model is rebuilt: one copy per rebuild, not per row.
    _items = _newsFeedProvider->NewsFeedItems();
    return static_cast<int>(_items.size());
}

float NewsFeedList::GetItemSpace(int, int) { return itemHeight; }

// The template's "Dot" until it becomes the row's right control (renamed "Right" there).
Control* NewsFeedList::Dot(ListItem& row) {
    return row.Right() ? row.Right() : ControlExtensions::GetChildRecursively<Control>(row, "Dot");
}

Control* NewsFeedList::CreateItem(int section, int index) {
    NewsFeedItemPtr item = section == 0 ? ItemAt(index) : nullptr;
    if (!item || !ItemPrefab) return nullptr;
    Engine::GameObject* made = ItemPrefab->Instantiate(&gameObject());
    ListItem* row = made ? made->GetComponent<ListItem>() : nullptr;
    if (!row) {
        // The instance is already a child of the list; without a ListItem it would stay there as a
        // stray object.
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    made->transform().SetLocalPosition({0, 0, -1});
    row->SetTitle(NewsFeedFormatter::FormatName(*item));
    row->SetComment(NewsFeedFormatter::FormatDate(*item));
    if (Control* dot = Dot(*row)) {
        row->SetRight(dot);
        // The provider needs no null check: _items is filled only after ItemCount has found one,
        // so having an item implies having a provider.
        dot->gameObject().SetActive(!_newsFeedProvider->IsItemRead(item->ID));
    }
    row->OnButtonClick.push_back([this, row, index](Button*) { OnClickItem(row, index); });
    if (Engine::GameObject* pictureNode = PicturePrefab ? PicturePrefab->Instantiate(made) : nullptr) {
        if (auto* control = pictureNode->GetComponent<Control>()) row->SetLeft(control);
        // The picture gets its own copy of the image description, or null when the entry has none.
        if (auto* picture = pictureNode->GetComponent<MediaPicture>())
            picture->Initialize(item->Image ? std::make_shared<ImageItem>(*item->Image) : nullptr,
                                ServiceInitializer::Instance<Service::Media::IMediaDataProvider>());
    }
    row->UpdateBottomSeparator(Menu::SeparatorState::Bordered);
    row->UpdateHeight(itemHeight);
    // Comes after the picture is attached, so that the styling covers it together with the rest of
    // the row.
    UIUtils::ChangeStyleRecursively(made);
    return row;
}

void NewsFeedList::OnClickItem(ListItem* row, int index) {
    NewsFeedItemPtr item = ItemAt(index);
    if (!item) return;
    // An item already read skips the marking but is still handed to OnSelectItem below.
    if (_newsFeedProvider && !_newsFeedProvider->IsItemRead(item->ID)) {
        _newsFeedProvider->MarkAsRead(item->ID);
        if (Control* dot = Dot(*row)) dot->gameObject().SetActive(false);
    }
    if (OnSelectItem) OnSelectItem(item);
}

void NewsFeedList::UpdateDots() {
    if (!_newsFeedProvider) return;
    // Rows that are not visible need no update here, since CreateItem asks for the read state when
    // it builds them.
    for (const auto& [key, cell] : visibleItems) {
        auto* row = dynamic_cast<ListItem*>(cell.get());
        NewsFeedItemPtr item = ItemAt(key.second);
        if (!row || !item) continue;
        if (Control* dot = Dot(*row)) dot->gameObject().SetActive(!_newsFeedProvider->IsItemRead(item->ID));
    }
}

}  // namespace Tarq::Interface::NewsFeed
