#pragma once
// The page of the news screen that shows one item: its picture at the top (a media picture on a
// scaling picture control), the scrolling text column over it, and a navigation bar with a share
// button. It switches between the translated and the source-language text, sizes the picture to
// the page's width, and ties the picture's zoom and blur to how far the text has been pulled up.
// Main thread.
#include <memory>

#include "content/media/MediaPicture.h"
#include "content/media/Scaler.h"
#include "content/newsfeed/NewsFeedDetailInfo.h"
#include "content/newsfeed/NewsFeedPictureProvider.h"
#include "math/AnimatedEntity.h"
#include "ui/core/NavigationBar.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface::NewsFeed {

class NewsFeedDetailView : public Control {
public:
    Scaler* pictureControl = nullptr;
    MediaPicture* mediaPicture = nullptr;
    NewsFeedDetailInfo* infoControl = nullptr;
    NavigationBar* bar = nullptr;
    // Picture height per width.
    float imageAspect = 0.5625f;
    std::shared_ptr<const Service::NewsFeed::NewsFeedItem> item;
    Button* shareButton = nullptr;
    Control* detailBarRightContainer = nullptr;
    MathLib::AnimatedFloat fullScreenAnimation;
    Engine::Vector2 prevSize{};
    bool isTranslated = false;

    float FullScreenAlpha() const { return bar ? bar->alpha : 1; }
    void SetFullScreenAlpha(float value);
    bool IsFullScreen() const { return FullScreenAlpha() != 0; }

    void SetNewsBlock(std::shared_ptr<const Service::NewsFeed::NewsFeedItem> news);
    void SetImageBlock(const Service::NewsFeed::NewsFeedItem& news);
    void SetButtons();
    void UpdateTranslation();
    void InfoClosed();
    // The tap on the translation link: the other text, with a click and an analytics event.
    void ToggleTranslation();
    void Share();
    void OnLayout() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();
    void SizePicture(bool layoutPass);

    bool _init = false;
    std::unique_ptr<Service::NewsFeed::NewsFeedPictureProvider> _newsFeedPictureProvider;
    Engine::Connection _translate;
};

}  // namespace Tarq::Interface::NewsFeed
