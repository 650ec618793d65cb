/*
 * Prepares the page on first use, pushes an item's texts and picture into its controls, and keeps
 * picture and bar in step with the layout. SetNewsBlock, SetImageBlock and UpdateTranslation run
 * Init first, because it looks up the share button, creates the picture provider and subscribes to
 * the translation link. After that, taps arrive through callbacks, while each layout pass advances
 * a running fade, hands the text's pull to the picture and resizes the picture when the page size
 * has changed.
 */
#include "content/newsfeed/NewsFeedDetailView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "services/Sharing.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::NewsFeed {

namespace {
void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}
}  // namespace

void NewsFeedDetailView::Init() {
    // The flag is set before any work, so the callbacks below are registered once, however many
    // entry points call Init.
    if (_init) return;
    _init = true;
    _newsFeedPictureProvider = std::make_unique<Service::NewsFeed::NewsFeedPictureProvider>(
        ServiceInitializer::Instance<Service::Media::IMediaDataProvider>());
    // A loaded image changes only the height; the margin and prevSize are left to the layout pass,
    // which still compares with the last size it handled.
    if (mediaPicture) mediaPicture->ImageReady = [this](Service::Media::TexturePtr) { SizePicture(false); };
    UIUtils::ChangeStyleRecursively(&gameObject());
    if (bar) {
        bar->ForceInit();
        detailBarRightContainer = ControlExtensions::GetChildRecursively<Control>(*bar, "DetailNavigationRight");
        if (detailBarRightContainer)
            shareButton = ControlExtensions::GetChildRecursively<Button>(*detailBarRightContainer, "ShareButton");
        if (shareButton) shareButton->OnButtonClick.push_back([this](Button*) { Share(); });
    }
    isTranslated = false;
    if (infoControl) _translate = infoControl->OnTranslateClicked.Subscribe([this] { ToggleTranslation(); });
}

// The subscribed callback captures this, so the connection must not outlive the view.
void NewsFeedDetailView::OnDestroy() { _translate.reset(); }

void NewsFeedDetailView::OnDisable() {
    Control::OnDisable();
    // OnLayout copies the animated value only while the animation is processing, so the controls
    // are also set to 1 directly; a page disabled in mid-fade is left opaque.
    fullScreenAnimation.StartAnimation(1, 1, MathLib::Curve::Linear, 0);
    SetFullScreenAlpha(1);
}

void NewsFeedDetailView::SetFullScreenAlpha(float value) {
    if (bar) bar->alpha = value;
    if (infoControl) infoControl->alpha = value;
}

void NewsFeedDetailView::SetNewsBlock(std::shared_ptr<const Service::NewsFeed::NewsFeedItem> news) {
    Init();
    item = std::move(news);
    // Must follow Init, whose first run clears isTranslated.
    isTranslated = true;
    if (infoControl && item) infoControl->SetNews(*item, true);
}

void NewsFeedDetailView::SetImageBlock(const Service::NewsFeed::NewsFeedItem& news) {
    Init();
    if (!mediaPicture) return;
    // The picture gets its own ImageItem, so it does not hold on to news; an item without an image
    // still reaches Initialize, with null.
    ImageItemPtr image = news.Image ? std::make_shared<ImageItem>(*news.Image) : nullptr;
    mediaPicture->Initialize(std::move(image), _newsFeedPictureProvider->MediaDataProvider());
}

void NewsFeedDetailView::SetButtons() {
    if (!shareButton) return;
    if (item && detailBarRightContainer) detailBarRightContainer->DesignSize.x = shareButton->DesignSize.x;
    shareButton->gameObject().SetActive(item && item->CanBeShared());
}

void NewsFeedDetailView::ToggleTranslation() {
    isTranslated = !isTranslated;
    PlayClick();
    UpdateTranslation();
    // UpdateTranslation clears the flag on an inactive page, so the event reports the state after
    // that call, not the one just toggled.
    Analytics::LogEvent("NewsFeed", "Translate", isTranslated ? "ShowTranslated" : "ShowOriginal");
}

void NewsFeedDetailView::UpdateTranslation() {
    Init();
    if (!isActiveAndEnabled()) {
        isTranslated = false;
        return;
    }
    if (item && infoControl) infoControl->SetNews(*item, isTranslated);
}

void NewsFeedDetailView::InfoClosed() {
    if (infoControl) infoControl->DestroyNewsBlocks();
}

void NewsFeedDetailView::Share() {
    PlayClick();
    if (!item) return;
    Sharing::Instance()->ShareActivity(Localization::Localize("COMMON_SHARING_NEWS_MESSAGE", "common"),
                                       Localization::Localize("COMMON_SHARING_NEWS_SUBJECT", "common"), item->ShareURL,
                                       NewsFeedDetailMetrics::ShareTags(item->Tags), std::nullopt, "text/plain");
}

void NewsFeedDetailView::SizePicture(bool layoutPass) {
    if (!pictureControl) return;
    const Engine::Vector2 s = size(true);
    // A width of 360 at the default aspect gives 202.5, cut to 202.
    pictureControl->DesignSize.y = NewsFeedDetailMetrics::PictureHeight(s.x, imageAspect);
    if (layoutPass) {
        pictureControl->BorderMax.y = NewsFeedDetailMetrics::PictureTopMargin(s.x, s.y);
        prevSize = s;
    }
}

void NewsFeedDetailView::OnLayout() {
    Control::OnLayout();
    if (fullScreenAnimation.processing)
        SetFullScreenAlpha(fullScreenAnimation.Update(static_cast<float>(Engine::Time::deltaTime())));
    if (pictureControl && infoControl) pictureControl->SetModeProgress(infoControl->FakeOffset());
    // prevSize starts at zero, so the first layout with a real size sets height and margin; passes
    // at an unchanged size skip the work.
    if (size(true) != prevSize) SizePicture(true);
}

}  // namespace Tarq::Interface::NewsFeed
