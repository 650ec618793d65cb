// The staged media picture: the file choice, the placeholders, the stages through a scripted
// texture loader (answered by the test), and the time limit against a real server.
#include "content/media/MediaPicture.h"

#include <gtest/gtest.h>


#include "content/media/MediaDataProvider.h"
#include "content/media/SimpleAnimator.h"
#include "content/testing/ContentTest.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/Dispatcher.h"
#include "framework/Paths.h"
#include "framework/Singleton.h"
#include "resources/textures/TextureLoaderComponent.h"
#include "ui/core/UiTestSupport.h"

namespace Tarq::Interface {
namespace {

using Service::Media::IMediaDataProvider;
using Service::Media::LoadingArgsPtr;

MediaFile File(int w, int h) {
    MediaFile f(std::to_string(w) + "x" + std::to_string(h) + ".png", "\"e1\"", w, h, 100, "image/png");
    f.Id = "item";
    return f;
}

ImageItemPtr Item(std::vector<MediaFile> files, std::string source = "http://127.0.0.1:1/m/") {
    return std::make_shared<ImageItem>("item",
                                       Service::Media::ImageContent(std::nullopt, std::move(source), std::move(files)));
}

TexturePtr Texture(int w, int h) { return std::make_shared<Engine::Texture2D>(w, h); }

TEST(LoaderHelperTest, TheFirstFileThatCoversTheSizeElseTheLargest) {
    struct Case {
        Engine::Vector2 size;
        int width;
    };
    const Case cases[] = {{{500, 500}, 800}, {{2000, 2000}, 1600}, {{0, 0}, 100}, {{400, 300}, 400},
                          {{400.9f, 300.9f}, 400}, {{401, 300}, 800}};
    for (const Case& c : cases) {
        // Given out of order: the item's own list is sorted.
        auto item = Item({File(1600, 1200), File(100, 100), File(800, 600), File(400, 300)});
        auto file = LoaderHelper::GetClosestMediaFile(item.get(), c.size, false);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Width, c.width) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(item->Content->Thumbnails->front().Width, 100);
        EXPECT_EQ(item->Content->Thumbnails->back().Width, 1600);
    }
    EXPECT_FALSE(LoaderHelper::GetClosestMediaFile(Item({}).get(), {1, 1}, false));
    EXPECT_FALSE(LoaderHelper::GetClosestMediaFile(nullptr, {1, 1}, false));
}

TEST(LoaderHelperTest, TheScreenAspectChoiceKeepsToTheFilesOfTheScreensShape) {
    Engine::Screen::SetSize(1000, 800);
    // The reference is 1200 x 900 (4:3); the 16:9 files are never taken.
    auto item = Item({File(1600, 900), File(400, 300), File(1200, 900), File(320, 180), File(2000, 1500)});
    EXPECT_EQ(LoaderHelper::GetClosestMediaFile(item.get(), {300, 200}, true)->Width, 400);
    EXPECT_EQ(LoaderHelper::GetClosestMediaFile(item.get(), {1000, 700}, true)->Width, 1200);
    EXPECT_EQ(LoaderHelper::GetClosestMediaFile(item.get(), {5000, 5000}, true)->Width, 2000);
}

TEST(LoaderHelperTest, ThePlaceholderSizeFollowsTheLargerSide) {
    struct Case {
        Engine::Vector2 size;
        const char* suffix;
    };
    const Case cases[] = {{{1080, 1920}, "1024"}, {{150, 100}, "142"}, {{158, 20}, "210"}, {{20, 319}, "210"},
                          {{320, 1}, "480"},      {{767, 767}, "480"}, {{768, 0}, "1024"}};
    for (const Case& c : cases)
        EXPECT_EQ(LoaderHelper::DummyTextureName(c.size), std::string("Textures/Gallery/dummy_") + c.suffix);
}

// A texture loader answered by the test: each request waits until the test starts or completes it.
class ScriptedProvider : public IMediaDataProvider {
public:
    struct Request {
        MediaFile file;
        std::string source;
        LoadingArgsPtr args;
        void Start() const { args->LoadingStarted(file); }
        void Complete(TexturePtr texture) const { args->Completion(file, std::move(texture)); }
        bool Wanted() const { return args->Assurance(file); }
    };
    std::vector<Request> requests;
    std::vector<TexturePtr> unloaded;
    bool fast = false;

    int ExpiredDaysLimit() const override { return 30; }
    std::string DataFolderPath() const override { return ""; }
    int SimultaneousLoadsCount() const override { return 1; }
    void ClearOldData() override {}
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool, LoadingArgsPtr args) override {
        requests.push_back({media, sourceUrl, std::move(args)});
    }
    void Unload(TexturePtr texture) override { unloaded.push_back(std::move(texture)); }
    bool CanFastLoad(const MediaFile&, const std::string&) override { return fast; }
};

class MediaPictureTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetSingletonsForTesting();
        Dispatcher::ClearQueueForTesting();
        Dispatcher::SetCurrentThreadId(std::nullopt);
        Dispatcher::Instance()->Ensure();
        TextureLoaderComponent::Install();
    }
    void TearDown() override {
        TextureLoader::Implementation = nullptr;
        UiTest::TearDown();
    }
    // A picture of 500 x 500 pixels on a single sprite whose size is not reported until Reveal.
    MediaPicture& MakePicture(std::function<void(MediaPicture&)> configure = {}) {
        animator = &Make<SimpleAnimator>("picture");
        animator->DesignSize = {500, 500};
        animator->scaleMode = ScaleMode::ASPECT_FILL;
        animator->sprite = &Make<Sprite>("sprite", animator);
        animator->sprite->uv_width = animator->sprite->uv_height = 1;
        animator->BlockViewSizeChanged = true;
        loader = &animator->gameObject().AddComponent<Loader>();
        MediaPicture& p = animator->gameObject().AddComponent<MediaPicture>();
        if (configure) configure(p);
        p.ImageReady = [this](TexturePtr t) { shown.push_back(t); };
        return p;
    }
    void Reveal() {
        animator->BlockViewSizeChanged = false;
        Frame();
    }
    std::string Shown() const {
        if (shown.empty()) return "nothing";
        const auto& t = shown.back();
        return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "none";
    }

    SimpleAnimator* animator = nullptr;
    Loader* loader = nullptr;
    ScriptedProvider provider;
    std::vector<TexturePtr> shown;
};

TEST_F(MediaPictureTest, PlaceholderThenSmallestThenTheFileForTheArea) {
    MediaPicture& picture = MakePicture();
    Frame();
    EXPECT_EQ(Shown(), "1024x1024");  // the placeholder for a 1000 x 800 screen
    picture.Initialize(Item({File(1600, 1200), File(100, 100), File(800, 600)}), &provider);
    Frames(3);
    EXPECT_TRUE(provider.requests.empty());  // the area is not known yet
    Reveal();
    ASSERT_EQ(provider.requests.size(), 1u);
    EXPECT_EQ(provider.requests[0].file.Width, 100);
    EXPECT_EQ(provider.requests[0].source, "http://127.0.0.1:1/m/");
    auto thumb = Texture(100, 100);
    thumb->wrapMode = Engine::TextureWrapMode::Repeat;
    provider.requests[0].Complete(thumb);
    EXPECT_EQ(Shown(), "100x100");
    EXPECT_EQ(thumb->wrapMode, Engine::TextureWrapMode::Clamp);
    ASSERT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(provider.requests[1].file.Width, 800);
    auto full = Texture(800, 600);
    provider.requests[1].Complete(full);
    EXPECT_EQ(Shown(), "800x600");
    // The hidden thumbnail was given back; the placeholder is not the loader's to give.
    EXPECT_EQ(provider.unloaded, std::vector<TexturePtr>{thumb});
    EXPECT_EQ(loader->HeldCount(), 1u);
    Frames(3);
    EXPECT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(animator->sprite->DesignSize, Engine::Vector2(500, 500));
}

TEST_F(MediaPictureTest, AFastFullSizeFileSkipsTheEarlierStages) {
    MediaPicture& picture = MakePicture([](MediaPicture& p) { p.tryFastLoad = true; });
    provider.fast = true;
    picture.Initialize(Item({File(100, 100), File(800, 600)}), &provider);
    Reveal();
    ASSERT_EQ(provider.requests.size(), 1u);
    EXPECT_EQ(provider.requests[0].file.Width, 800);
}

TEST_F(MediaPictureTest, AGrowingAreaLoadsAFileForItOnceTheStagesAreDone) {
    MediaPicture& picture = MakePicture([](MediaPicture& p) {
        p.autoResize = true;
        p.order = {PictureType::FullSize};
    });
    animator->DesignSize = {300, 200};
    picture.Initialize(Item({File(100, 100), File(400, 300), File(800, 600)}), &provider);
    Reveal();
    ASSERT_EQ(provider.requests.size(), 1u);
    EXPECT_EQ(provider.requests[0].file.Width, 400);
    auto small = Texture(400, 300);
    provider.requests[0].Complete(small);
    Frames(2);
    EXPECT_EQ(provider.requests.size(), 1u);
    animator->DesignSize = {600, 400};
    Frame();
    ASSERT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(provider.requests[1].file.Width, 800);
    provider.requests[1].Complete(Texture(800, 600));
    EXPECT_EQ(provider.unloaded, std::vector<TexturePtr>{small});
    Frames(2);
    EXPECT_EQ(provider.requests.size(), 2u);
}

