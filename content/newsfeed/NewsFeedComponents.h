#pragma once
// The components of the news screen's packaged templates ("Prefabs/Interface/NewsFeed/..."),
// registered for templates: the screen (NewsFeedView), its list (NewsFeedList), the detail page
// (NewsFeedDetailView), its column (NewsFeedDetailInfo) and backgrounds (DetailBackrounds), the
// block views (InfoBlock::RegisterComponents), and the picture parts (SimpleAnimator,
// BlurredSequentialView, AlphaAnimator, Loader, MediaPicture). Controls take the properties of
// WithControl; parts are named by object path, other templates by their resource path. The
// plain interface controls they are made of are registered by RegisterInterfaceComponents.
// Registering again replaces the types. Main thread.
namespace Tarq::Interface::NewsFeed {

void RegisterNewsFeedComponents();

}  // namespace Tarq::Interface::NewsFeed
