// links: content ui services resources framework engine
// One frame of the news feed of 200 items scrolling by 16 points, the screen made from its
// packaged template at 360 x 640: the rows that scroll in are made from their template with their
// pictures, which a texture cache hands out at once; the rows that leave are destroyed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/NewsFeedComponents.h"
#include "content/newsfeed/NewsFeedView.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "framework/ServiceInitializer.h"
#include "ui/core/InterfaceComponents.h"
#include "ui/core/InterfaceRoot.h"

namespace {

using namespace Tarq;
using namespace Tarq::Interface;
using Service::NewsFeed::NewsFeedItem;
using Service::NewsFeed::NewsFeedItemPtr;

// Every picture is in the cache: delivered inside the request.
class CachedPictures : public Service::Media::IMediaDataProvider {
public:
    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return ""; }
    int SimultaneousLoadsCount() const override { return 1; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    // Both callbacks run inside this call, the start before the completion, so the caller has its
    // picture before the request returns. Either callback may be empty and is then skipped. The
    // folder and the flag play no part.
    void LoadTexture(const Service::Media::MediaFile& media, const std::string&, bool,
                     Service::Media::LoadingArgsPtr args) override {
        if (args->LoadingStarted) args->LoadingStarted(media);
        if (args->Completion) args->Completion(media, texture);
    }
    // Does nothing, since one texture serves every request: releasing it for a row that leaves
    // would take it from the rows still on screen.
    void Unload(Service::Media::TexturePtr) override {}
    // Agrees with LoadTexture, which never delivers later.
    bool CanFastLoad(const Service::Media::MediaFile&, const std::string&) override { return true; }
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(160, 90);
};

// A feed that is finished from the start: a fixed list, nothing unread, and signals that listeners
// can join but that nothing here fires.
class Feed : public Service::NewsFeed::INewsFeedProvider {
public:
    std::vector<NewsFeedItemPtr> items;
    Engine::Signal<>& NewsFeedItemsUpdated() override { return _updated; }
    Engine::Signal<>& NewItemCountChanged() override { return _count; }
    void AddRedirectInternalURL(const std::string&, OpenURLManager::OpenedByURLEventHandler) override {}
    void RemoveRedirectInternalURL(const std::string&) override {}
    // Returns a copy of the list, but the items themselves are shared through their pointers.
    std::vector<NewsFeedItemPtr> NewsFeedItems() override { return items; }
    NewsFeedItemPtr NewsFeedItem(const std::string&) override { return nullptr; }
    bool IsLoadFinished() override { return true; }
    int NewItemCount() override { return 0; }
    bool IsAnyUnread() override { return false; }
    bool IsItemRead(const std::string&) override { return false; }
    void MarkAsRead(const std::string&) override {}
    void MarkAllAsRead() override {}
    void OpenUrl(const std::string&, const std::string&, const std::string&) override {}
    void OpenUrl(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}

private:
    Engine::Signal<> _updated, _count;
};

void BM_NewsFeedScrollFrame(benchmark::State& state) {
    // Frame loop and services are global state, so each call of this function first drops whatever
    // an earlier one left there.
    Engine::FrameLoop::Reset();
    ServiceInitializer::ResetForTesting();
    Engine::Screen::SetSize(360, 640);
    RegisterInterfaceComponents();
    NewsFeed::RegisterNewsFeedComponents();
    CachedPictures pictures;
    Feed feed;
    for (int i = 0; i < 200; ++i) {
        auto item = std::make_shared<Service::NewsFeed::NewsFeedItem>(std::string());
        item->ID = "news_item_" + std::to_string(i);
        item->Name = "A news item about the sky, number " + std::to_string(i);
        item->Date = Engine::DateTime(2026, 5, 1, 12, 0, 0);
        Service::Media::MediaFile f("p" + std::to_string(i) + ".png", "\"e\"", 160, 90, 100, "image/png");
        // The id must be set before the next statement, which uses it for the image and copies f
        // into the image's list of files.
        f.Id = std::to_string(i);
        // Nothing is fetched from this address, because CachedPictures answers without looking at
        // it.
        item->Image.emplace(f.Id, Service::Media::ImageContent(std::nullopt, "http://127.0.0.1:1/p/",
                                                               std::vector<Service::Media::MediaFile>{f}));
        feed.items.push_back(item);
    }
    // The registry receives the addresses of two locals. They must stay alive while the screen
    // uses them, and the registry is reset below before they go out of scope.
    ServiceInitializer::RegisterInstance<Service::Media::IMediaDataProvider>(&pictures);
    ServiceInitializer::RegisterInstance<Service::NewsFeed::INewsFeedProvider>(&feed);
    InterfaceRoot& root = InterfaceRoot::Create();
    root.forcedScale = 1;
    root.Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/Interface/NewsFeed/NewsFeedView");
    Engine::GameObject* made = prefab ? prefab->Instantiate(&root.gameObject()) : nullptr;
    auto* view = made ? made->GetComponent<NewsFeed::NewsFeedView>() : nullptr;
    // A missing template leaves made null and a missing component leaves view null, so this one
    // test covers each step of the chain as well as the list used below.
    if (!view || !view->list) {
        state.SkipWithError("no news screen template");
        return;
    }
    view->Open();
    // Thirty steps of 1/60 make half a second of frame time, which keeps the work of opening the
    // screen out of the measure.
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::Step(1.0 / 60);
    NewsFeed::NewsFeedList& list = *view->list;
    float position = 0;
    for (auto _ : state) {
        position += 16;
        // The 640 is the screen height set above, so the last position still shows a full window.
        // With a total of 10,000 the limit is 9,360: frame 585 lands on it, and frame 586 goes
        // back to 0. That return is a jump across the whole list and is timed like any other
        // frame.
        if (position > list.TotalSpace() - 640) position = 0;
        list.ScrollToPos(position, false, false);
        // The step belongs to the measure, so work that the scroll leaves to the frame is counted
        // too.
        Engine::FrameLoop::Step(1.0 / 60);
    }
    // Read before the screen is destroyed, because list is a reference into the view. It counts
    // the rows at the last position only.
    state.counters["rows"] = static_cast<double>(list.VisibleItems().size());
    Engine::GameObject::Destroy(made);
    // One more frame runs after Destroy while the picture and feed services are still registered,
    // so any cleanup done in that frame can still reach them. Only then are the services and the
    // loop reset.
    Engine::FrameLoop::Step(1.0 / 60);
    ServiceInitializer::ResetForTesting();
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_NewsFeedScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
