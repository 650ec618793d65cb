/*
 * Tests the video check without a real decoder, by giving the player a small film drawn in code.
 * The fixture owns the script that steers the film, and the films hold a reference to it, so
 * teardown releases a blocked film and removes the factory before the fixture goes. A test starts
 * a check, runs frames until the completion has filled a Result, and then looks at the settings
 * store, the analytics and the test object.
 */
#include "content/VideoPlayerHelper.h"

#include <atomic>

#include "content/testing/ContentTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "framework/testing/RecordingAnalytics.h"

namespace Tarq {
namespace {

using Engine::Color;

// The test film as a scripted source: the four quarters in the expected colours (or with blue and
// red swapped), black before `appearAt` seconds; Open can be held until released.
struct Script {
    double appearAt = 0;
    bool wrong = false;
    // Atomic because Open counts on the preparing thread while the test reads the value.
    std::atomic<int> opened = 0;

    // Open blocks the preparing thread while the gate is closed.
    Content::Testing::Gate gate{true};
};

class ScriptedFilm : public Engine::VideoFrameSource {
public:
    explicit ScriptedFilm(Script& script) : _script(script) {}
    bool Open(const std::string& url, std::string& error) override {
        // Counted before the gate, so a film that is still held there counts as opened.
        ++_script.opened;
        _script.gate.Pass();
        return true;
    }
    // At 16 by 8 the four points the check reads are (4, 2), (4, 6), (12, 2) and (12, 6), each in
    // the middle of an 8 by 4 quarter.
    int width() const override { return 16; }
    int height() const override { return 8; }
    void FrameAt(double seconds, std::vector<Color>& pixels) override {
        const Color blue(0, 0, 1), red(1, 0, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // Row 0 is the bottom row. The check's point (12, 6) is pixel 6 * 16 + 12 = 108
                // and gets red.
                Color c = y < 4 ? (x < 8 ? blue : Color(0, 1, 0)) : (x < 8 ? Color(1, 1, 1) : red);
                // White and green stay right, so the check must compare more than those two
                // quarters to notice.
                if (_script.wrong && (c == blue || c == red)) c = c == blue ? red : blue;
                pixels[static_cast<size_t>(y) * 16 + x] = seconds < _script.appearAt ? Color(0, 0, 0) : c;
            }
    }

private:
    Script& _script;
};

struct Result {
    // Counted, not just flagged, so that a completion called twice shows.
    int calls = 0;
    bool supported = false;
    bool isAsync = false;
};

class VideoPlayerHelperTest : public Content::Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The helper's state is static and would carry over from the test before.
        VideoPlayerHelper::ResetForTesting();
        Engine::DeviceInfo::Reset();
        analytics = Tarq::Testing::RecordingAnalytics::Install();
    }
    void TearDown() override {
        // Opened first, so that a thread still waiting in Open can go on while the script exists.
        script.gate.Open();
        Engine::VideoPlayer::SetFrameSourceFactory(nullptr);
        VideoPlayerHelper::ResetForTesting();
        Engine::DeviceInfo::Reset();
        ContentTest::TearDown();
    }
    void UseScript() {
        // The factory captures the fixture, which is why TearDown has to remove it.
        Engine::VideoPlayer::SetFrameSourceFactory([this](const std::string& url) {
            EXPECT_EQ(url, VideoPlayerHelper::PathToTestVideo() + "/Test_Color.mp4");
            return std::make_unique<ScriptedFilm>(script);
        });
    }
    // The completion writes through a reference, so the Result must live until the answer has
    // come.
    VideoPlayerHelper::CheckCompletion Into(Result& r) {
        return [&r](bool supported, bool isAsync) {
            ++r.calls;
            r.supported = supported;
            r.isAsync = isAsync;
        };
    }
    std::optional<int32_t> Stored() {
        auto& store = Engine::SettingsStore::Default();
        // An absent key gives nullopt, which keeps "not stored" apart from a stored 0.
        if (!store.HasKey(VideoPlayerHelper::SettingsKey)) return std::nullopt;
        return store.GetInt(VideoPlayerHelper::SettingsKey);
    }
    Result Check() {
        Result r;
        VideoPlayerHelper::CheckIsSupported(Into(r));
        // A held preparation holds a pool thread: frames only.
        EXPECT_TRUE(FramesUntil([&] { return r.calls > 0; }, false));
        // Whatever the answer was, the test object must be gone by then.
        EXPECT_EQ(Engine::GameObject::Find(VideoPlayerHelper::TestObjectName), nullptr);
        return r;
    }
    Script script;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> analytics;
};

