#include "services/Sharing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MessageDelivery.h"
#include "engine/platform/SharePlugin.h"
#include "framework/Device.h"
#include "framework/Utils.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;
using Report = std::pair<SharingMode, SharingResult>;

// Fixture that starts each test with reset plugin, message, config and device state, and collects
// every finished share in reports in the order it was raised.
class SharingTest : public Testing::ServicesTest {
protected:
    // The resets run before Instance() is fetched, so the subscription is made on the object the
    // test will use and reports holds nothing from earlier activity.
    void SetUp() override {
        ServicesTest::SetUp();
        Engine::SharePlugin::Reset();
        Engine::MessageDelivery::Reset();
        Engine::Config::Reset();
        Device::ResetForTesting();
        Sharing::ResetForTesting();
        sharing = Sharing::Instance();
        sub = sharing->onSharingFinished().Subscribe([this](SharingMode m, SharingResult r) { reports.emplace_back(m, r); });
    }
    // The subscription's lambda captures this fixture, so it is dropped first, before Sharing is
    // reset and the base class tears down.
    void TearDown() override {
        sub.reset();
        Sharing::ResetForTesting();
        Engine::Config::Reset();
        ServicesTest::TearDown();
    }
    // Lists and parses the plugin's entries afresh on every call, so a test can ask for an entry
    // right after the share that made it. An index past the end gives a JSON null; looking up a
    // key in that gives null again, so a share that never reached the plugin shows as a failed
    // comparison and not as a read out of range.
    static nlohmann::json Entry(size_t i) {
        auto entries = Engine::SharePlugin::Entries();
        if (i >= entries.size()) return nullptr;
        return nlohmann::json::parse(Utils::ReadAllText(entries[i]));
    }
    // Collects six bits per character and emits a byte as soon as eight are there. For "TWE=" the
    // second character brings 12 bits, which gives 'M' and leaves 4; the third makes 10, which
    // gives 'a' and leaves 2; '=' is not in the alphabet and ends the loop, so the result is "Ma".
    // A line break would end it the same way.
    static std::string Decode64(const std::string& in) {
        std::string out;
        int bits = 0, value = 0;
        for (char c : in) {
            auto p = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c);
            if (p == std::string::npos) break;
            value = (value << 6) | int(p);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(char((value >> bits) & 0xFF));
            }
        }
        return out;
    }
    Sharing* sharing = nullptr;
    std::vector<Report> reports;
    Engine::Connection sub;
};

// With no address given, the configured one is used. The mail body and the attached file carry the
// same text in different forms: the body is plain, the file is Base64.
TEST_F(SharingTest, SupportEmailCarriesTheReportFile) {
    Engine::Config::Set("SupportEmailAddress", "support@example.org");
    sharing->SendFeedback(std::nullopt, "It crashes \xC3\xA9", "");
    auto e = Entry(0);
    EXPECT_EQ(e["method"], "shareEmail");
    EXPECT_EQ(e["subject"], "Support");
    EXPECT_EQ(e["addressee"], "support@example.org");
    std::string description = Device::GetDeviceDescription();
    EXPECT_EQ(e["message"], "\n\n----------\nCOMMON_SUPPORT_MESSAGE\n\n" + description + "\nIt crashes \xC3\xA9");
    std::string attachment = e["attachmentPath"];
    EXPECT_EQ(attachment, Engine::Application::temporaryCachePath() + "/support.txt");
    std::string stored = Utils::ReadAllText(attachment);
    EXPECT_EQ(stored.find('\n'), std::string::npos);  // one line
    // The file holds the description, then the description and message as in the body, then the
    // log, joined by line breaks. An empty log still leaves its line break at the end.
    EXPECT_EQ(Decode64(stored), description + "\n" + description + "\nIt crashes \xC3\xA9\n");
    EXPECT_TRUE(fs::exists(e["attachmentCopy"].get<std::string>()));  // what was shared lies in the outbox
    EXPECT_EQ(reports, (std::vector<Report>{{SharingMode::Email, SharingResult::Success}}));

    // A given address takes precedence over the configured one. The attachment path is the same as
    // before, and the exact comparison shows that the second report replaced the first instead of
    // being added to it.
    sharing->SendFeedback(std::string("me@example.org"), "x", "log");
    EXPECT_EQ(Entry(1)["addressee"], "me@example.org");
    EXPECT_EQ(Decode64(Utils::ReadAllText(attachment)), description + "\n" + description + "\nx\nlog");
}

