/*
 * Runs the sound service in a simulated frame loop, with SDL's dummy audio driver, and checks what
 * its two sources play and at what volume. Catalogue writes a scratch resources folder and must be
 * called before Make, since activating the object runs Awake, which reads the catalogue. Shot and
 * Music turn the state of a source into a clip name, with an empty name for nothing playing, and
 * Frame advances time. Many checks count frames exactly, so a change to a delay, a fade length or
 * the step order in Update shifts them.
 */
#include "content/Audio.h"

#include <cstdlib>

#include "content/ContentServices.h"
#include "content/testing/ContentTest.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "framework/ServiceInitializer.h"

namespace Tarq {
namespace {

using Engine::AudioListener;

class AudioTest : public Content::Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::AudioMixer::ResetForTesting();
        AudioListener::ResetForTesting();
        // A fixed seed makes the random picks, and with them the counted distributions below, the
        // same in each run.
        Engine::Random::InitState(43);
        folder = Tarq::Testing::ScratchFolder("audio-resources");
    }
    void TearDown() override {
        // The folder, listener, mixer and registry are shared by the whole process and are put
        // back here so that the next test does not inherit them.
        Engine::Resources::SetFolder("");
        AudioListener::ResetForTesting();
        Engine::AudioMixer::ResetForTesting();
        ServiceInitializer::ResetForTesting();
        ContentTest::TearDown();
    }
    // A resources folder with this catalogue and a clip of `seconds` for each sound it names.
    void Catalogue(const std::string& json, const std::map<std::string, double>& lengths = {}) {
        Content::Testing::WriteFile(folder + "/Sounds/sounds.json", json);
        const nlohmann::json parsed = nlohmann::json::parse(json);
        for (const auto& [category, names] : parsed.items())
            for (const auto& name : names)
                if (name.is_string()) {
                    const std::string path = category + "/" + name.get<std::string>();
                    auto length = lengths.find(path);
                    // The clip has 1000 samples per second, so the default of 0.05 s gives 50
                    // samples, and a length of 0.25 gives 250.
                    const double seconds = length == lengths.end() ? 0.05 : length->second;
                    Engine::AudioClip clip(1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
                    Content::Testing::WriteFile(folder + "/Sounds/" + path + ".wav", clip.ToWav());
                }
        Engine::Resources::SetFolder(folder);
    }
    // The object is inactive while the component is added, which holds Awake back until
    // SetActive(true). Callbacks set in before are therefore in place when Awake reads the
    // catalogue.
    Audio& Make(const std::function<void(Audio&)>& before = {}) {
        auto& object = Engine::GameObject::Create("Audio");
        object.SetActive(false);
        Audio& audio = object.AddComponent<Audio>();
        if (before) before(audio);
        object.SetActive(true);
        return audio;
    }
    // The clip name of the interface sound played last, and its volume scale.
    static std::string LastShot(Audio& a) {
        const auto& shots = a.InterfaceSource()->oneShots();
        return shots.empty() ? "" : shots.back().clip->name;
    }
    static std::string Shot(Audio& a, const std::function<void()>& play) {
        // Stop empties the list of one-shots, so an empty result means that this play call started
        // nothing, and not that an older sound was found.
        a.InterfaceSource()->Stop();
        play();
        return LastShot(a);
    }
    static std::string Music(Audio& a) {
        auto* s = a.BackgroundSource();
        return s->isPlaying() && s->clip ? s->clip->name : "";
    }
    void Frame(double dt) { Engine::FrameLoop::Step(dt); }
    std::string folder;
};

TEST_F(AudioTest, ThePackagedCatalogueNamesShortGeneratedClips) {
    Audio& audio = Make();
    ASSERT_NE(audio.Catalogue(), nullptr);
    const auto& catalogue = *audio.Catalogue();
    for (const char* category : {"Background", "Buttons", "Stars"}) {
        auto found = catalogue.find(category);
        ASSERT_NE(found, catalogue.end()) << category;
        ASSERT_FALSE(found->second.empty()) << category;
        for (const auto& name : found->second) {
            auto clip = Engine::Resources::Load<Engine::AudioClip>("Sounds/" + std::string(category) + "/" + name);
            ASSERT_NE(clip, nullptr) << category << "/" << name;
            EXPECT_GT(clip->length(), 0.01) << name;
            EXPECT_LE(clip->length(), 3.0) << name;
        }
    }
    audio.SetInterfaceVolume(1);
    EXPECT_EQ(Shot(audio, [&] { audio.PlayClick(); }), "Sounds/Buttons/Click");
}

TEST_F(AudioTest, ASoundOfACategoryNeverRepeatsAtOnce) {
    Catalogue(R"({"Buttons": ["A", "B"], "One": ["Only"], "Three": ["x", "y", "z"], "Mixed": [3, "p", null, {}]})");
    Audio& audio = Make();
    std::string previous;
    for (int i = 0; i < 10; ++i) {
        // With two names the draw has one possible value, 0: after index 0 it is shifted to 1,
        // after index 1 it stays 0.
        const std::string now = Shot(audio, [&] { audio.PlayClick(); });
        ASSERT_TRUE(now == "Sounds/Buttons/A" || now == "Sounds/Buttons/B") << now;
        EXPECT_NE(now, previous) << i;  // two sounds alternate strictly
        previous = now;
    }
    // A list of one takes the branch for count <= 1, which ignores the last index, so the same
    // sound repeats.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shot(audio, [&] { audio.PlayOneOfCategory("One"); }), "Sounds/One/Only");
    std::map<std::string, int> seen;
    previous.clear();
    for (int i = 0; i < 300; ++i) {
        const std::string now = Shot(audio, [&] { audio.PlayOneOfCategory("Three"); });
        ASSERT_NE(now, previous) << i;
        ++seen[now];
        previous = now;
    }
    EXPECT_EQ(seen.size(), 3u);
    // About 100 of the 300 picks fall on each name; 60 leaves room for chance but catches a
    // lopsided draw.
    for (const auto& [name, count] : seen) EXPECT_GT(count, 60) << name;
    // Array elements that are not strings are left out; an unknown category plays nothing.
    EXPECT_EQ(audio.Catalogue()->at("Mixed"), std::vector<std::string>{"p"});
    EXPECT_EQ(Shot(audio, [&] { audio.PlayOneOfCategory("Nowhere"); }), "");
    // Every index but the last one, equally likely.
    std::map<int, int> draws;
    for (int i = 0; i < 3000; ++i) ++draws[Audio::RandomIndexWithoutRepeat(4, 2)];
    EXPECT_EQ(draws.count(2), 0u);
    // Three indices share 3000 draws, so 1000 each is expected; the standard deviation is about
    // 26, and 120 is more than four of them.
    for (int k : {0, 1, 3}) EXPECT_NEAR(draws[k], 1000, 120) << k;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Audio::RandomIndexWithoutRepeat(1, 0), 0);
}

