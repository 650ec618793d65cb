/*
 * Loads sound names grouped by category and plays random picks from them through two sources:
 * one-shots on the interface source, tracks on the background source. Awake has to run before
 * Update, because it finds or adds the sources and reads the catalogue. A pick passes from
 * PlayOneOfCategory to PlaySoundInstance, which either plays a one-shot at once or starts
 * LoadMusic as a task. Update restarts music after a silent gap and steps volumeFade, whose
 * OnFinish handler decides whether the end of a fade also stops the source.
 */
#include "content/Audio.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/NativeLog.h"

namespace Tarq {

namespace {

std::map<std::string, std::vector<std::string>> ParseCatalogue(const std::string& text) {
    std::map<std::string, std::vector<std::string>> catalogue;
    const auto json = Engine::JsonText::TryParse(text);
    // A root that is not an object (or no JSON at all) holds no category.
    if (!json.is_object()) return catalogue;
    for (const auto& [category, sounds] : json.items()) {
        auto& names = catalogue[category];
        if (!sounds.is_array()) continue;
        for (const auto& s : sounds)
            if (s.is_string()) names.push_back(s.get<std::string>());
    }
    return catalogue;
}

std::string LastComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Audio::Awake() {
    auto sources = gameObject().GetComponents<Engine::AudioSource>();
    if (sources.empty()) {
        _backgroundSource = &gameObject().AddComponent<Engine::AudioSource>();
        _interfaceSource = &gameObject().AddComponent<Engine::AudioSource>();
    } else {
        _backgroundSource = sources[0];
        _interfaceSource = sources.size() > 1 ? sources[1] : &gameObject().AddComponent<Engine::AudioSource>();
    }
    if (gameObject().GetComponent<Engine::AudioListener>() == nullptr) gameObject().AddComponent<Engine::AudioListener>();
    volumeFade = MathLib::AnimatedFloat{};
    TimeLogger::Instance().Start("Audio.Prepare", 1);
    Prepare();
    TimeLogger::Instance().Stop("Audio.Prepare");
}

void Audio::Prepare() {
    // The two public category methods do nothing until this is set; PlayClick skips that check and
    // so reaches the catalogue test in PlayOneOfCategory.
    _hasAudio = true;
    Reload();
    if (MusicAllowed()) SetVolume(_maxVolume);
}

void Audio::Reload() {
    std::optional<std::string> text;
    if (_getExternalCatalog) {
        std::string external = _getExternalCatalog();
        if (!external.empty()) {
            text = std::move(external);
            _useExternalAudio = true;
        }
    }
    if (!text)
        if (auto asset = Engine::Resources::Load<Engine::TextAsset>(CataloguePath)) text = asset->text();
    // The optional holds a value from here on, even when the parse found no category, so the
    // missing-catalogue message is logged only before the first Reload.
    soundsByCategory = ParseCatalogue(text.value_or(""));
    // Old indices refer to the old lists. An index of 5 kept for a new list of 3 would limit the
    // next draw to 0 and 1 and leave out 2.
    lastIndices.clear();
}

float Audio::Volume() const { return _backgroundSource ? _backgroundSource->volume : 0; }

void Audio::SetVolume(float value) {
    if (_backgroundSource) _backgroundSource->volume = std::clamp(value, 0.0f, _maxVolume);
}

void Audio::SetMaxVolume(float value) { _maxVolume = std::clamp(value, 0.0f, 1.0f); }

float Audio::InterfaceVolume() const { return _interfaceSource ? _interfaceSource->volume : 0; }

void Audio::SetInterfaceVolume(float value) {
    if (_interfaceSource) _interfaceSource->volume = value;
}

void Audio::PlayOneOfCategory(const std::string& category) {
    if (_hasAudio) PlayOneOfCategory(category, true);
}

void Audio::PlayOneMusicOfCategory(const std::string& category) {
    if (_hasAudio) PlayOneOfCategory(category, false);
}

void Audio::PlayClick() { PlayOneOfCategory("Buttons", true); }

void Audio::PlaySound(const std::string& path, bool oneShot) { PlaySoundInstance(path, oneShot); }

void Audio::StopMusic() {
    if (_backgroundSource) _backgroundSource->Stop();
}

void Audio::StopSound() {
    if (_interfaceSource) _interfaceSource->Stop();
}

void Audio::PlayNextMusic() {
    if (!musicIsLoading && playMusicAutomatically) PlayOneMusicOfCategory(_backgroundMusicName);
}

// Draws from one index fewer and shifts the results from last upward by one, which keeps the odds
// equal. With count 4 and last 2 the draw is 0, 1 or 2, and 2 becomes 3. The count has to be above
// 0.
int Audio::RandomIndexWithoutRepeat(int count, int last) {
    if (count <= 1 || last < 0) return Engine::Random::Range(0, count);
    const int a = Engine::Random::Range(0, count - 1);
    return a >= last ? a + 1 : a;
}

void Audio::PlayOneOfCategory(const std::string& category, bool oneShot) {
    if (!soundsByCategory) {
        Engine::Log::Info("Audio.PlayOneOfCategory: Cant play " + Engine::LogText::Excerpt(category) +
                          " audio, sounds json doesnt exist");
        return;
    }
    auto found = soundsByCategory->find(category);
    if (found == soundsByCategory->end() || found->second.empty()) return;
    const auto& names = found->second;
    const int count = static_cast<int>(names.size());
    auto last = lastIndices.find(category);
    int index = RandomIndexWithoutRepeat(count, last == lastIndices.end() ? -1 : last->second);
    // One more draw away from a sound the application skips; the second draw stands.
    if (_skipSound && _skipSound(category + "/" + names[static_cast<size_t>(index)]))
        index = RandomIndexWithoutRepeat(count, index);
    // The index is stored before playback is tried, so a pick counts as the last one even when
    // sounds are off. After a skip the second draw avoided the skipped sound, not the one picked
    // before it.
    lastIndices[category] = index;
    PlaySoundInstance(category + "/" + names[static_cast<size_t>(index)], oneShot);
}

std::shared_ptr<Engine::AudioClip> Audio::LoadClip(const std::string& path) {
    if (_useExternalAudio && _getExternalAssetBundle) {
        auto bundle = _getExternalAssetBundle();
        return bundle ? bundle->LoadAsset<Engine::AudioClip>(LastComponent(path)) : nullptr;
    }
    return Engine::Resources::Load<Engine::AudioClip>("Sounds/" + path);
}

void Audio::PlaySoundInstance(const std::string& path, bool oneShot) {
    if (oneShot) {
        // A missing callback counts as on. The test for volume 0 also protects the division below;
        // at volume 0.5 the scale is 0.15 / 0.5 = 0.3.
        if ((_isSoundsOn && !_isSoundsOn()) || _interfaceSource == nullptr || _interfaceSource->volume == 0) return;
        _expSound = LoadClip(path);
        if (!_expSound) return;
        // An absolute loudness of 0.15 whatever the interface volume, unless the application says.
        const float scale = _customVolume ? _customVolume() : VOLUME_SCALE / _interfaceSource->volume;
        _interfaceSource->PlayOneShot(_expSound, scale);
        return;
    }
    if (!MusicAllowed() || _backgroundSource == nullptr) return;
    StartTask(LoadMusic(path));
}

// The path is taken by value because the coroutine outlives the call, and PlaySoundInstance holds
// only a reference to its caller's string.
Engine::Routine Audio::LoadMusic(std::string path) {
    musicIsLoading = true;
    TimeLogger::Instance().StartOnce("LoadMusic " + path);
    std::shared_ptr<Engine::AssetRequest> request;
    if (_useExternalAudio && _getExternalAssetBundle) {
        if (auto bundle = _getExternalAssetBundle())
            request = bundle->LoadAssetAsync(LastComponent(path), Engine::AssetType::AudioClip);
    } else {
        request = Engine::Resources::LoadAsync("Sounds/" + path, Engine::AssetType::AudioClip, 1);
    }
    if (request) {
        while (!request->isDone()) co_yield Engine::NextFrame{};
        if (auto clip = std::dynamic_pointer_cast<Engine::AudioClip>(request->asset())) {
            _backgroundSource->clip = std::move(clip);
            _backgroundSource->Play();
            // Makes the gap after this track count from 0, whatever time built up during the load.
            playerStoppedTime = 0;
        }
    }
    TimeLogger::Instance().Stop("LoadMusic " + path);
    // Reached after a failed load too; a flag left set would make PlayNextMusic refuse every later
    // track.
    musicIsLoading = false;
}

void Audio::Update() {
    const float dt = Engine::Time::deltaTime();
    const bool allowed = MusicAllowed();
    if (allowed && !_backgroundSource->isPlaying()) {
        // The first part is true on the frame that crosses the delay, the second on later frames
        // if that one could not start the music, as when the listener was paused.
        const bool due = (playerStoppedTime < RestartDelay && playerStoppedTime + dt >= RestartDelay) ||
                         playerStoppedTime > RestartDelay;
        if (due && HasSounds(_backgroundMusicName) && !Engine::AudioListener::pause) {
            playerStoppedTime = 0;
            StartPlaying();
        } else {
            playerStoppedTime += dt;
        }
    }
    // Without the check for a running fade, each frame would start the fade over and it would
    // never finish.
    if (!allowed && _backgroundSource->isPlaying() && !volumeFade.processing) StopPlaying();
    if (volumeFade.processing) {
        const float v = volumeFade.Update(dt);
        // The finish reported in this step has set the volume itself (the fade out's end puts it
        // back at the maximum): the fade's last value is not written over it.
        if (volumeFade.processing) SetVolume(v);
    }
    // Music switched on again waits the full delay.
    if (!allowed) playerStoppedTime = 0;
}

bool Audio::HasSounds(const std::string& category) const {
    if (!soundsByCategory) return false;
    auto found = soundsByCategory->find(category);
    return found != soundsByCategory->end() && !found->second.empty();
}

void Audio::StartPlaying() {
    // Cleared before the stop so that a fade-out cut short here cannot reach TurnSoundOff.
    volumeFade.OnFinish = nullptr;
    volumeFade.StopAnimation();
    SetVolume(_maxVolume);
    PlayNextMusic();
}

void Audio::StopPlaying() {
    volumeFade.StartAnimation(0.01f, Volume(), MathLib::Curve::NonLinear, 1);
    volumeFade.OnFinish = [this] { TurnSoundOff(); };
}

void Audio::TurnSoundOff() {
    volumeFade.OnFinish = nullptr;
    // The fade left the volume near 0.01, and PlayOneMusicOfCategory sets none itself, so the next
    // track would start almost silent.
    SetVolume(_maxVolume);
    _backgroundSource->Stop();
}

void Audio::FadeIn() {
    volumeFade.OnFinish = nullptr;
    volumeFade.StartAnimation(_maxVolume, 0, MathLib::Curve::NonLinear, 1);
    Engine::AudioListener::pause = false;
}

Engine::Routine Audio::FadeInLater() {
    co_yield Engine::WaitForSeconds{2};
    _fadeInTask = 0;
    FadeIn();
}

void Audio::OnApplicationPause(bool paused) {
    if (paused) {
        // Leaving again within the 2 s wait cancels it; otherwise FadeIn could release the
        // listener while the application is in the background.
        if (_fadeInTask != 0) StopTask(_fadeInTask);
        _fadeInTask = 0;
        Engine::AudioListener::pause = true;
        // A fade running into the pause would write the volume back: it ends here, unreported.
        volumeFade.OnFinish = nullptr;
        volumeFade.StopAnimation();
        SetVolume(0);
        return;
    }
    // A volume of 0 is what the pause left; if something raised it meanwhile, the listener is
    // released at once without a fade.
    if (Volume() == 0) _fadeInTask = StartTask(FadeInLater());
    else Engine::AudioListener::pause = false;
}

}  // namespace Tarq