// The activity events and the general finished event are separate signals; one share raises all of
// them, and this test watches both sides.
TEST_F(SharingTest, ShareSheetTextAndReports) {
    std::vector<std::string> order;
    auto started = sharing->OnSharingActivityStarted().Subscribe([&] { order.push_back("started"); });
    auto finished = sharing->OnSharingActivityFinished().Subscribe(
        [&](SharingResult r, const std::string& type) { order.push_back("finished " + std::to_string(int(r)) + " '" + type + "'"); });
    // Empty link and tag add nothing, not even a space, so the first message is just "Hello". The
    // second share joins its parts with single spaces in the order text, tag, link.
    sharing->ShareActivity("Hello", "Subject", "", "", std::nullopt, "text/plain");
    sharing->ShareActivity("Hello", "Subject", "https://example.org/n/1", "#iss", std::nullopt, "text/plain");
    EXPECT_EQ(Entry(0)["message"], "Hello");
    EXPECT_TRUE(Entry(0)["attachmentPath"].is_null());
    EXPECT_EQ(Entry(1)["message"], "Hello #iss https://example.org/n/1");
    EXPECT_EQ(Entry(1)["contentType"], "text/plain");
    // No frame runs between the shares, so this also shows that both activity events are raised
    // inside ShareActivity, and that the first share finishes before the second starts. The number
    // is the integer value of the result, and the quotes show an empty activity type.
    EXPECT_EQ(order, (std::vector<std::string>{"started", "finished 0 ''", "started", "finished 0 ''"}));
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (Report{SharingMode::Activity, SharingResult::Success}));
}

// Facebook and Twitter shares are reported with the Instagram mode, so a listener cannot tell the
// three apart by mode; the entry's network field still names the target.
TEST_F(SharingTest, NetworkSharesReportAsInstagram) {
    sharing->ShareFacebook("m", std::string("/tmp/a picture.png"), "image/png");
    EXPECT_EQ(Entry(0)["network"], "facebook");
    // A plain path is percent-encoded on its way to the plugin: the space becomes %20.
    EXPECT_EQ(Entry(0)["attachmentPath"], "/tmp/a%20picture.png");
    // Stays in force for the two shares that follow, which both end in Error. The plugin still
    // records them, which is why the Instagram entry has index 2.
    Engine::SharePlugin::SetSpecificPanelAnswer(false);
    sharing->ShareTwitter("m", std::nullopt, "text/plain");
    sharing->ShareInstagram("ignored", std::string("file:///tmp/x%20y.png"));
    // The caption given to ShareInstagram is not passed on, and the content type is filled in
    // although the call names none.
    EXPECT_TRUE(Entry(2)["message"].is_null());
    EXPECT_EQ(Entry(2)["contentType"], "image/png");
    // A file URL loses its scheme, and a path that is already encoded stays as it is: %20 does not
    // turn into %2520.
    EXPECT_EQ(Entry(2)["attachmentPath"], "/tmp/x%20y.png");
    EXPECT_EQ(reports, (std::vector<Report>{{SharingMode::Instagram, SharingResult::Success},
                                            {SharingMode::Instagram, SharingResult::Error},
                                            {SharingMode::Instagram, SharingResult::Error}}));
}

// A Java exception leaves the share call unchanged and no finished event is raised, so a caller
// waiting only for the event would hear nothing. The proxy count shows that the Java references
// were released while the exception unwound.
TEST_F(SharingTest, PluginFailureReachesTheCallerWithoutAReport) {
    Engine::SharePlugin::SetFailing(true);
    EXPECT_THROW(sharing->ShareEmail("m", "", "s", "a"), Engine::Android::JavaException);
    EXPECT_THROW(sharing->ShareActivity("m", "s", "", "", std::nullopt, "text/plain"), Engine::Android::JavaException);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), 0);
}