TEST_F(AudioTest, ASkippedSoundIsDrawnAgainOnce) {
    Catalogue(R"({"Skip": ["a", "b"], "Alone": ["solo"]})");
    std::vector<std::string> asked;
    Audio& audio = Make([&](Audio& a) {
        a.SetSkipSound([&](const std::string& path) {
            asked.push_back(path);
            return path == "Skip/a" || path == "Alone/solo";
        });
    });
    // After b the draw can only give a, which is skipped, and the second draw away from a gives b
    // again. A skip therefore outranks the rule against repeats.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Shot(audio, [&] { audio.PlayOneOfCategory("Skip"); }), "Sounds/Skip/b") << i;
    // The second draw is not asked about: a category of one sound still plays it.
    asked.clear();
    EXPECT_EQ(Shot(audio, [&] { audio.PlayOneOfCategory("Alone"); }), "Sounds/Alone/solo");
    EXPECT_EQ(asked, std::vector<std::string>{"Alone/solo"});
}

TEST_F(AudioTest, VolumesAreClampedAndTheClickPlaysAtAnAbsoluteLoudness) {
    Catalogue(R"({"Buttons": ["Click"]})");
    Audio& audio = Make();
    audio.SetMaxVolume(0.8f);
    audio.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.Volume(), 0.8f);
    audio.SetVolume(-1);
    EXPECT_FLOAT_EQ(audio.Volume(), 0);
    audio.SetMaxVolume(2);
    EXPECT_FLOAT_EQ(audio.MaxVolume(), 1);
    audio.SetMaxVolume(-1);
    EXPECT_FLOAT_EQ(audio.MaxVolume(), 0);

    audio.SetInterfaceVolume(0.5f);
    EXPECT_EQ(Shot(audio, [&] { audio.PlayClick(); }), "Sounds/Buttons/Click");
    // 0.15 / 0.5 = 0.3, and 0.5 * 0.3 gives back the loudness of 0.15.
    EXPECT_FLOAT_EQ(audio.InterfaceSource()->oneShots().back().volumeScale, 0.3f);
    audio.SetCustomVolume([] { return 0.7f; });
    audio.PlayClick();
    EXPECT_FLOAT_EQ(audio.InterfaceSource()->oneShots().back().volumeScale, 0.7f);
    // Sounds switched off, or the interface volume at 0: nothing plays.
    audio.SetIsSoundsOn([] { return false; });
    EXPECT_EQ(Shot(audio, [&] { audio.PlayClick(); }), "");
    audio.SetIsSoundsOn([] { return true; });
    audio.SetInterfaceVolume(0);
    EXPECT_EQ(Shot(audio, [&] { audio.PlayClick(); }), "");
    audio.SetInterfaceVolume(1);
    // The sound is mixed at the interface volume times its scale.
    audio.SetCustomVolume({});
    // Removes earlier clicks, which would otherwise add to the mixed sample.
    audio.InterfaceSource()->Stop();
    audio.PlayClick();
    // The frame of 0.02 s lies within the 0.05 s clip and is too short for music to start, so the
    // first sample is the click alone: 0.1 * 1 * 0.15 = 0.015.
    Frame(0.02);
    ASSERT_FALSE(Engine::AudioMixer::lastFrame().empty());
    EXPECT_NEAR(Engine::AudioMixer::lastFrame()[0], 0.1 * 0.15, 1e-4);
}

