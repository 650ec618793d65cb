#pragma once
// Tests only: the news screen made from its packaged template on a 360 x 640 screen, with a news
// provider scripted by the test (items, read marks, opened links) and the pictures served as PNGs
// of one colour each by a server on 127.0.0.1 through the real texture loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/media/Loader.h"
#include "content/media/MediaDataProvider.h"
#include "engine/assets/ComponentRegistry.h"
#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/NewsFeedComponents.h"
#include "content/newsfeed/NewsFeedView.h"
#include "content/testing/ContentTest.h"
#include "engine/assets/Resources.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Singleton.h"
#include "resources/textures/TextureLoaderComponent.h"
#include "ui/core/InterfaceComponents.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface::NewsFeed::Testing {

using Service::NewsFeed::NewsFeedItem;
using Service::NewsFeed::NewsFeedItemPtr;

// A news provider whose feed and read marks the test sets.
class ScriptedNewsProvider : public Service::NewsFeed::INewsFeedProvider {
public:
    struct Opened {
        std::string url, source, label;
    };
    std::vector<NewsFeedItemPtr> items;
    std::map<std::string, bool> read;
    std::vector<Opened> opened;
    bool loadFinished = true;

    Engine::Signal<>& NewsFeedItemsUpdated() override { return _updated; }
    Engine::Signal<>& NewItemCountChanged() override { return _countChanged; }
    void AddRedirectInternalURL(const std::string&, OpenURLManager::OpenedByURLEventHandler) override {}
    void RemoveRedirectInternalURL(const std::string&) override {}
    std::vector<NewsFeedItemPtr> NewsFeedItems() override { return items; }
    NewsFeedItemPtr NewsFeedItem(const std::string& id) override {
        for (const auto& i : items)
            if (i->ID == id) return i;
        return nullptr;
    }
    bool IsLoadFinished() override { return loadFinished; }
    int NewItemCount() override {
        int n = 0;
        for (const auto& i : items) n += IsItemRead(i->ID) ? 0 : 1;
        return n;
    }
    bool IsAnyUnread() override { return NewItemCount() > 0; }
    bool IsItemRead(const std::string& id) override { return read[id]; }
    void MarkAsRead(const std::string& id) override {
        read[id] = true;
        _countChanged.Raise();
    }
    void MarkAllAsRead() override {
        for (const auto& i : items) read[i->ID] = true;
        _countChanged.Raise();
    }
    void OpenUrl(const std::string& url, const std::string& source, const std::string& label) override {
        opened.push_back({url, source, label});
    }
    void OpenUrl(const std::string& url, const std::string& source, const std::string& label, const std::string&,
                 const std::string&) override {
        opened.push_back({url, source, label});
    }

private:
    Engine::Signal<> _updated, _countChanged;
};

class NewsScreenTest : public Interface::Testing::UiTest {
protected:
    static constexpr int W = 360, H = 640;

