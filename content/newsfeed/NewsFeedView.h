#pragma once
// The news screen: a panel with two pages side by side, the list of news items and the detail
// page of one item. Opening an item slides the list out to the left and the detail page in from
// the right; going back (either bar's back button or the device's back key) slides them back, and
// on the list the back key closes the panel. While a slide runs, taps on rows do nothing. The
// screen can be asked to open an item by its short id (ItemIdToOpen), for links that point to a
// news item; an id waits while the panel is closed, and one that is not in the feed is logged and
// kept for the next opening. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/NewsFeedDetailView.h"
#include "content/newsfeed/NewsFeedList.h"
#include "math/AnimatedEntity.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/Panel.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface::NewsFeed {

class NewsFeedView : public Panel {
public:
    NavigationBar* bar = nullptr;
    NewsFeedList* list = nullptr;
    NavigationBar* detailBar = nullptr;
    Control* detailBarBackground = nullptr;
    NewsFeedDetailView* detail = nullptr;
    Control* _wheel = nullptr;
    SpriteText* _errorMessage = nullptr;
    SpriteText* title = nullptr;
    SpriteText* detailTitle = nullptr;
    MathLib::AnimatedFloat shiftAnimation;
    Button* _markReadButton = nullptr;
    std::string LastOpenedId;

    const std::string& ItemIdToOpen() const { return _itemIdToOpen; }
    void SetItemIdToOpen(const std::string& id);
    bool IsItemOpened() { return Shift() != 0; }
    bool IsSliding() const { return shiftAnimation.processing; }

    virtual void OnSelectItem(Service::NewsFeed::NewsFeedItemPtr item);
    virtual void CloseItem(bool immediately);
    // 0: the list is shown, 1: the detail page.
    virtual float Shift();
    virtual void SetShift(float s);
    virtual void OnShiftAnimationFinished();
    virtual void OpenCustomItem();
    void OnUpdateSingleItem();
    // The back buttons and the back key: back to the list, or closed when on it.
    void CloseCurrent();
    void OnBackButtonPressed() override { CloseCurrent(); }

protected:
    void Awake() override;
    void Update() override;
    void OnLayout() override;
    void WillOpen() override;
    void DidOpen() override;
    void DidClose() override;
    void OnDestroy() override;

private:
    void InitBar(NavigationBar* navigationBar, SpriteText*& barTitle, bool withMarkRead);
    void ShowPage(bool listPage, bool on);
    void UpdateMarkReadButton();
    void UpdateLoadingState();

    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    std::string _itemIdToOpen;
    bool _firstOpen = true;
    std::vector<Engine::Connection> _subscriptions;
};

}  // namespace Tarq::Interface::NewsFeed