TEST_F(AudioTest, TheMusicStartsAfterItHasNotPlayedForAFifthOfASecond) {
    // Both tracks last 0.25 s, four frames of 1/16 s. Sixteenths are exact in binary, so the sums
    // carry no rounding error.
    Catalogue(R"({"Background": ["T1", "T2"]})", {{"Background/T1", 0.25}, {"Background/T2", 0.25}});
    Audio& audio = Make();
    // 1/16 s frames: 0.1875 s stopped is not yet due, the frame that reaches 0.25 is.
    for (int i = 0; i < 3; ++i) {
        Frame(0.0625);
        EXPECT_FALSE(audio.MusicIsLoading()) << i;
    }
    Frame(0.0625);
    EXPECT_TRUE(audio.MusicIsLoading());
    for (int i = 0; i < 5 && Music(audio).empty(); ++i) Frame(0.0625);
    const std::string first = Music(audio);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(audio.MusicIsLoading());
    EXPECT_FLOAT_EQ(audio.Volume(), 1);
    // The track ends after 0.25 s; the next one, another, starts loading 0.2 s later.
    int frames = 0;
    while (!Music(audio).empty() && frames < 20) Frame(0.0625), ++frames;
    EXPECT_EQ(frames, 4);
    for (int i = 0; i < 3; ++i) {
        Frame(0.0625);
        EXPECT_FALSE(audio.MusicIsLoading()) << i;
    }
    Frame(0.0625);
    ASSERT_TRUE(audio.MusicIsLoading());
    for (int i = 0; i < 5 && Music(audio).empty(); ++i) Frame(0.0625);
    EXPECT_NE(Music(audio), first);
    EXPECT_FALSE(Music(audio).empty());
    // While the listener is held the stopped time runs on past 0.2 s; the music starts on the
    // first frame after it is let go.
    audio.StopMusic();
    AudioListener::pause = true;
    for (int i = 0; i < 8; ++i) Frame(0.0625);
    EXPECT_FALSE(audio.MusicIsLoading());
    AudioListener::pause = false;
    // The frame that crossed the delay was spent while paused, so this start comes from the second
    // part of Update's condition, playerStoppedTime > RestartDelay.
    Frame(0.0625);
    EXPECT_TRUE(audio.MusicIsLoading());
}