    void SetUp() override {
        UiTest::SetUp();
        ResetSingletonsForTesting();
        ServiceInitializer::ResetForTesting();
        Dispatcher::ClearQueueForTesting();
        Dispatcher::SetCurrentThreadId(std::nullopt);
        Dispatcher::Instance()->Ensure();
        TextureLoaderComponent::Install();
        Engine::Screen::SetSize(W, H);
        RegisterInterfaceComponents();
        RegisterNewsFeedComponents();
        // The templates' 4-second limit counts real time, which a loaded machine can spend before
        // the server's answer is read: here a picture waits as long as the tests wait for events.
        Engine::ComponentRegistry::Register<Loader>("Loader").Property<float>(
            "loadingLimit", [](Loader& l, float) {
                l.loadingLimit = std::chrono::duration<float>(Engine::Testing::EventDeadline).count();
            });
        Paths::TemporaryCachePath.clear();
        std::filesystem::remove_all(Service::Media::MediaDataProvider().DataFolderPath());
        // "/p/<r>-<g>-<b>-<w>x<h>.png": a picture of that size, left half of that colour and the
        // right half blue (all of it when the blue part is "solid").
        server.server.Get("/p/(\\d+)-(\\d+)-(\\d+)-(\\d+)x(\\d+)-(\\w+)\\.png",
                          [](const httplib::Request& req, httplib::Response& res) {
                              const int w = std::stoi(req.matches[4]), h = std::stoi(req.matches[5]);
                              const Engine::Color32 c(static_cast<uint8_t>(std::stoi(req.matches[1])),
                                                      static_cast<uint8_t>(std::stoi(req.matches[2])),
                                                      static_cast<uint8_t>(std::stoi(req.matches[3])), 255);
                              const bool halves = req.matches[6] == "halves";
                              std::vector<uint8_t> rgba;
                              for (int y = 0; y < h; ++y)
                                  for (int x = 0; x < w; ++x) {
                                      const Engine::Color32 p = halves && x >= w / 2 ? Engine::Color32(0, 0, 255, 255) : c;
                                      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
                                  }
                              auto bytes = Engine::ImageConversion::EncodePng(w, h, 4, rgba);
                              res.set_header("ETag", "\"e1\"");
                              res.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
                          });
        server.Start();
        media.emplace();
        ServiceInitializer::RegisterInstance<Service::Media::IMediaDataProvider>(&*media);
        ServiceInitializer::RegisterInstance<Service::NewsFeed::INewsFeedProvider>(&provider);
    }
    void TearDown() override {
        if (view) Engine::GameObject::Destroy(&view->gameObject());
        Frame();
        server.Stop();
        Engine::ThreadPool::Shared().WaitIdle();
        ServiceInitializer::ResetForTesting();
        TextureLoader::Implementation = nullptr;
        UiTest::TearDown();
    }

    // An item with a picture of one colour (or of that colour and blue halves).
    NewsFeedItemPtr Item(const std::string& shortId, const std::string& title, Engine::Color32 colour,
                         const std::string& body = "Text.", bool halves = false, int w = 160, int h = 90) {
        auto item = std::make_shared<NewsFeedItem>(std::string());
        item->ID = "news_item_" + shortId;
        item->Name = title;
        item->Description = body;
        item->Date = Engine::DateTime(2026, 5, 1, 12, 0, 0);
        const std::string file = std::to_string(colour.r) + "-" + std::to_string(colour.g) + "-" +
                                 std::to_string(colour.b) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-" +
                                 (halves ? "halves" : "solid") + ".png";
        Service::Media::MediaFile f(file, "\"e1\"", w, h, 100, "image/png");
        f.Id = shortId;
        item->Image.emplace(shortId, Service::Media::ImageContent(std::nullopt, server.Url("/p/"),
                                                                  std::vector<Service::Media::MediaFile>{f}));
        return item;
    }

    // The screen from its packaged template, opened to the end of its fade.
    NewsFeedView& OpenScreen() {
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/Interface/NewsFeed/NewsFeedView");
        EXPECT_NE(prefab, nullptr);
        Engine::GameObject* made = prefab ? prefab->Instantiate(&root->gameObject()) : nullptr;
        view = made ? made->GetComponent<NewsFeedView>() : nullptr;
        EXPECT_NE(view, nullptr);
        if (!view) throw std::runtime_error("no news screen");
        view->Open();
        EXPECT_TRUE(Engine::Testing::WaitFor([&] { return view->IsOpened(); }, [&] { Frame(); }));
        Frame();
        return *view;
    }
    // Frames until the condition holds (pictures come from another thread).
    bool FramesUntil(const std::function<bool()>& done) {
        return Engine::Testing::WaitFor(done, [&] { Frame(); });
    }
    const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    // A point given in points from the top-left corner of the screen.
    static Engine::Color At(const Engine::RenderTexture& screen, int x, int fromTop) {
        return screen.GetPixel(x, H - 1 - fromTop);
    }
    // Screen point (from the bottom-left corner) of a point from the top-left.
    static Engine::Vector2 FromTop(float x, float y) { return {x, H - y}; }

    Engine::Testing::LoopbackServer server;
    std::optional<Service::Media::MediaDataProvider> media;
    ScriptedNewsProvider provider;
    NewsFeedView* view = nullptr;
};

}  // namespace Tarq::Interface::NewsFeed::Testing
