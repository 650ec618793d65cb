#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include "engine/platform/Process.h"
#include "engine/platform/SpeechPlugins.h"
#include "framework/Utils.h"
#include "services/ServicesTestSupport.h"
#include "services/SpeechRecognition.h"
#include "services/TextToSpeech.h"

namespace Tarq {
namespace {

namespace fs = std::filesystem;

// The recogniser is one object for the whole process, so each test adds its own subscriptions and
// must drop them again.
class SpeechTest : public Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Engine::SpeechPlugins::Reset();
        speech = SpeechRecognition::Instance();
        subs.push_back(speech->onSpeechRecognitionPermission().Subscribe(
            [this](bool g) { events.push_back(std::string("permission ") + (g ? "true" : "false")); }));
        subs.push_back(speech->onSpeechRecognitionError().Subscribe(
            [this](int32_t code, const std::string& m) { events.push_back("error " + std::to_string(code) + " " + m); }));
    }
    void TearDown() override {
        // The lambdas capture this fixture and the recogniser outlives it, so they must go before
        // the fixture does.
        subs.clear();
        Engine::SpeechPlugins::Reset();
        ServicesTest::TearDown();
    }
    SpeechRecognition* speech = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Connection> subs;
};

// With the permission in place the event is raised inside the call: no frame runs here and no
// request is left pending.
TEST_F(SpeechTest, PermissionAlreadyGrantedRaisesOnlyThePermission) {
    Engine::PermissionPlugin::Grant("android.permission.RECORD_AUDIO");
    speech->RequestAuthorization();
    EXPECT_EQ(events, std::vector<std::string>{"permission true"});
    EXPECT_TRUE(Engine::PermissionPlugin::PendingRequests().empty());
    EXPECT_TRUE(log.HasInfo("OnPermission True"));
}

TEST_F(SpeechTest, RefusalRaisesTheErrorThenThePermission) {
    speech->RequestAuthorization();
    ASSERT_EQ(Engine::PermissionPlugin::PendingRequests().at(0).code, 11);
    Engine::PermissionPlugin::AnswerOldest(2);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"error 1 No RECORD_AUDIO permission", "permission false"}));
    // Asking again after a refusal sends a new request, and its answer is heard too, although the
    // first answer ended its own subscription.
    speech->RequestAuthorization();
    Engine::PermissionPlugin::AnswerOldest(0);
    Frames(1);
    EXPECT_EQ(events.back(), "permission true");
}

TEST_F(SpeechTest, NoRecognizerHereAnswersNotAvailable) {
    EXPECT_FALSE(speech->isAvailable());
    std::thread::id errorThread;
    auto sub = speech->onSpeechRecognitionError().Subscribe([&](int32_t, const std::string&) { errorThread = std::this_thread::get_id(); });
    speech->Start("en-US");
    // Checked straight after Start, without a frame: the error does not pass through the main
    // loop.
    EXPECT_EQ(events, std::vector<std::string>{"error 5 not available"});
    EXPECT_NE(errorThread, std::this_thread::get_id());  // raised on the library's thread
    speech->Stop();
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), 0);

    // Results handed over by the library reach the wrappers' events whole.
    std::vector<std::string> results, partial;
    auto r = speech->onSpeechRecognitionResult().Subscribe([&](const std::vector<std::string>& t) { results = t; });
    auto p = speech->onSpeechRecognitionPartialResult().Subscribe([&](const std::vector<std::string>& t) { partial = t; });
    // The flag selects the event: false delivers final results, true partial ones. Each list below
    // must hold only its own texts.
    Engine::SpeechRecognizerNative::EmitResult({"hello world", "yellow world"}, false);
    Engine::SpeechRecognizerNative::EmitResult({"hel"}, true);
    EXPECT_EQ(results, (std::vector<std::string>{"hello world", "yellow world"}));
    EXPECT_EQ(partial, std::vector<std::string>{"hel"});
}