TEST_F(AudioTest, MusicSwitchedOffFadesOutOverOneSecondThenStops) {
    Catalogue(R"({"Background": ["Long"]})", {{"Background/Long", 10}});
    bool musicOn = true;
    Audio& audio = Make([&](Audio& a) { a.SetIsMusicOn([&] { return musicOn; }); });
    audio.SetMaxVolume(0.8f);
    audio.SetVolume(0.8f);
    for (int i = 0; i < 20 && Music(audio).empty(); ++i) Frame(0.1);
    ASSERT_EQ(Music(audio), "Sounds/Background/Long");
    musicOn = false;
    // Update starts the fade and takes its first step in the same frame, so this frame and the
    // nine below make up the full second.
    Frame(0.1);
    EXPECT_TRUE(audio.IsFading());
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_GT(audio.Volume(), 0.01f);
    EXPECT_LT(audio.Volume(), 0.8f);
    EXPECT_FALSE(Music(audio).empty());
    for (int i = 0; i < 5; ++i) Frame(0.1);
    // 1 s in: at the end of the fade; its finish comes with the next frame.
    EXPECT_NEAR(audio.Volume(), 0.01f, 1e-6);
    Frame(0.1);
    EXPECT_TRUE(Music(audio).empty());
    EXPECT_FLOAT_EQ(audio.Volume(), 0.8f);
    EXPECT_FALSE(audio.IsFading());
    // Switched off, a track asked for starts nothing.
    for (int i = 0; i < 10; ++i) Frame(0.1);
    audio.PlayOneMusicOfCategory("Background");
    EXPECT_FALSE(audio.MusicIsLoading());
    Frame(0.1);
    EXPECT_TRUE(Music(audio).empty());
}

TEST_F(AudioTest, BackFromTheBackgroundTheMusicFadesInTwoSecondsLater) {
    Catalogue(R"({"Background": ["Long"]})", {{"Background/Long", 30}});
    Audio& audio = Make();
    for (int i = 0; i < 20 && Music(audio).empty(); ++i) Frame(0.1);
    ASSERT_FALSE(Music(audio).empty());
    // The position is kept to show that the track is held during the pause and goes on from there,
    // not from the start.
    const double at = audio.BackgroundSource()->time();
    Engine::Application::Pause(true);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FLOAT_EQ(audio.Volume(), 0);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_DOUBLE_EQ(audio.BackgroundSource()->time(), at);  // held where it was
    Engine::Application::Pause(false);
    // 19 frames make 1.9 s, just short of the 2 s wait in FadeInLater.
    for (int i = 0; i < 19; ++i) Frame(0.1);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FLOAT_EQ(audio.Volume(), 0);
    // The wait ends within these two frames and the fade has taken a step, so the volume lies
    // between 0 and 1.
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_GT(audio.Volume(), 0);
    EXPECT_LT(audio.Volume(), 1);
    for (int i = 0; i < 11; ++i) Frame(0.1);
    EXPECT_FLOAT_EQ(audio.Volume(), 1);
    EXPECT_GT(audio.BackgroundSource()->time(), at);
}