TEST_F(SharingTest, GalleryAsksForStorageFirst) {
    // An empty path is refused at once: the Error report arrives without a frame, and nothing
    // reaches the plugin.
    sharing->SaveImageToGallery("t", "d", "Sky", "");
    EXPECT_EQ(reports, (std::vector<Report>{{SharingMode::Gallery, SharingResult::Error}}));
    EXPECT_TRUE(Engine::SharePlugin::Entries().empty());

    std::string picture = Testing::ScratchFolder("gallery") + "/sky.png";
    std::ofstream(picture) << "png";
    // The order of the cases matters. The answers 2 and 1 leave the permission ungranted, so the
    // next round asks again; 0 grants it and has to come last, since a later save would no longer
    // leave a pending request.
    struct Case {
        int answer;
        // A denied permission is reported under the Activity mode, unlike the other two outcomes,
        // which use Gallery.
        Report report;
    } cases[] = {{2, {SharingMode::Activity, SharingResult::Denied}},
                 {1, {SharingMode::Gallery, SharingResult::UserCancelled}},
                 {0, {SharingMode::Gallery, SharingResult::Success}}};
    for (const auto& c : cases) {
        reports.clear();
        sharing->SaveImageToGallery("t", "d", "Sky", picture);
        auto pending = Engine::PermissionPlugin::PendingRequests();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].code, 10);
        Engine::PermissionPlugin::AnswerOldest(c.answer);
        Frames(2);  // the answer, then the plugin's own report
        EXPECT_EQ(reports, (std::vector<Report>{c.report})) << c.answer;
    }
    // The picture keeps its file name and lands in a folder named after the album argument.
    EXPECT_TRUE(fs::exists(Engine::SharePlugin::OutboxPath() + "/gallery/Sky/sky.png"));
    reports.clear();
    sharing->SaveImageToGallery("t", "d", "Sky", picture + ".missing");  // granted now: straight to the plugin
    Frames(1);
    EXPECT_EQ(reports, (std::vector<Report>{{SharingMode::Gallery, SharingResult::Error}}));
}

// The callback's name selects the sharing mode and its text is the result as a decimal number: "1"
// for Twitter becomes UserCancelled. Text that is no number, or a number such as 70000 that is no
// known result, raises no report.
TEST_F(SharingTest, ReceiverParsesDecimalResults) {
    Engine::MessageDelivery::Send(Engine::SharePlugin::ReceiverName, "SharingTwitterCallback", "1");
    Engine::MessageDelivery::Send(Engine::SharePlugin::ReceiverName, "SharingEmailCallback", "ok");
    Engine::MessageDelivery::Send(Engine::SharePlugin::ReceiverName, "SharingEmailCallback", "70000");
    Frames(1);
    EXPECT_EQ(reports, (std::vector<Report>{{SharingMode::Twitter, SharingResult::UserCancelled}}));
    EXPECT_TRUE(log.HasInfo("SharingTwitterCallback"));
    sharing->SaveVideoToGallery("t", "d", "a", "v.mp4");
    EXPECT_TRUE(log.HasError("SaveVideoToGallery: not implemented"));
}

// Covers both ends of the wait: first without a screenshot, where the action must not run, then
// with everything in place.
TEST_F(SharingTest, ActionAfterScreenshotWaitsForTheFileAndStorage) {
    int ran = 0;
    auto& owner = Engine::GameObject::Create("owner");
    // The component only serves as a host on which the coroutine-like task can be started.
    auto& task = owner.AddComponent<SharingDispatcher>();
    task.StartTask(Sharing::actionWithScreenshot([&] { ++ran; }, ""));
    Frames(1);
    ASSERT_EQ(Engine::PermissionPlugin::PendingRequests().size(), 1u);
    Engine::PermissionPlugin::AnswerOldest(2);  // denied still runs the action, but there is no file
    Frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(log.HasInfo("FAIL!"));

    // With both permissions granted, the file written and the flag set, nothing is left to wait
    // for, so the action has run by the time StartTask returns and no frame is needed.
    Engine::PermissionPlugin::Grant("android.permission.READ_EXTERNAL_STORAGE");
    Engine::PermissionPlugin::Grant("android.permission.WRITE_EXTERNAL_STORAGE");
    fs::create_directories(Engine::Application::temporaryCachePath());
    std::ofstream(Engine::Application::temporaryCachePath() + "/screenshot.png") << "png";
    Sharing::screenshotReady = true;
    task.StartTask(Sharing::actionWithScreenshot([&] { ++ran; }, ""));
    EXPECT_EQ(ran, 1);
    // The flag is static and would otherwise carry over into later tests.
    Sharing::screenshotReady = false;
}

