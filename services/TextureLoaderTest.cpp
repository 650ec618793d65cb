/*
 * Checks which addresses a direct request may read, how plain paths are turned into addresses, and
 * when callers get their answer. The fixture points the packaged, cache and persistent folders at
 * test locations and names a content server; tests then call the static functions of
 * TextureLoader. No image is decoded here: a recording loader shows what would be queued, and
 * tests without one see the empty answers.
 */
#include "services/TextureLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

class TextureLoaderTest : public Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        packaged = Testing::ScratchFolder("tl-packaged");
        Paths::StreamingAssetsPath = packaged;
        Engine::Config::Set("ServerURL", "https://content.example.com");
        cache = Paths::TemporaryCachePath = Engine::Application::temporaryCachePath();
        persistent = Paths::PersistentDataPath = Engine::Application::persistentDataPath();
        // Tests put a link and files directly into this folder, so it has to exist.
        fs::create_directories(cache);
    }
    void TearDown() override {
        // These are process-wide settings. Emptied, they make the loader fall back to the
        // application's own folders again.
        Paths::StreamingAssetsPath.clear();
        Paths::TemporaryCachePath.clear();
        Paths::PersistentDataPath.clear();
        Engine::Config::Reset();
        // Also static: a loader left installed would take the requests of the test that expects
        // none.
        TextureLoader::Implementation = nullptr;
        ServicesTest::TearDown();
    }
    std::string packaged, cache, persistent;
};

TEST_F(TextureLoaderTest, DirectRequestsReadOnlyTheApplicationsFoldersAndItsContentServer) {
    // With this link, cache + "/etc/passwd" resolves to "/etc/passwd". Its text begins with the
    // cache folder, but the resolved path does not, so it must be refused.
    fs::create_symlink("/etc", cache + "/etc");
    struct Case {
        std::string path;
        bool allowed;
    };
    for (const Case& c : {
             Case{"file://" + cache + "/Icons/icon_a_x64", true},
             Case{"file:" + persistent + "/media/p.jpg", true},
             Case{"file://" + packaged + "/images/a.png", true},
             Case{"file:///etc/passwd", false},
             Case{"file://" + cache + "/../../secret.png", false},
             Case{"file://" + cache + "/etc/passwd", false},  // a link out of the folder
             Case{"file://" + cache, false},                  // the folder itself is no file
             Case{"file://relative/a.png", false},
             Case{"jar:file:///app.apk!/assets/a.png", false},
             Case{"https://content.example.com/images/a.png", true},
             Case{"https://content.example.com.evil.org/a.png", false},
             Case{"https://content.example.com@evil.org/a.png", false},
             Case{"http://elsewhere.example/a.png", false},
             Case{"ftp://content.example.com/a.png", false},
             Case{"/plain/path.png", false},
         }) {
        std::string reason;
        EXPECT_EQ(TextureLoader::IsAllowedSource(c.path, &reason), c.allowed) << c.path << ": " << reason;
        // A reason is written exactly when the answer is false.
        EXPECT_EQ(reason.empty(), c.allowed) << c.path;
    }
    // Without a server no web address is allowed, not even the one accepted above. The call also
    // leaves out the reason, which is optional.
    Engine::Config::Set("ServerURL", "");
    EXPECT_FALSE(TextureLoader::IsAllowedSource("https://content.example.com/images/a.png"));
}

TEST_F(TextureLoaderTest, APackageAddressIsAllowedInsideAPackagedFolderThatIsOne) {
    Paths::StreamingAssetsPath = "jar:file:///data/app.apk!/assets";
    EXPECT_TRUE(TextureLoader::IsAllowedSource("jar:file:///data/app.apk!/assets/images/a.png"));
    // Begins with the packaged folder but climbs out of it by "/../"; the next address lies in
    // another package.
    EXPECT_FALSE(TextureLoader::IsAllowedSource("jar:file:///data/app.apk!/assets/../lib/a.so"));
    EXPECT_FALSE(TextureLoader::IsAllowedSource("jar:file:///data/other.apk!/assets/a.png"));
}

TEST_F(TextureLoaderTest, ARefusedDirectRequestIsAnsweredWithNoneInsideTheCallAndLogged) {
    int answers = 0;
    // Starts as a real texture, so that finding null afterwards proves the callback was given
    // none.
    std::shared_ptr<Engine::Texture2D> texture = std::make_shared<Engine::Texture2D>(1, 1);
    TextureLoader::LoadTextureDirect("file:///etc/passwd", [&](std::shared_ptr<Engine::Texture2D> t) {
        ++answers;
        texture = t;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(log.HasError("TextureLoader.LoadTextureDirect: refused file:///etc/passwd: a file outside the "
                             "packaged, persistent and cache folders"));
}

// Records what reaches the installed loader.
class RecordingLoader : public TextureLoader::Loader {
public:
    std::vector<TextureLoader::PathObject> requests;
    void Add(TextureLoader::PathObject request) override { requests.push_back(std::move(request)); }
    std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string&) override { return nullptr; }
};

TEST_F(TextureLoaderTest, PlainPathsAreTestedAndGivenTheFileScheme) {
    auto loader = std::make_shared<RecordingLoader>();
    TextureLoader::Implementation = loader;
    const std::string file = cache + "/a.png";
    // The content need not be an image: only the file's existence is tested, and the recording
    // loader never opens it.
    std::ofstream(file) << "x";
    int missing = 0;
    // Adds 1 only when the answer is null, so the total of 2 checks both the number of answers and
    // what they held.
    TextureLoader::LoadTexture(cache + "/missing.png", [&](auto t) { missing += t == nullptr; });
    TextureLoader::LoadTextureFromBundle(cache + "/missing.bundle", "a", [&](auto t, auto b) {
        missing += t == nullptr && b == nullptr;
    });
    EXPECT_EQ(missing, 2);  // inside the calls
    TextureLoader::LoadTexture(file, [](auto) {});
    TextureLoader::LoadTextureFromBundle(file, "tex", [](auto, auto) {});
    TextureLoader::LoadTextureDirect("file://" + file, [](auto) {});
    // Five requests were made, but the two for missing files were answered before they could reach
    // the loader.
    ASSERT_EQ(loader->requests.size(), 3u);
    EXPECT_EQ(loader->requests[0].path, "file://" + file);
    // No name marks a plain image request; the bundle request after it carries "tex".
    EXPECT_FALSE(loader->requests[0].name);
    EXPECT_EQ(loader->requests[1].name, "tex");
    EXPECT_EQ(loader->requests[2].path, "file://" + file);  // unchanged
}

TEST_F(TextureLoaderTest, WithoutALoaderEveryRequestIsAnsweredWithNoneOnALaterFrame) {
    const std::string file = cache + "/a.png";
    std::ofstream(file) << "x";
    int answers = 0;
    // The file lies in the cache folder, so the request passes the source check and the empty
    // answer comes from the queueing step, not from a refusal.
    TextureLoader::LoadTextureDirect("file://" + file, [&](auto t) { answers += t == nullptr; });
    // Nothing is answered inside the call; one frame later the dispatcher has run the posted
    // answer.
    EXPECT_EQ(answers, 0);
    Frames(1);
    EXPECT_EQ(answers, 1);
    // This call is synchronous, so its null comes back directly without waiting for a frame.
    EXPECT_EQ(TextureLoader::LoadMipMapedTexture("images/star"), nullptr);
}

}  // namespace
}  // namespace Tarq