// A fade-out running into the background used to write the volume back while paused, so the
// return saw a volume above 0, never faded in and left the listener held for good.
TEST_F(AudioTest, APauseDuringAFadeOutStillComesBack) {
    Catalogue(R"({"Background": ["Long"]})", {{"Background/Long", 30}});
    bool musicOn = true;
    Audio& audio = Make([&](Audio& a) { a.SetIsMusicOn([&] { return musicOn; }); });
    for (int i = 0; i < 20 && Music(audio).empty(); ++i) Frame(0.1);
    ASSERT_FALSE(Music(audio).empty());
    musicOn = false;
    // One frame is enough to start the fade-out, and most of it is still to come when the pause
    // arrives.
    Frame(0.1);
    ASSERT_TRUE(audio.IsFading());
    Engine::Application::Pause(true);
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_LT(audio.Volume(), 0.01f);
    // Switched on before the return; otherwise Update would go on treating the music as off and
    // the check for playing music below could not hold.
    musicOn = true;
    Engine::Application::Pause(false);
    // 3.5 s covers the 2 s wait and the 1 s fade with half a second to spare.
    for (int i = 0; i < 35; ++i) Frame(0.1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FLOAT_EQ(audio.Volume(), 1);
    EXPECT_FALSE(Music(audio).empty());
}

TEST_F(AudioTest, TheExternalCatalogueAndItsReload) {
    Catalogue(R"({"Buttons": ["Click"], "Alt": ["Other"]})");
    std::string external;
    Audio& audio = Make([&](Audio& a) { a.SetGetExternalCatalog([&] { return external; }); });
    EXPECT_FALSE(audio.UsesExternalAudio());  // an empty text: the packaged catalogue
    EXPECT_EQ(audio.Catalogue()->count("Buttons"), 1u);
    // The callback captures the string by reference, so the new text reaches the service with the
    // next Reload, made by SetExternalAudio. It is valid JSON, but its root is an array, which
    // gives an empty catalogue.
    external = R"(["not", "an object"])";
    audio.SetExternalAudio();
    EXPECT_TRUE(audio.UsesExternalAudio());
    EXPECT_TRUE(audio.Catalogue()->empty());
    EXPECT_EQ(Shot(audio, [&] { audio.PlayClick(); }), "");
    // An empty catalogue still exists, so the click returns quietly at the category lookup; the
    // message is for no catalogue at all.
    EXPECT_TRUE(log.infos.empty() || log.infos.back().find("Cant play") == std::string::npos);
}

TEST_F(AudioTest, TheRegistryServesItAsTheOneSoundService) {
    Catalogue(R"({"Buttons": ["Click"], "Stars": ["Chime"]})");
    Content::RegisterContentServices();
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize(std::vector<std::string>{Content::AudioClass}, root);
    auto* service = ServiceInitializer::Instance<Sky::Stars::IAudio>();
    ASSERT_NE(service, nullptr);
    auto* audio = dynamic_cast<Audio*>(service);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(Shot(*audio, [&] { service->PlayOneOfCategory("Stars"); }), "Sounds/Stars/Chime");
    EXPECT_EQ(Shot(*audio, [&] { service->PlayClick(); }), "Sounds/Buttons/Click");
    EXPECT_TRUE(log.errors.empty());

    // Before its start the click finds no catalogue and says so.
    auto& idle = Engine::GameObject::Create("idle");
    idle.SetActive(false);
    // The object is never activated, so Awake has not filled the catalogue. PlayClick does not ask
    // _hasAudio and gets as far as the message; the public PlayOneOfCategory would return without
    // a word.
    idle.AddComponent<Audio>().PlayClick();
    EXPECT_TRUE(log.HasInfo("Audio.PlayOneOfCategory: Cant play Buttons audio, sounds json doesnt exist"));
}

}  // namespace
}  // namespace Tarq