// A stand-in espeak-ng that records its arguments, one per line.
struct FakeEspeak {
    explicit FakeEspeak(const std::string& folder) : out(folder + "/espeak.out") {
        fs::create_directories(folder + "/bin");
        std::string path = folder + "/bin/espeak-ng";
        // The script appends, so the arguments of several runs add up in one file until a test
        // removes it.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << out << "'\n";
        fs::permissions(path, fs::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder goes in front of the old PATH, so the fake is found before an installed
        // espeak-ng.
        setenv("PATH", (folder + "/bin:" + oldPath).c_str(), 1);
    }
    ~FakeEspeak() { setenv("PATH", oldPath.c_str(), 1); }
    std::string out, oldPath;
};

TEST_F(SpeechTest, TextToSpeechSpeaksThroughEspeakWithAnArgumentVector) {
    FakeEspeak espeak(Testing::ScratchFolder("espeak"));
    // The flag is static and is read when the object is built, so it can be set back right after
    // construction without affecting this object.
    TextToSpeechAndroidImpl::UseGoogleEngine = true;
    TextToSpeechAndroidImpl tts;
    TextToSpeechAndroidImpl::UseGoogleEngine = false;
    EXPECT_EQ(Engine::SpeechPlugins::PreferredEngine(), "com.google.android.tts");
    tts.SetSpeechRate(2.0f);
    tts.SetPitch(0.5f);
    tts.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(tts.SpeechRate(), 2.0f);
    EXPECT_FLOAT_EQ(tts.Pitch(), 0.5f);
    EXPECT_FLOAT_EQ(tts.Volume(), 0.8f);
    tts.Speak("", "en");  // nothing
    // The text starts with a dash and contains shell syntax. It must arrive as one argument after
    // "--", so it is neither read as an option nor run by a shell; otherwise a file named "spoken"
    // would appear.
    tts.Speak("-v de; $(touch spoken) ISS", "de");
    Engine::SpeechPlugins::WaitForSpeech();
    EXPECT_EQ(Utils::ReadAllTextSafe(espeak.out).value_or(""),
              "-s\n350\n-p\n25\n-a\n80\n--\n-v de; $(touch spoken) ISS\n");
    EXPECT_FALSE(fs::exists("spoken"));
    EXPECT_TRUE(tts.IsAvailable());

    tts.Dispose();
    EXPECT_TRUE(tts.IsDisposed());
    // After Dispose the getters answer 0 instead of the last value set, and Speak does nothing.
    EXPECT_EQ(tts.SpeechRate(), 0);  // no plugin any more
    tts.Speak("after", "en");
    tts.Dispose();  // a second time: nothing
    Engine::SpeechPlugins::WaitForSpeech();
    EXPECT_EQ(Utils::ReadAllTextSafe(espeak.out).value_or("").find("after"), std::string::npos);
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), 0);
}

// Rates, pitches and volumes from callers reach espeak-ng's scales clamped, whatever they are.
TEST_F(SpeechTest, TextToSpeechValuesAreClampedToEspeaksScales) {
    FakeEspeak espeak(Testing::ScratchFolder("espeak-clamp"));
    TextToSpeechAndroidImpl tts;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Expected limits are 80 to 450 for the rate, 0 to 99 for the pitch and 0 to 200 for the
    // volume. NaN gives the same arguments as 1, while the infinities go to the nearest limit. A
    // rate of 0.1 would be 17.5 and is raised to 80.
    struct Case {
        float rate, pitch, volume;
        std::string arguments;
    } cases[] = {
        {1, 1, 1, "-s\n175\n-p\n50\n-a\n100\n"},
        {1e10f, 1e10f, 1e10f, "-s\n450\n-p\n99\n-a\n200\n"},
        {-1e10f, -1e10f, -1e10f, "-s\n80\n-p\n0\n-a\n0\n"},
        {nan, nan, nan, "-s\n175\n-p\n50\n-a\n100\n"},
        {inf, -inf, inf, "-s\n450\n-p\n0\n-a\n200\n"},
        {0.1f, 0.5f, 0.25f, "-s\n80\n-p\n25\n-a\n25\n"},
    };
    for (const auto& c : cases) {
        // The fake appends to its file, so the previous case's lines have to go first. Removing a
        // file that does not exist yet is no error.
        fs::remove(espeak.out);
        tts.SetSpeechRate(c.rate);
        tts.SetPitch(c.pitch);
        tts.SetVolume(c.volume);
        tts.Speak("ISS", "en");
        Engine::SpeechPlugins::WaitForSpeech();
        EXPECT_EQ(Utils::ReadAllTextSafe(espeak.out).value_or(""), c.arguments + "--\nISS\n") << c.rate;
    }
    tts.Dispose();
}

TEST_F(SpeechTest, RealEspeakWritesSpeech) {
    if (!Engine::Process::FindOnPath("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
    std::string wav = Testing::ScratchFolder("espeak-real") + "/iss.wav";
    Engine::SpeechPlugins::SetSpeechOutputFile(wav);
    TextToSpeechAndroidImpl tts;
    tts.Speak("The station rises in the north west", "en");
    Engine::SpeechPlugins::WaitForSpeech();
    ASSERT_TRUE(fs::exists(wav));
    // A bare WAV header is far smaller than this, so the file must contain sound data.
    EXPECT_GT(fs::file_size(wav), 1000u);
}

// The fake implementation stores its values and writes the spoken text to the log, so it needs no
// plugin.
TEST_F(SpeechTest, FakeTextToSpeechKeepsValuesAndLogs) {
    TextToSpeechFakeImpl fake;
    EXPECT_EQ(fake.SpeechRate(), 1.0f);
    fake.SetVolume(0.25f);
    EXPECT_EQ(fake.Volume(), 0.25f);
    fake.Speak("hello", "en");
    EXPECT_TRUE(log.HasInfo("hello"));
    EXPECT_TRUE(fake.IsAvailable());
}

}  // namespace
}  // namespace Tarq
