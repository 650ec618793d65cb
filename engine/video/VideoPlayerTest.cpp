/*
 * Drives a VideoPlayer through the frame loop with a scripted film in place of a decoder. The
 * fixture's Prepare creates a player, records its signals and steps frames until one of them
 * arrives. The tests then look at the player's state and at single pixels of its texture.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/WaitFor.h"

namespace Engine {
namespace {

// A film of one colour that turns green after a second; Open fails for "bad" addresses.
class OneColourFilm : public VideoFrameSource {
public:
    bool Open(const std::string& url, std::string& error) override {
        if (url == "bad") {
            error = "unreadable film";
            return false;
        }
        return true;
    }
    int width() const override { return 4; }
    int height() const override { return 2; }
    void FrameAt(double seconds, std::vector<Color>& pixels) override {
        // The colour depends on the time alone, so one pixel tells which moment of the film was
        // asked for.
        for (auto& p : pixels) p = seconds < 1 ? Color(1, 0, 0) : Color(0, 1, 0);
    }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override {
        // The factory is static and outlives the test; left in place, it would give the test
        // without a decoder a film source.
        VideoPlayer::SetFrameSourceFactory(nullptr);
        FrameLoop::Reset();
    }
    // Frames until the player reports (the preparation runs on a worker).
    void Prepare(const std::string& url) {
        // Each call makes a new player and points the member at it, while prepared and errors
        // carry on counting across calls.
        player = &GameObject::Create("film").AddComponent<VideoPlayer>();
        player->url = url;
        c1 = player->prepareCompleted.Subscribe([this](VideoPlayer&) { ++prepared; });
        c2 = player->errorReceived.Subscribe([this](VideoPlayer&, const std::string& e) { errors.push_back(e); });
        player->Prepare();
        EXPECT_EQ(prepared, 0);  // never inside the call
        // The worker's speed decides how many frames this takes, so tests must not rely on a frame
        // count up to here.
        Testing::WaitFor([&] { return prepared > 0 || !errors.empty(); }, [] { FrameLoop::Step(0.1); });
    }
    VideoPlayer* player = nullptr;
    int prepared = 0;
    std::vector<std::string> errors;
    Connection c1, c2;
};

TEST_F(VideoPlayerTest, WithoutADecoderPreparingReportsTheError) {
    Prepare("Video/Test_Color.mp4");
    EXPECT_EQ(errors, std::vector<std::string>{VideoPlayer::NoDecoderError});
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->texture(), nullptr);
}

TEST_F(VideoPlayerTest, APreparedFilmPlaysItsFramesIntoTheRenderTexture) {
    VideoPlayer::SetFrameSourceFactory([](const std::string&) { return std::make_unique<OneColourFilm>(); });
    Prepare("bad");
    EXPECT_EQ(errors, std::vector<std::string>{"unreadable film"});
    // Without this the old error would end the next wait at once, before the good film is
    // prepared.
    errors.clear();
    Prepare("good");
    ASSERT_EQ(prepared, 1);
    ASSERT_NE(player->texture(), nullptr);
    EXPECT_EQ(player->texture()->width(), 4);
    player->Play();
    // Play draws the frame of time 0 itself, so the texture is red before any further step.
    EXPECT_EQ(player->texture()->GetPixel(1, 1).r, 1.0f);
    // Twelve steps of 0.1 s reach about 1.2 s, far enough past the change at 1 s that rounding in
    // the sum doesn't matter.
    for (int i = 0; i < 12; ++i) FrameLoop::Step(0.1);
    EXPECT_GE(player->time(), 1.0);
    EXPECT_EQ(player->texture()->GetPixel(1, 1).g, 1.0f);
    // The green frame has replaced the red one completely, with nothing blended.
    EXPECT_EQ(player->texture()->GetPixel(1, 1).r, 0.0f);
}

}  // namespace
}  // namespace Engine
