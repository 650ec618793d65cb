#pragma once
// The application's one sound service (served as IAudio): interface sounds and background music
// picked at random from the sound catalogue, never the same sound of a category twice in a row.
//
// The catalogue is the packaged text "Sounds/sounds" (or the external catalogue callback's text):
// a JSON object of category -> array of sound names; a sound's path is category + "/" + name and
// its clip the packaged "Sounds/" + path (or the external bundle's asset named like the path's
// last part). Interface sounds play as one-shots on the interface source at an absolute loudness
// of 0.15 whatever the interface volume; music plays on the background source, and when a track
// ends the next random track of BackgroundMusicName starts 0.2 s later. Music switched off fades
// out over 1 s and stops; in the background everything is held and silent, and 2 s after the
// return the music fades back in over 1 s. All timing follows the frame clock. Main thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "math/AnimatedEntity.h"
#include "render/stars/IAudio.h"

namespace Tarq {

class Audio : public Engine::Component, public Sky::Stars::IAudio {
public:
    static constexpr float VOLUME_SCALE = 0.15f;
    static constexpr const char* CataloguePath = "Sounds/sounds";
    // The music restarts once it has not played for this long.
    static constexpr float RestartDelay = 0.2f;

    bool playMusicAutomatically = true;

    BoolCallback IsSoundsOn() const override { return _isSoundsOn; }
    void SetIsSoundsOn(BoolCallback f) override { _isSoundsOn = std::move(f); }
    BoolCallback IsMusicOn() const override { return _isMusicOn; }
    void SetIsMusicOn(BoolCallback f) override { _isMusicOn = std::move(f); }
    FloatCallback CustomVolume() const override { return _customVolume; }
    void SetCustomVolume(FloatCallback f) override { _customVolume = std::move(f); }
    StringCallback GetExternalCatalog() const override { return _getExternalCatalog; }
    void SetGetExternalCatalog(StringCallback f) override { _getExternalCatalog = std::move(f); }
    BundleCallback GetExternalAssetBundle() const override { return _getExternalAssetBundle; }
    void SetGetExternalAssetBundle(BundleCallback f) override { _getExternalAssetBundle = std::move(f); }
    SkipCallback SkipSound() const override { return _skipSound; }
    void SetSkipSound(SkipCallback f) override { _skipSound = std::move(f); }

    float Volume() const override;
    // Clamped into [0, MaxVolume].
    void SetVolume(float value) override;
    float MaxVolume() const { return _maxVolume; }
    // Clamped into [0, 1].
    void SetMaxVolume(float value);
    float InterfaceVolume() const override;
    void SetInterfaceVolume(float value) override;
    std::string BackgroundMusicName() const override { return _backgroundMusicName; }
    void SetBackgroundMusicName(const std::string& name) override { _backgroundMusicName = name; }

    void SetExternalAudio() override { Reload(); }
    void PlayOneOfCategory(const std::string& category) override;
    void PlayOneMusicOfCategory(const std::string& category) override;
    void PlayClick() override;
    void StopMusic() override;
    void StopSound() override;
    // Plays that exact path ("Buttons/Click"): as an interface sound when oneShot, else as music.
    void PlaySound(const std::string& path, bool oneShot);
    void PlayNextMusic();

    // An index in [0, count) other than `last` (-1: none) when count > 1, each equally likely.
    static int RandomIndexWithoutRepeat(int count, int last);

    // What the service holds, for its callers' tests.
    bool HasCatalogue() const { return soundsByCategory.has_value(); }
    const std::map<std::string, std::vector<std::string>>* Catalogue() const {
        return soundsByCategory ? &*soundsByCategory : nullptr;
    }
    bool UsesExternalAudio() const { return _useExternalAudio; }
    bool MusicIsLoading() const { return musicIsLoading; }
    bool IsFading() const { return volumeFade.processing; }
    Engine::AudioSource* BackgroundSource() const { return _backgroundSource; }
    Engine::AudioSource* InterfaceSource() const { return _interfaceSource; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool MusicAllowed() const { return !_isMusicOn || _isMusicOn(); }
    bool HasSounds(const std::string& category) const;
    void Prepare();
    void Reload();
    void PlayOneOfCategory(const std::string& category, bool oneShot);
    void PlaySoundInstance(const std::string& path, bool oneShot);
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path);
    Engine::Routine LoadMusic(std::string path);
    Engine::Routine FadeInLater();
    void StartPlaying();
    void StopPlaying();
    void TurnSoundOff();
    void FadeIn();

    std::optional<std::map<std::string, std::vector<std::string>>> soundsByCategory;
    std::map<std::string, int> lastIndices;
    Engine::AudioSource* _backgroundSource = nullptr;
    Engine::AudioSource* _interfaceSource = nullptr;
    MathLib::AnimatedFloat volumeFade;
    bool _hasAudio = false;
    BoolCallback _isSoundsOn, _isMusicOn;
    FloatCallback _customVolume;
    SkipCallback _skipSound;
    StringCallback _getExternalCatalog;
    BundleCallback _getExternalAssetBundle;
    float playerStoppedTime = 0;
    float _maxVolume = 1;
    std::string _backgroundMusicName = "Background";
    bool _useExternalAudio = false;
    bool musicIsLoading = false;
    std::shared_ptr<Engine::AudioClip> _expSound;
    uint64_t _fadeInTask = 0;
};

}  // namespace Tarq
