#pragma once
// The scrolling column of the news detail page. Row 0 is a transparent spacer as high as the
// visible picture, so that the text starts below the picture and slides over it; row 1 holds the
// title, the date, up to a few link buttons and a scroll arrow; then one row per Markdown block
// of the body, and the copyright line last. How far row 1 has been pulled over the picture
// (FakeOffset, 0 at rest, 1 pulled up) drives the picture's zoom and blur, the backgrounds behind
// the text and the arrow. Taps on links go to the news provider, except the column's own
// translation link, which is announced by OnTranslateClicked. Lengths are points. Main thread.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/markdown/MarkdownParser.h"
#include "content/newsfeed/DetailBackrounds.h"
#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/InfoBlock.h"
#include "content/newsfeed/NewsFeedDetailMetrics.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "ui/core/ListControl.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface::NewsFeed {

class NewsFeedDetailInfo : public ListControl {
public:
    Button* fakeControlItem = nullptr;
    Control* viewControlItem = nullptr;
    Control* textContainer = nullptr;
    SpriteText* titleControl = nullptr;
    SpriteText* dateControl = nullptr;
    Control* arrowControl = nullptr;
    Control* buttonsContainer = nullptr;
    std::vector<Button*> buttons;
    DetailSpacing spacing;
    bool _introEnabled = false;
    std::shared_ptr<Engine::ObjectTemplate> copyrightControlItemPrefab;
    Control* copyrightControlItem = nullptr;
    SpriteText* copyrightSpriteText = nullptr;
    DetailBackrounds* backgrounds = nullptr;
    std::shared_ptr<Engine::ObjectTemplate> pellionIconPrefab, mirosaIconPrefab, appStoreIconPrefab,
        googlePlayIconPrefab, webIconPrefab, videoIconPrefab, infographicsIconPrefab, quizIconPrefab;
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> iconPrefabs;
    std::string newsID;
    bool shouldUpdateText = false, shouldUpdateCopyright = false, shouldUpdateLinks = false, layout = false;
    Engine::Signal<> OnTranslateClicked;

    // Shows the item in its source language or translated, from the top.
    void SetNews(const Service::NewsFeed::NewsFeedItem& news, bool translated);
    void DestroyNewsBlocks();
    float EndPoint();
    float FakeOffset();
    float TextControlItemsHeight() const;
    Button* FullScreenButton() const { return fakeControlItem; }
    const std::vector<InfoBlock*>& BlockViews() const { return infoBlockViews; }
    // The template of a link icon by its name ("Web", "AppStore", ...); none for another name.
    std::shared_ptr<Engine::ObjectTemplate> IconPrefab(const std::string& iconName) const;

    int ItemCount(int section) override;
    float GetItemSpace(int section, int index) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control*, int, int) override { return false; }
    void OnLayout() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OrientationChanged();
    void SetTexts(const Service::NewsFeed::NewsFeedItem& news, bool translated);
    void BuildBlocks(const std::string& body);
    void SetLinks(const Service::NewsFeed::NewsFeedItem& news);
    void ShowButton(Button* button, const std::string& caption, const std::string& iconName, const std::string& url,
                    const std::string& title);
    void ActionIconLayout(Button* button, SpriteText* caption, const std::string& iconName);
    void OnHref(const std::string& href);
    float Row1Top();
    float Row1Height() const { return viewControlItem ? std::ceil(viewControlItem->DesignSize.y) : 0; }
    float CopyrightHeight() const { return copyrightControlItem ? copyrightControlItem->DesignSize.y : 0; }
    Engine::Vector2 ListSize() { return size(true); }

    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    std::vector<Markdown::BlockPtr> infoBlocks;
    std::vector<InfoBlock*> infoBlockViews;
    std::vector<Engine::Connection> _blockLinks;
    Engine::Connection _copyrightLink, _orientation;
    std::string _copyrightText;
};

}  // namespace Tarq::Interface::NewsFeed