// A second item while the first one's file downloads: the view restarts from the placeholder, and
// the old download ends without disturbing the new one, whether it fails or brings a texture.
TEST_F(MediaPictureTest, ASecondItemIsNotStoppedByTheFirstOnesDownload) {
    MediaPicture& picture = MakePicture();
    picture.Initialize(Item({File(100, 100), File(800, 600)}), &provider);
    Reveal();
    ASSERT_EQ(provider.requests.size(), 1u);
    const auto oldThumb = provider.requests[0];
    oldThumb.Start();
    shown.clear();
    picture.Initialize(Item({File(120, 90), File(1600, 1200)}), &provider);
    EXPECT_EQ(Shown(), "1024x1024");  // the placeholder again
    ASSERT_EQ(provider.requests.size(), 2u);
    EXPECT_EQ(provider.requests[1].file.Width, 120);
    EXPECT_FALSE(oldThumb.Wanted());
    oldThumb.Complete(nullptr);  // the old file failed: only logged
    EXPECT_TRUE(loader->Waiting());
    EXPECT_TRUE(picture.Downloading());
    provider.requests[1].Complete(Texture(120, 90));
    ASSERT_EQ(provider.requests.size(), 3u);
    EXPECT_EQ(provider.requests[2].file.Width, 1600);
    // A late texture of an earlier request is given back at once and never shown.
    auto late = Texture(100, 100);
    oldThumb.Complete(late);
    EXPECT_EQ(provider.unloaded.back(), late);
    EXPECT_EQ(Shown(), "120x90");
    // The current file's own failure ends the stages: the picture keeps the thumbnail.
    provider.requests[2].Complete(nullptr);
    EXPECT_FALSE(picture.Downloading());
    Frames(3);
    EXPECT_EQ(provider.requests.size(), 3u);
    EXPECT_EQ(Shown(), "120x90");
}

TEST_F(MediaPictureTest, WithoutAReportedStartASlowLoadIsNeverFailed) {
    MediaPicture& picture = MakePicture([](MediaPicture& p) { p.order = {PictureType::FullSize}; });
    loader->loadingLimit = 0.05f;
    int failures = 0;
    auto c = loader->LoadingFailed().Subscribe([&] { ++failures; });
    picture.Initialize(Item({File(800, 600)}), &provider);
    Reveal();
    ASSERT_EQ(provider.requests.size(), 1u);
    const double from = Engine::Application::realtimeSinceStartup();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return Engine::Application::realtimeSinceStartup() - from > 0.2; },
                                         [&] { Frame(); }));
    Frame();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(loader->Waiting());
}

// Against a real server and the real texture loader: a download that outlasts the limit fails
// (the picture keeps the placeholder), and its texture, arriving late, goes back to the loader.
class MediaPictureServerTest : public MediaPictureTest {
protected:
    // The real loader, recording what is given back.
    class RecordingProvider : public Service::Media::MediaDataProvider {
    public:
        std::vector<TexturePtr> unloaded;
        void Unload(TexturePtr texture) override { unloaded.push_back(std::move(texture)); }
    };
    void SetUp() override {
        MediaPictureTest::SetUp();
        Paths::TemporaryCachePath.clear();
        // No copy of an earlier test's download: each file comes from the server.
        std::filesystem::remove_all(Service::Media::MediaDataProvider().DataFolderPath());
        server.server.Get("/m/(.*)", [this](const httplib::Request&, httplib::Response& res) {
            gate.Pass();
            res.set_header("ETag", "\"e1\"");
            res.set_content(Content::Testing::Png(16, 12, {0, 200, 0, 255}), "image/png");
        });
        server.Start();
    }
    void TearDown() override {
        Release();
        server.Stop();
        Engine::ThreadPool::Shared().WaitIdle();
        MediaPictureTest::TearDown();
    }
    void Release() { gate.Open(); }
    // Outlives the pictures, as the service does (they are destroyed in TearDown).
    std::optional<RecordingProvider> real;
    Engine::Testing::LoopbackServer server;
    Content::Testing::Gate gate;
};

TEST_F(MediaPictureServerTest, ADownloadPastTheLimitFailsAndItsLateTextureIsGivenBack) {
    real.emplace();
    MediaPicture& picture = MakePicture([](MediaPicture& p) { p.order = {PictureType::Dummy, PictureType::FullSize}; });
    loader->loadingLimit = 0.3f;
    int failures = 0;
    auto c = loader->LoadingFailed().Subscribe([&] { ++failures; });
    Frame();
    picture.Initialize(Item({File(16, 12)}, server.Url("/m/")), &*real);
    Reveal();
    auto step = [&] {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return failures > 0; }, step));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(picture.Downloading());
    EXPECT_EQ(Shown(), "1024x1024");
    Release();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return !real->unloaded.empty(); }, step));
    ASSERT_NE(real->unloaded[0], nullptr);
    EXPECT_EQ(real->unloaded[0]->width(), 16);
    EXPECT_EQ(Shown(), "1024x1024");
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(MediaPictureServerTest, ADownloadWithinTheLimitIsShown) {
    real.emplace();
    MediaPicture& picture = MakePicture([](MediaPicture& p) { p.order = {PictureType::FullSize}; });
    // The limit is wall time: one a loaded machine cannot reach, so only the answer decides.
    loader->loadingLimit = 3600;
    Release();
    picture.Initialize(Item({File(16, 12)}, server.Url("/m/")), &*real);
    Reveal();
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return Shown() == "16x12"; }, [&] {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }));
    EXPECT_EQ(Engine::Color32::From(shown.back()->GetPixel(3, 3)), Engine::Color32(0, 200, 0, 255));
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace Tarq::Interface