TEST_F(VideoPlayerHelperTest, AStoredZeroAnswersFalseAtOnceFromTheStore) {
    Engine::SettingsStore::Default().SetInt(VideoPlayerHelper::SettingsKey, 0);
    Result r;
    VideoPlayerHelper::CheckIsSupported(Into(r));
    // No frame has run, so the answer came from inside the call.
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.supported);
    EXPECT_FALSE(r.isAsync);
    // The optional is compared with false, so an empty one would fail here.
    EXPECT_EQ(VideoPlayerHelper::IsSupported(), false);
    ASSERT_EQ(analytics->Of("Settings").size(), 1u);
    EXPECT_EQ(analytics->Of("Settings")[0].action, "EngineVideoPlayerSupported");
    EXPECT_EQ(analytics->Of("Settings")[0].label, "False");
}

TEST_F(VideoPlayerHelperTest, AnOldApiLevelStoresZeroWithoutPlaying) {
    UseScript();
    Engine::DeviceInfo::SetSdkLevel(19);
    Result r;
    VideoPlayerHelper::CheckIsSupported(Into(r));
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.supported);
    EXPECT_TRUE(r.isAsync);
    EXPECT_EQ(Stored(), 0);
    // Gives a player started by mistake the frames to open its film before the count is checked.
    Frames(2);
    EXPECT_EQ(script.opened, 0);
}

TEST_F(VideoPlayerHelperTest, TheScriptedFilmTestsTrueEvenWhenItsColoursComeLate) {
    UseScript();
    // The samples at 0.5, 1, 1.5 and 2 seconds see only black, and the check must go on after
    // them.
    script.appearAt = 2.2;  // the sixth sample, at 3 s, is the first to see them
    Result second;
    Result r;
    VideoPlayerHelper::CheckIsSupported(Into(r));
    VideoPlayerHelper::CheckIsSupported(Into(second));  // waits for the same test
    ASSERT_TRUE(FramesUntil([&] { return r.calls > 0; }));
    EXPECT_TRUE(r.supported);
    EXPECT_TRUE(r.isAsync);
    // One answer serves the whole queue, so the second caller needs no further frames.
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.supported);
    EXPECT_EQ(script.opened, 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(analytics->Of("Settings").at(0).label, "True");
    EXPECT_EQ(Engine::GameObject::Find(VideoPlayerHelper::TestObjectName), nullptr);
}

TEST_F(VideoPlayerHelperTest, WrongColoursTestFalseAndStoreZero) {
    UseScript();
    // All eight samples fail, so the answer comes only after the full sampling time. The film did
    // play, so this result is stored, unlike an error.
    script.wrong = true;
    Result r = Check();
    EXPECT_FALSE(r.supported);
    EXPECT_EQ(Stored(), 0);
}

// Neither a player error nor a film that never becomes ready is remembered: the next run tests
// again. Without a decoder (this platform) the error is the player's.
TEST_F(VideoPlayerHelperTest, AnErrorOrAFilmNeverPreparedAnswersFalseForTheRunOnly) {
    // No factory is set here, so the player has no source for the film and reports its error.
    Result r = Check();
    EXPECT_FALSE(r.supported);
    EXPECT_TRUE(r.isAsync);
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_TRUE(log.HasError(std::string("VideoPlayerHelper.AddVideoPlayer: errorReceived: ") +
                             Engine::VideoPlayer::NoDecoderError));
    UseScript();
    // With the gate closed Open does not return, the player never becomes prepared, and 0.2
    // seconds of real time end the wait.
    script.gate.Close();
    VideoPlayerHelper::PrepareTimeoutSeconds = 0.2;
    // Nothing was stored by the first check, so this one tests again although the run already has
    // an answer.
    r = Check();
    EXPECT_FALSE(r.supported);
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(VideoPlayerHelper::IsSupported(), false);
    script.gate.Open();
}

}  // namespace
}  // namespace Tarq
