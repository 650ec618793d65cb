/*
 * Checks sound from WAVE bytes to the mixed frame, using generated clips and frames stepped by
 * hand instead of real time. The fixture resets the frame loop, mixer and listener around each
 * test, because their state is shared by the whole process, and sorts log lines into errors and
 * infos. Constant clips make each expected output a simple product of value, volume and scale.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// The default rate of 1000 Hz makes one sample a millisecond, so 0.1 s is 100 samples.
std::shared_ptr<AudioClip> Constant(float value, double seconds, int frequency = 1000) {
    return std::make_shared<AudioClip>(frequency, std::vector<float>(static_cast<size_t>(seconds * frequency), value));
}

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
}

// A WAVE file of the given format chunk values and data bytes.
std::string Wave(int format, int channels, uint32_t rate, int bits, const std::string& data) {
    std::string fmt = Le(static_cast<uint32_t>(format), 2) + Le(static_cast<uint32_t>(channels), 2) + Le(rate, 4) +
                      Le(rate * static_cast<uint32_t>(channels * bits / 8), 4) +
                      Le(static_cast<uint32_t>(channels * bits / 8), 2) + Le(static_cast<uint32_t>(bits), 2);
    // The LIST chunk of 3 bytes and its pad byte stand before the data, so a reader that does not
    // skip unknown chunks or forgets the padding misses the data chunk. With the 8 bytes of RIFF
    // header, the sample data begins at byte 56.
    std::string body = "WAVEfmt " + Le(16, 4) + fmt + "LIST" + Le(3, 4) + "abc" + std::string(1, '\0') + "data" +
                       Le(static_cast<uint32_t>(data.size()), 4) + data;
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

class AudioTest : public ::testing::Test {
protected:
    // The driver can be chosen here because the mixer opens its device only at the first sound,
    // and the reset has closed an earlier one.
    void SetUp() override {
        FrameLoop::Reset();
        AudioMixer::ResetForTesting();
        AudioListener::ResetForTesting();
        Log::SetEcho(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Warnings count as errors, so a test that expects no errors also rules out warnings.
        _hook = Log::MessageReceived().Subscribe([this](LogLevel level, const std::string& text) {
            (level == LogLevel::Error || level == LogLevel::Warning ? errors : infos).push_back(text);
        });
    }
    void TearDown() override {
        // The environment outlives a test, so the driver name that one test replaces is put back
        // at the end.
        FrameLoop::Reset();
        AudioMixer::ResetForTesting();
        AudioListener::ResetForTesting();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    AudioSource& Source() { return GameObject::Create("speaker").AddComponent<AudioSource>(); }
    std::vector<std::string> errors, infos;

private:
    Connection _hook;
};

TEST(AudioClipTest, WaveFilesReadBackAsMonoSamplesAtTheirRate) {
    AudioClip tone(8000, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f});
    std::string reason;
    auto back = AudioClip::FromWav(tone.ToWav(), reason);
    ASSERT_NE(back, nullptr) << reason;
    EXPECT_EQ(back->frequency(), 8000);
    ASSERT_EQ(back->samples().size(), 5u);
    // Writing scales by 32767 and reading by 32768, so 1.0 returns 1/32768 too low, just inside
    // the tolerance of 1/32000.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(back->samples()[i], tone.samples()[i], 1.0 / 32000) << i;
    EXPECT_DOUBLE_EQ(back->length(), 5.0 / 8000);

    // Stereo 8-bit frames are mixed down (128 is silence); an odd-length chunk is padded.
    auto stereo = AudioClip::FromWav(Wave(1, 2, 11025, 8, std::string("\xff\x80\x00\x00", 4)), reason);
    ASSERT_NE(stereo, nullptr) << reason;
    ASSERT_EQ(stereo->samples().size(), 2u);
    // The first frame holds 255 and 128, that is 127/128 and 0, and their mean is half of 127/128.
    // Both bytes of the second frame are 0, which is -1.
    EXPECT_NEAR(stereo->samples()[0], (127.0 / 128) / 2, 1e-6);
    EXPECT_NEAR(stereo->samples()[1], -1.0, 1e-6);

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The cuts follow the layout of Wave. Keeping 48 bytes ends right after the padded LIST chunk,
    // so no data header is left. Keeping 58 of 60 bytes leaves 2 of the 4 data bytes that the
    // header promises.
    const Case cases[] = {
        {"no header", "RIFX", "not a RIFF WAVE file"},
        {"no data", Wave(1, 1, 8000, 16, "").substr(0, 44 - 8 + 12), "no data chunk"},
        {"compressed", Wave(2, 1, 8000, 16, "ab"), "not PCM of 8, 16 or 32 bits at a sample rate up to 384 kHz"},
        {"no channels", Wave(1, 0, 8000, 16, "ab"), "not PCM of 8, 16 or 32 bits at a sample rate up to 384 kHz"},
        {"a chunk past the end", Wave(1, 1, 8000, 16, "abcd").substr(0, 58), "the chunk \"data\" runs past the end"},
    };
    for (const auto& c : cases) {
        // Cleared so that a reason left from the case before cannot satisfy the comparison.
        reason.clear();
        EXPECT_EQ(AudioClip::FromWav(c.bytes, reason), nullptr) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST_F(AudioTest, AClipEndsAfterItsLengthInFramesAndTheListenerPauseHoldsIt) {
    AudioSource& s = Source();
    s.clip = Constant(0.5f, 0.1);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    FrameLoop::Step(0.04);
    FrameLoop::Step(0.04);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.08, 1e-6);
    AudioListener::pause = true;
    // This step must not count: the clip stays at 0.08 s.
    FrameLoop::Step(0.04);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.08, 1e-6);
    AudioListener::pause = false;
    // Only 0.02 s of the clip is left, so a step of 0.04 s runs past its end.
    FrameLoop::Step(0.04);
    EXPECT_FALSE(s.isPlaying());
    // A looping clip starts again instead.
    s.loop = true;
    s.Play();
    // 0.25 s covers the 0.1 s clip twice and goes 0.05 s into the third pass.
    FrameLoop::Step(0.25);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.05, 1e-6);
}

TEST_F(AudioTest, TheFrameMixesTheClipAndTheOneShotsAtTheirLoudness) {
    AudioSource& s = Source();
    s.clip = Constant(0.5f, 1);
    s.volume = 0.5f;
    s.Play();
    s.PlayOneShot(Constant(0.8f, 0.01), 0.5f);
    FrameLoop::Step(0.02);
    // The reference stays bound to the mixer's vector, but each later step replaces its contents.
    const auto& frame = AudioMixer::lastFrame();
    ASSERT_EQ(frame.size(), 441u);  // 0.02 s at 22 050 Hz
    // The clip at 0.5 x 0.5 and, for the one-shot's first 10 ms, 0.8 x 0.5 x 0.5 over it.
    EXPECT_NEAR(frame[0], 0.25 + 0.2, 1e-6);
    // The one-shot's 0.01 s cover about 220 output samples, so index 200 still has both sounds and
    // index 300 only the clip.
    EXPECT_NEAR(frame[200], 0.25 + 0.2, 1e-6);
    EXPECT_NEAR(frame[300], 0.25, 1e-6);
    EXPECT_TRUE(s.oneShots().empty());
    // A volume above 1 is taken as 1; the sum stays within [-1, 1].
    s.volume = 3;
    s.PlayOneShot(Constant(1, 1), 1);
    FrameLoop::Step(0.02);
    // The clip at 0.5 and the one-shot at 1 add up to 1.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(AudioMixer::lastFrame()[10], 1.0f);
    s.Stop();
    FrameLoop::Step(0.02);
    // With both voices gone nothing calls Add in this frame, and that empties the last frame.
    EXPECT_TRUE(AudioMixer::lastFrame().empty());
}

TEST_F(AudioTest, WithoutADeviceSoundsStaySilentWithOneInformationLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSource& s = Source();
    s.clip = Constant(0.5f, 0.1);
    s.Play();
    // Six steps make 0.12 s, longer than the clip, which shows that time passes without a device
    // too.
    for (int i = 0; i < 6; ++i) FrameLoop::Step(0.02);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(AudioMixer::HasDevice());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rfind("AudioMixer.Open: no sound device (", 0), 0u) << infos[0];
    s.Play();
    FrameLoop::Step(0.02);
    // A second sound adds no line, because the mixer remembers that it has tried to open a device.
    EXPECT_EQ(infos.size(), 1u);
}

TEST_F(AudioTest, SdlsDummyDriverOpensWithoutAnErrorLine) {
    AudioSource& s = Source();
    s.clip = Constant(0.5f, 0.1);
    s.Play();
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // One information line is tolerated, but a warning or an error is not.
    EXPECT_LE(infos.size(), 1u);
}

TEST_F(AudioTest, PackagedWaveFilesLoadAsClips) {
    // The process id in the folder name keeps test runs at the same time apart.
    const std::string folder = std::string(std::getenv("ZANDREL_TEST_TMP") ? std::getenv("ZANDREL_TEST_TMP") : "/tmp") +
                               "/audio-resources-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder + "/Sounds");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(folder + "/Sounds/Beep.wav", std::ios::binary) << AudioClip(4000, {0.25f, -0.25f}).ToWav();
    std::ofstream(folder + "/Sounds/Broken.wav", std::ios::binary) << "RIFF";
    Resources::SetFolder(folder);
    auto clip = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 4000);
    EXPECT_EQ(clip->name, "Sounds/Beep");
    // Four bytes are less than the 12-byte RIFF header, so the clip is refused and the failure is
    // logged.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
    EXPECT_FALSE(errors.empty());
    Resources::SetFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Engine
