#pragma once
// The sound service: one sound of a category, the interface's click, the background music and the
// switches the application installs. The application's sound catalogue implements it and
// registers it in the service registry; without one every caller stays silent.
//
// Only the two plays are required of an implementation; the other members do nothing (and the
// reads answer none or 0) unless overridden, so a small stand-in needs only those two.
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
}

namespace Tarq::Sky::Stars {

class IAudio {
public:
    using BoolCallback = std::function<bool()>;
    using FloatCallback = std::function<float()>;
    using StringCallback = std::function<std::string()>;
    using BundleCallback = std::function<std::shared_ptr<Engine::AssetBundle>()>;
    // Answers true for a sound path ("Buttons/Click") that must not play now.
    using SkipCallback = std::function<bool(const std::string& soundPath)>;

    virtual ~IAudio() = default;

    virtual BoolCallback IsSoundsOn() const { return {}; }
    virtual void SetIsSoundsOn(BoolCallback) {}
    virtual BoolCallback IsMusicOn() const { return {}; }
    virtual void SetIsMusicOn(BoolCallback) {}
    virtual FloatCallback CustomVolume() const { return {}; }
    virtual void SetCustomVolume(FloatCallback) {}
    virtual StringCallback GetExternalCatalog() const { return {}; }
    virtual void SetGetExternalCatalog(StringCallback) {}
    virtual BundleCallback GetExternalAssetBundle() const { return {}; }
    virtual void SetGetExternalAssetBundle(BundleCallback) {}
    virtual SkipCallback SkipSound() const { return {}; }
    virtual void SetSkipSound(SkipCallback) {}
    // The music's volume, within [0, the maximum].
    virtual float Volume() const { return 0; }
    virtual void SetVolume(float) {}
    // The interface sounds' volume.
    virtual float InterfaceVolume() const { return 0; }
    virtual void SetInterfaceVolume(float) {}
    // The music category ("Background").
    virtual std::string BackgroundMusicName() const { return {}; }
    virtual void SetBackgroundMusicName(const std::string&) {}
    // Reads the catalogue again, after the external callbacks are installed.
    virtual void SetExternalAudio() {}
    virtual void PlayOneOfCategory(const std::string& category) = 0;
    virtual void PlayOneMusicOfCategory(const std::string&) {}
    // One sound of "Buttons".
    virtual void PlayClick() = 0;
    virtual void StopMusic() {}
    virtual void StopSound() {}
};

}  // namespace Tarq::Sky::Stars
