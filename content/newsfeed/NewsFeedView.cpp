/*
 * Drives the sliding of the two pages and the feed's loading signs. Page position is not kept in a
 * variable: SetShift() writes it into the border offsets and Shift() reads it back from the list,
 * so the other methods branch on the layout itself. Row taps and requested ids both end in
 * OnSelectItem(); CloseItem() starts the way back, and OnShiftAnimationFinished() hides the page
 * that left and then serves a waiting id. Provider events refresh the wheel, the error text and
 * the mark-read button between slides.
 */
#include "content/newsfeed/NewsFeedView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::NewsFeed {

namespace {
void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}

// Visibility is the game object's active flag. A null control is skipped, so callers can pass
// optional parts unchecked.
void Show(Control* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void NewsFeedView::Awake() {
    Panel::Awake();
    _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    if (_newsFeedProvider) {
        _subscriptions.push_back(_newsFeedProvider->NewsFeedItemsUpdated().Subscribe([this] {
            Show(_wheel, false);
            const bool empty = list && _newsFeedProvider->NewsFeedItems().empty();
            Show(_errorMessage, empty);
        }));
        _subscriptions.push_back(_newsFeedProvider->NewItemCountChanged().Subscribe([this] { UpdateMarkReadButton(); }));
    }
    if (list) list->OnSelectItem = [this](Service::NewsFeed::NewsFeedItemPtr item) { OnSelectItem(std::move(item)); };
    shiftAnimation.OnFinish = [this] { OnShiftAnimationFinished(); };
    if (_errorMessage) _errorMessage->SetText(Localization::Localize("NEWS_REQUEST_ERROR"));
    // The subscription only reports later updates; this covers a feed that finished loading before
    // the view woke.
    UpdateLoadingState();
    InitBar(bar, title, true);
    InitBar(detailBar, detailTitle, false);
    ShowPage(false, false);
}

// barTitle is a reference to the caller's pointer, so the lookup fills title or detailTitle. Only
// the list's bar is searched for the mark-read button; the detail bar leaves that pointer alone.
void NewsFeedView::InitBar(NavigationBar* navigationBar, SpriteText*& barTitle, bool withMarkRead) {
    if (!navigationBar) return;
    navigationBar->ForceInit();
    if ((barTitle = ControlExtensions::GetChildRecursively<SpriteText>(*navigationBar, "Title")))
        barTitle->SetText(Localization::Localize("COMMON_NEWSFEED", "common"));
    if (auto* back = ControlExtensions::GetChildRecursively<Button>(*navigationBar, "BackButton"))
        back->OnButtonClick.push_back([this](Button*) { CloseCurrent(); });
    if (withMarkRead && (_markReadButton = ControlExtensions::GetChildRecursively<Button>(*navigationBar, "MarkReadButton")))
        _markReadButton->OnButtonClick.push_back([this](Button*) {
            Analytics::LogEvent("NewsFeed", "MarkAllAsRead");
            if (_newsFeedProvider) _newsFeedProvider->MarkAllAsRead();
        });
    UIUtils::ChangeStyleRecursively(&navigationBar->gameObject());
}

void NewsFeedView::OnDestroy() {
    // The callbacks capture this, so they are dropped before the base class tears the panel down.
    _subscriptions.clear();
    Panel::OnDestroy();
}

void NewsFeedView::UpdateLoadingState() {
    // Without a provider, loading counts as finished: the wheel hides and no error text appears.
    const bool finished = !_newsFeedProvider || _newsFeedProvider->IsLoadFinished();
    Show(_wheel, !finished);
    Show(_errorMessage, finished && list && _newsFeedProvider && _newsFeedProvider->NewsFeedItems().empty());
}

void NewsFeedView::UpdateMarkReadButton() {
    Show(_markReadButton, _newsFeedProvider && _newsFeedProvider->NewItemCount() > 0);
}

void NewsFeedView::ShowPage(bool listPage, bool on) {
    if (listPage) {
        Show(list, on);
        Show(bar, on);
    } else {
        Show(detail, on);
        Show(detailBar, on);
    }
}

float NewsFeedView::Shift() {
    const float w = size(true).x;
    // A zero width would divide by zero. A missing list reads as 0, so the back button then closes
    // the panel.
    return w == 0 || !list ? 0 : -list->BorderMin.x / w;
}

void NewsFeedView::SetShift(float s) {
    const float w = size(true).x;
    for (Control* c : {static_cast<Control*>(list), static_cast<Control*>(bar)})
        if (c) {
            c->BorderMin.x = -w * s;
            c->BorderMax.x = w * s;
        }
    for (Control* c : {static_cast<Control*>(detail), static_cast<Control*>(detailBar)})
        if (c) {
            c->BorderMin.x = (1 - s) * w;
            c->BorderMax.x = -(1 - s) * w;
        }
}

void NewsFeedView::SetItemIdToOpen(const std::string& id) {
    _itemIdToOpen = id;
    if (!IsOpened()) return;
    if (Shift() == 0) {
        OpenCustomItem();
    } else if (id != LastOpenedId) {
        // Opened when the slide back ends.
        CloseItem(false);
    } else {
        _itemIdToOpen.clear();
    }
}

void NewsFeedView::CloseCurrent() {
    PlayClick();
    if (Shift() == 0) Close();
    else CloseItem(false);
}

void NewsFeedView::OnSelectItem(Service::NewsFeed::NewsFeedItemPtr item) {
    // This also covers opening by id, not just taps.
    if (shiftAnimation.processing || !item) return;
    Analytics::LogEvent("NewsFeed", "OpenNews", item->ID);
    PlayClick();
    if (detail) detail->SetNewsBlock(item);
    ShowPage(false, true);
    // Places the detail page just beyond the right edge before the animation runs from 0 to 1.
    SetShift(0);
    shiftAnimation.StartAnimation(1, Shift(), animationCurve, _openingTime);
    if (detail) {
        detail->SetImageBlock(*item);
        detail->SetButtons();
    }
    LastOpenedId = item->ShortID();
}

void NewsFeedView::CloseItem(bool immediately) {
    ShowPage(true, true);
    // The way back starts from 1 even if the item was still sliding in. When immediate, 0 replaces
    // it and the animation gets zero duration.
    SetShift(1);
    if (immediately) SetShift(0);
    shiftAnimation.StartAnimation(0, Shift(), animationCurve, immediately ? 0 : _openingTime);
}

void NewsFeedView::OnShiftAnimationFinished() {
    if (Shift() != 0) {
        ShowPage(true, false);
        return;
    }
    if (detail) detail->InfoClosed();
    ShowPage(false, false);
    OpenCustomItem();
}

void NewsFeedView::OpenCustomItem() {
    if (_itemIdToOpen.empty() || !_newsFeedProvider) return;
    for (const auto& item : _newsFeedProvider->NewsFeedItems())
        if (item && item->ShortID() == _itemIdToOpen) {
            // Cleared before opening, or the next return to the list would open the same item
            // again.
            _itemIdToOpen.clear();
            OnSelectItem(item);
            return;
        }
    Engine::Log::Error("NewsFeedView: Item not found [" + Engine::LogText::Excerpt(_itemIdToOpen) + "]");
}

void NewsFeedView::OnUpdateSingleItem() {
    OpenCustomItem();
    // Unlike the other callers, this drops the id even when no item matched.
    _itemIdToOpen.clear();
}

void NewsFeedView::Update() {
    Panel::Update();
    if (shiftAnimation.processing) {
        const float v = shiftAnimation.Update(static_cast<float>(Engine::Time::deltaTime()));
        if (shiftAnimation.processing) SetShift(v);
    }
}

void NewsFeedView::OnLayout() {
    Panel::OnLayout();
    const Engine::Vector2 s = size(true);
    // Shown in landscape only; a square counts as portrait.
    Show(detailBarBackground, s.x > s.y);
}

void NewsFeedView::WillOpen() {
    Panel::WillOpen();
    if (!_firstOpen && list) {
        list->UpdateItems();
        list->ScrollToItem(0, 0, false);
    }
    _firstOpen = false;
    UpdateMarkReadButton();
    Layout(parent());
}

void NewsFeedView::DidOpen() {
    Panel::DidOpen();
    OpenCustomItem();
}

void NewsFeedView::DidClose() {
    // True in mid-slide too, since any nonzero shift counts as an open item.
    if (IsItemOpened()) CloseItem(true);
    Panel::DidClose();
    if (list) list->FreeResources();
}

}  // namespace Tarq::Interface::NewsFeed
