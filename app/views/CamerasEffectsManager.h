#pragma once
// The sky cameras' image effects. When the device can afford it the manager draws the sky
// cameras itself, into screen-sized targets: with half-float targets and a quality above 5 it
// blooms and tone-maps the picture (high dynamic range), copies it to the screen and publishes a
// blurred copy as the global texture "_BluredTargetTexture" for frosted panels; at quality 4–5
// it only blurs (blur only); below it the cameras draw themselves (no effects). The state is
// chosen each frame; leaving every effect state gives the cameras back to the engine. The screen's
// samples a pixel follow the quality too (FeatureAvailability::ScreenAntiAliasing).
// `IsBlurEnabledChanged` says whether the blurred texture is published: raised exactly when
// publishing starts (true) or stops (false); when it stops the global texture is cleared.
// The blur pass itself runs only while something samples the copy: a frosted panel counts itself
// in (AddBlurReader) before the frame draws; with no reader the published target is the sharp
// picture and the screen is the same, since it is copied to the screen before the blur. With no
// reader and no camera drawing over the sky before the copy, the sky's picture is not drawn aside
// at all: it goes to the screen (tone-mapped there, or drawn there by the cameras in blur only),
// and the published target is the screen itself.
//
// The bloom, tone-mapping and blur steps are image effects of ours (components on the manager's
// object, driven by it, never by the engine: they stay disabled). Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Tarq::Zandrel {

// An image effect of ours: usable when its shader is registered.
class CameraImageEffect : public Engine::Component, public Engine::ImageEffect {
public:
    bool IsUsable() const { return _material != nullptr; }

protected:
    void Load(const char* shader);
    std::unique_ptr<Engine::Material> _material;
};

// Keeps the excess over a threshold, blurs it at quarter size and adds it back.
class BloomEffect : public CameraImageEffect {
public:
    float threshold = 0.9f;
    float intensity = 0.8f;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    // The excess over the threshold, blurred at quarter size: a temporary target the caller
    // releases (null when the effect is unusable). Adding it times `intensity` is the bloom.
    Engine::RenderTexture* Spread(Engine::RenderTexture& source);

protected:
    void Awake() override;

private:
    std::unique_ptr<Engine::Material> _blur;
};

class TonemappingEffect : public CameraImageEffect {
public:
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    // The source plus `bloom` (BloomEffect::Spread) times `intensity`, tone-mapped, in one pass
    // (null destination: the screen).
    void RenderWithBloom(Engine::RenderTexture& source, Engine::RenderTexture* destination, Engine::RenderTexture* bloom,
                         float intensity);

protected:
    void Awake() override;
};

// A Gaussian blur at 1 / downsample size, in a few iterations (the interface blur's shader).
class BlurEffect : public CameraImageEffect {
public:
    int downsample = 2;
    int iterations = 2;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

protected:
    void Awake() override;
};

class CamerasEffectsManager : public Engine::Component, public Engine::CameraEvents {
public:
    static constexpr const char* BluredTextureName = "_BluredTargetTexture";
    static inline CamerasEffectsManager* instance = nullptr;
    static CamerasEffectsManager* Instance() { return instance; }

    // Weak: a camera destroyed before the manager drops out of its list.
    std::vector<Engine::Ref<Engine::Camera>> mainCameras;
    std::vector<Engine::Ref<Engine::Camera>> preBlurCameras;
    Engine::RenderTexture* rtHDR = nullptr;
    Engine::RenderTexture* rtLDR = nullptr;
    Engine::RenderTexture* rt = nullptr;
    BloomEffect* bloomEffect = nullptr;
    TonemappingEffect* tonemappingEffect = nullptr;
    BlurEffect* blurEffect = nullptr;
    bool isVisualEffectsActiveHDR = false;
    bool isVisualEffectsActiveBlur = false;
    bool canUseBloomEffect = false;
    bool canUseTonemappingEffect = false;
    bool canUseBlurEffect = false;
    Engine::Signal<bool> IsBlurEnabledChanged;

    // Whether half-float colour targets can be drawn into, asked once; tests may force it.
    static bool ARGBHalfSupported();
    static bool HDRSupported() { return ARGBHalfSupported(); }
    static void SetARGBHalfSupportedForTesting(std::optional<bool> value) { _forcedHalf = value; }

    // Whatever samples "_BluredTargetTexture" while it is drawn; from the next camera render on,
    // the copy is blurred until the last reader leaves.
    static void AddBlurReader() { ++_blurReaders; }
    static void RemoveBlurReader() { _blurReaders = _blurReaders > 0 ? _blurReaders - 1 : 0; }
    static int BlurReaders() { return _blurReaders; }

    void AddMainCamera(Engine::Camera* camera);
    void RemoveMainCamera(Engine::Camera* camera);
    void AddPreBlurCamera(Engine::Camera* camera);
    void RemovePreBlurCamera(Engine::Camera* camera);
    void CheckVisualEffectSupport();
    // The state choice of a frame.
    void UpdateVisualEffectSupport();
    // Whether "_BluredTargetTexture" is published now.
    bool IsBlurPublished() const { return (isVisualEffectsActiveHDR || isVisualEffectsActiveBlur) && canUseBlurEffect; }

    void OnPreCull() override;

protected:
    void Awake() override;
    void Update() override { UpdateVisualEffectSupport(); }
    void OnDestroy() override;

private:
    void EnableEffects();
    void DisableAllEffects();
    void DisableHDREffects();
    void DisableBlurEffects();
    void RenderCameras();
    void RenderCamerasOnlyBlur();
    // Whether the sky's picture may go to the screen at once: no camera draws over it aside and
    // nothing reads the blurred copy.
    bool StraightToTheScreen() const;
    void SetPublished(bool published);
    void Prune();
    Engine::RenderTexture* Renew(Engine::RenderTexture* texture, int depth, Engine::RenderTextureFormat format);
    void FollowScreenAntiAliasing();
    static inline std::optional<bool> _forcedHalf;
    static inline int _blurReaders = 0;
    bool _published = false;
    // The screen's samples before the manager took them from the quality, given back at its end.
    std::optional<int> _screenSamplesBefore;
};

}  // namespace Tarq::Zandrel