// Renders two cameras into one 3 by 3 picture, checks the hooks, the restored state and the
// decoded pixels, then takes a second shot without cameras.
TEST_F(SharingTest, ScreenshotThroughTheCamerasIsAPng) {
    // Camera a clears to red; camera b draws nothing of its own, and its after-hook marks the top left.
    auto& objectA = Engine::GameObject::Create("a");
    auto& objectB = Engine::GameObject::Create("b");
    auto& a = objectA.AddComponent<Engine::Camera>();
    auto& b = objectB.AddComponent<Engine::Camera>();
    a.clearFlags = Engine::CameraClearFlags::SolidColor;
    a.backgroundColor = Engine::Color(1, 0, 0, 1);
    // Clearing nothing keeps what camera a drew, so red pixels in the result prove that both
    // cameras render into the same texture.
    b.clearFlags = Engine::CameraClearFlags::Nothing;
    // Gives camera b a target of its own, so that the test can tell restoring the previous target
    // from merely setting it to null.
    Engine::RenderTexture own(4, 4);
    b.targetTexture = &own;
    Sharing::screenshotCameras = {&a, &b};
    std::vector<std::string> hooks;
    auto& owner = Engine::GameObject::Create("owner");
    auto& task = owner.AddComponent<SharingDispatcher>();
    task.StartTask(Sharing::CaptureScreenshot(
        [&](Engine::Camera* c) {
            hooks.push_back(c == &a ? "before a" : "before b");
            // During the hooks the camera already points at the shared texture, which is also the
            // active one; this is what lets the after-hook draw into the picture.
            EXPECT_EQ(c->targetTexture, Engine::RenderTexture::active());
        },
        [&](Engine::Camera* c) {
            hooks.push_back(c == &a ? "after a" : "after b");
            if (c == &b) Engine::RenderTexture::active()->SetPixel(0, 2, Engine::Color(0, 0, 1, 1));  // top left
        },
        "", 3, 3));
    // The capture does not finish inside StartTask; the flag turns true only after a frame has
    // run.
    EXPECT_FALSE(Sharing::screenshotReady);
    Frames(1);
    EXPECT_TRUE(Sharing::screenshotReady);
    EXPECT_EQ(hooks, (std::vector<std::string>{"before a", "after a", "before b", "after b"}));
    // Everything borrowed for the capture is given back: each camera has its former target, no
    // texture is active and no temporary one is left.
    EXPECT_EQ(a.targetTexture, nullptr);
    EXPECT_EQ(b.targetTexture, &own);
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), 0);

    std::string path = Engine::Application::temporaryCachePath() + "/screenshot.png";
    std::string png = Utils::ReadAllText(path);
    auto image = Engine::ImageConversion::Decode(std::vector<uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 3);
    ASSERT_EQ(image->channels, 3);
    // Rows bottom up: the top row is the last.
    auto pixel = [&](int x, int y) {
        // Pixels are packed three bytes each, three to a row, which the size and channel checks
        // above guarantee. For (1, 2) the offset is (2 * 3 + 1) * 3 = 21.
        const uint8_t* p = image->pixels.data() + (static_cast<size_t>(y) * 3 + static_cast<size_t>(x)) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0, 2), (std::vector<int>{0, 0, 255}));  // top left: blue
    EXPECT_EQ(pixel(1, 2), (std::vector<int>{255, 0, 0}));  // then red
    EXPECT_EQ(pixel(2, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Entry(0)["method"], "updateThumbnail");
    EXPECT_EQ(Entry(0)["path"], path);

    // Without cameras the whole screen's last frame is written.
    Sharing::screenshotCameras.clear();
    std::string whole = Testing::ScratchFolder("shot") + "/s.png";
    // Null hooks are accepted, a given path replaces the default one, and a size of 0 by 0 yields
    // a picture of the screen's size.
    task.StartTask(Sharing::CaptureScreenshot(nullptr, nullptr, whole, 0, 0));
    Frames(1);
    std::string wholePng = Utils::ReadAllText(whole);
    auto screen = Engine::ImageConversion::Decode(std::vector<uint8_t>(wholePng.begin(), wholePng.end()));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, Engine::Screen::width());
    EXPECT_EQ(screen->height, Engine::Screen::height());
    EXPECT_EQ(Entry(1)["method"], "updateThumbnail");
}

}  // namespace
}  // namespace Tarq
