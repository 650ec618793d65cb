/*
 * Draws registered cameras into off-screen textures, applies bloom with tone mapping or only an
 * interface blur, and puts the result on the screen. UpdateVisualEffectSupport picks the state
 * (HDR, blur or none) and switches the cameras between engine drawing and manager drawing;
 * OnPreCull then renders a frame in that state. The finished picture is published as a global
 * shader texture, blurred when it has readers. The two depth-sorted camera lists and the textures
 * rtHDR, rtLDR and rt last from frame to frame, and Renew replaces a texture when the screen size
 * changes.
 */
#include "app/views/CamerasEffectsManager.h"

#include <algorithm>

#include "app/core/FeatureAvailability.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "framework/BlurManager.h"

extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {

using Engine::RenderTexture;

// ---- The effects --------------------------------------------------------------------------------

namespace {
// The interface blur's passes, horizontal then vertical, `iterations` times between a and b,
// spreading wider each time; the result is back in a.
void BlurPasses(Engine::Material& blur, RenderTexture& a, RenderTexture& b, int iterations) {
    for (int i = 0; i < iterations; ++i) {
        // With three iterations the first component takes 1, 2 and 3, and six blits run; with zero
        // the loop is skipped and a keeps its picture.
        blur.SetVector("_Parameter", Engine::Vector4(1.0f + static_cast<float>(i), 0, 0, 0));
        Engine::Graphics::Blit(a, &b, blur, 1);
        Engine::Graphics::Blit(b, &a, blur, 2);
    }
}
}  // namespace

void CameraImageEffect::Load(const char* shader) {
    // Registration has to come before Find, which looks the shader up by name. If the name is not
    // found, _material stays null and the effect's methods return without drawing.
    Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
    if (Engine::Shader::Find(shader) != nullptr) _material = std::make_unique<Engine::Material>(shader);
    // Driven by the manager only: the engine must not run it on its camera's own picture.
    SetEnabled(false);
}

void BloomEffect::Awake() { Load("Zandrel/Bloom"); }

// Returns a temporary texture that the caller must release, or null without a material.
RenderTexture* BloomEffect::Spread(RenderTexture& source) {
    if (!_material) return nullptr;
    // A 1920 x 1080 source gives 480 x 270; a source under 4 pixels wide would give 0, hence the
    // floor of 1.
    const int w = std::max(1, source.width() / 4), h = std::max(1, source.height() / 4);
    RenderTexture* bright = RenderTexture::GetTemporary(w, h, 0, source.format());
    RenderTexture* blurred = RenderTexture::GetTemporary(w, h, 0, source.format());
    _material->SetFloat("_Threshold", threshold);
    _material->SetFloat("_Intensity", intensity);
    Engine::Graphics::Blit(source, bright, *_material, 0);
    // Spread at quarter size with the interface blur's passes.
    if (!_blur && BlurManager::BlurShader() != nullptr) _blur = std::make_unique<Engine::Material>(BlurManager::BlurShader());
    // Without the blur shader the bright parts are returned unspread. BlurPasses leaves its result
    // in bright, so blurred can be released straight after.
    if (_blur) BlurPasses(*_blur, *bright, *blurred, 3);
    RenderTexture::ReleaseTemporary(blurred);
    return bright;
}

void BloomEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!_material || source == nullptr) return;
    RenderTexture* bloom = Spread(*source);
    _material->SetTexture("_BloomTex", bloom);
    // A pass cannot read the texture it is writing, so when source and destination are the same
    // the picture is composed in a temporary and copied back.
    RenderTexture* out = destination == source ? RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format()) : destination;
    Engine::Graphics::Blit(*source, out, *_material, 1);
    if (out != destination) {
        Engine::Graphics::Blit(*out, destination);
        RenderTexture::ReleaseTemporary(out);
    }
    // Unbound before the release, so that the material does not go on pointing at a texture that
    // is back in the pool.
    _material->SetTexture("_BloomTex", nullptr);
    RenderTexture::ReleaseTemporary(bloom);
}

void TonemappingEffect::Awake() { Load("Zandrel/Tonemapping"); }

void TonemappingEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (_material && source != nullptr) Engine::Graphics::Blit(*source, destination, *_material, 0);
}

// Does tone mapping and adding the bloom in pass 1; a null bloom falls back to pass 0, tone
// mapping alone. The bloom texture still belongs to the caller afterwards. Its intensity is a
// parameter because this material is separate from the one BloomEffect sets.
void TonemappingEffect::RenderWithBloom(RenderTexture& source, RenderTexture* destination, RenderTexture* bloom,
                                        float intensity) {
    if (!_material) return;
    if (bloom == nullptr) {
        OnRenderImage(&source, destination);
        return;
    }
    _material->SetTexture("_BloomTex", bloom);
    _material->SetFloat("_Intensity", intensity);
    Engine::Graphics::Blit(source, destination, *_material, 1);
    _material->SetTexture("_BloomTex", nullptr);
}

void BlurEffect::Awake() {
    Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
    if (BlurManager::BlurShader() != nullptr) _material = std::make_unique<Engine::Material>(BlurManager::BlurShader());
    SetEnabled(false);
}

// Source and destination may be the same texture, as in ShowAndPublish: the source is copied into
// a before the destination is written. A null destination, which elsewhere means the screen, is
// refused here.
void BlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!_material || source == nullptr || destination == nullptr) return;
    // A downsample of 0 or less counts as 1. With 2, a 1920 x 1080 picture is blurred at 960 x 540
    // and stretched back by the last blit.
    const int d = std::max(1, downsample);
    const int w = std::max(1, source->width() / d), h = std::max(1, source->height() / d);
    RenderTexture* a = RenderTexture::GetTemporary(w, h, 0, source->format());
    RenderTexture* b = RenderTexture::GetTemporary(w, h, 0, source->format());
    Engine::Graphics::Blit(*source, a);
    BlurPasses(*_material, *a, *b, iterations);
    Engine::Graphics::Blit(*a, destination);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
}

// ---- The manager --------------------------------------------------------------------------------

bool CamerasEffectsManager::ARGBHalfSupported() {
    if (_forcedHalf) return *_forcedHalf;
    return FeatureAvailability::ARGBHalfSupported();
}

void CamerasEffectsManager::Awake() {
    instance = this;
    bloomEffect = GetComponent<BloomEffect>();
    tonemappingEffect = GetComponent<TonemappingEffect>();
    blurEffect = GetComponent<BlurEffect>();
    CheckVisualEffectSupport();
}

void CamerasEffectsManager::OnDestroy() {
    // The cameras let go of their target textures here, before the two calls below release those
    // textures.
    if (isVisualEffectsActiveHDR || isVisualEffectsActiveBlur) DisableAllEffects();
    DisableHDREffects();
    DisableBlurEffects();
    SetPublished(false);
    if (_screenSamplesBefore) Engine::RenderPipeline::SetScreenAntiAliasing(*_screenSamplesBefore);
    // Another manager may have taken the place in its own Awake; its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void CamerasEffectsManager::CheckVisualEffectSupport() {
    // The two flags are set together: bloom and tone mapping count as usable only as a pair, and a
    // missing component makes both false.
    canUseBloomEffect = canUseTonemappingEffect = bloomEffect && tonemappingEffect && bloomEffect->IsUsable() &&
                                                  tonemappingEffect->IsUsable();
    canUseBlurEffect = blurEffect && blurEffect->IsUsable();
}

namespace {
using Cameras = std::vector<Engine::Ref<Engine::Camera>>;
// Empty references go first, since the comparison dereferences both sides. The sort is stable, so
// cameras of equal depth keep their order in the list.
void SortByDepth(Cameras& cameras) {
    std::erase_if(cameras, [](const auto& c) { return !c; });
    std::stable_sort(cameras.begin(), cameras.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
}
// Draws in list order, so a camera of greater depth draws over the earlier ones; a null target is
// the screen. The target stays set on the camera until the next call or DisableAllEffects.
void RenderInto(const Cameras& cameras, RenderTexture* target) {
    for (const auto& c : cameras) {
        c->targetTexture = target;
        c->Render();
    }
}
// The finished picture to the screen, then published (when there is a blur), blurred in place
// only when something reads it: the blur is most of an effect frame on a software rasterizer.
void ShowAndPublish(RenderTexture& picture, BlurEffect* blur) {
    // The screen gets its copy first because the blur below overwrites the picture in place; in
    // the other order the screen would be blurred too.
    Engine::Graphics::Blit(picture, nullptr);
    if (blur == nullptr) return;
    if (CamerasEffectsManager::BlurReaders() > 0) blur->OnRenderImage(&picture, &picture);
    Engine::Shader::SetGlobalTexture(CamerasEffectsManager::BluredTextureName, &picture);
}
// The sky's picture went straight to the screen: what is published is the screen itself, which
// nothing samples, since a reader would have had the picture drawn aside and blurred.
void PublishTheScreen(BlurEffect* blur) {
    if (blur != nullptr) Engine::Shader::SetGlobalTexture(CamerasEffectsManager::BluredTextureName, &Engine::RenderPipeline::screen());
}
}  // namespace

void CamerasEffectsManager::AddMainCamera(Engine::Camera* camera) {
    camera->SetEnabled(false);
    mainCameras.push_back(camera);
    SortByDepth(mainCameras);
}

void CamerasEffectsManager::RemoveMainCamera(Engine::Camera* camera) {
    camera->SetEnabled(true);
    std::erase(mainCameras, Engine::Ref<Engine::Camera>(camera));
}

void CamerasEffectsManager::AddPreBlurCamera(Engine::Camera* camera) {
    preBlurCameras.push_back(camera);
    SortByDepth(preBlurCameras);
}

void CamerasEffectsManager::RemovePreBlurCamera(Engine::Camera* camera) {
    std::erase(preBlurCameras, Engine::Ref<Engine::Camera>(camera));
}

// Runs again before each use of the lists, because a camera may have been destroyed or had its
// depth changed since it was added.
void CamerasEffectsManager::Prune() {
    SortByDepth(mainCameras);
    SortByDepth(preBlurCameras);
}

void CamerasEffectsManager::SetPublished(bool published) {
    if (published == _published) return;
    _published = published;
    // The texture is withdrawn before the event, so listeners do not find the old picture. On
    // turning true nothing is bound yet; the next rendered frame does that.
    if (!published) Engine::Shader::SetGlobalTexture(BluredTextureName, nullptr);
    IsBlurEnabledChanged.Raise(published);
}

void CamerasEffectsManager::UpdateVisualEffectSupport() {
    const bool hdr = FeatureAvailability::SupportHDRVisualEffects() && ARGBHalfSupported() && canUseBloomEffect &&
                     canUseTonemappingEffect;
    // HDR takes precedence, so the two states are never on together.
    const bool blur = !hdr && FeatureAvailability::SupportInterfaceBlur() >= 1 && canUseBlurEffect;
    if (!hdr && isVisualEffectsActiveHDR) DisableHDREffects();
    if (!blur && isVisualEffectsActiveBlur) DisableBlurEffects();
    // The flags still hold the previous state here. Going from HDR to blur gives true and true:
    // the cameras stay with the manager and only the textures are dropped.
    const bool was = isVisualEffectsActiveHDR || isVisualEffectsActiveBlur, now = hdr || blur;
    if (was != now) {
        if (now)
            EnableEffects();
        else
            DisableAllEffects();
    }
    isVisualEffectsActiveHDR = hdr;
    isVisualEffectsActiveBlur = blur;
    // Both effect states publish the blurred copy when the blur is usable: the event follows the
    // publishing itself, not the blur-only state.
    SetPublished(IsBlurPublished());
    FollowScreenAntiAliasing();
}

void CamerasEffectsManager::FollowScreenAntiAliasing() {
    const int samples = FeatureAvailability::ScreenAntiAliasing();
    const int now = Engine::RenderPipeline::screenAntiAliasing();
    if (samples == now) return;
    // Kept only at the first change: going from 4 samples to 2 and then to 1 still leaves 4 for
    // OnDestroy to restore.
    if (!_screenSamplesBefore) _screenSamplesBefore = now;
    Engine::RenderPipeline::SetScreenAntiAliasing(samples);
}

void CamerasEffectsManager::EnableEffects() {
    Prune();
    for (auto* list : {&mainCameras, &preBlurCameras})
        for (const auto& c : *list) c->SetEnabled(false);
    Engine::Shader::EnableKeyword("BLUR_ON");
}

void CamerasEffectsManager::DisableAllEffects() {
    Prune();
    for (auto* list : {&mainCameras, &preBlurCameras})
        for (const auto& c : *list) {
            c->SetEnabled(true);
            // Without this a camera handed back to the engine would go on drawing into an
            // off-screen texture instead of the screen.
            c->targetTexture = nullptr;
        }
    Engine::Shader::DisableKeyword("BLUR_ON");
}

void CamerasEffectsManager::DisableHDREffects() {
    // rtLDR is obtained only after rtHDR, so testing rtHDR covers both; rtLDR may still be null if
    // every frame went directly to the screen.
    if (rtHDR != nullptr) {
        RenderTexture::ReleaseTemporary(rtHDR);
        if (rtLDR) RenderTexture::ReleaseTemporary(rtLDR);
        rtHDR = rtLDR = nullptr;
    }
}

void CamerasEffectsManager::DisableBlurEffects() {
    if (rt != nullptr) RenderTexture::ReleaseTemporary(rt);
    rt = nullptr;
}

// The caller must store the result, as the texture passed in may have been released. Only a change
// of size replaces it; depth and format count just when a new one is obtained. The old contents
// are discarded, so each frame must be drawn afresh.
RenderTexture* CamerasEffectsManager::Renew(RenderTexture* texture, int depth, Engine::RenderTextureFormat format) {
    const int W = std::max(1, Engine::Screen::width()), H = std::max(1, Engine::Screen::height());
    if (texture != nullptr && (texture->width() != W || texture->height() != H)) {
        RenderTexture::ReleaseTemporary(texture);
        texture = nullptr;
    }
    if (texture == nullptr) texture = RenderTexture::GetTemporary(W, H, depth, format);
    texture->DiscardContents();
    return texture;
}

void CamerasEffectsManager::OnPreCull() {
    if (isVisualEffectsActiveHDR)
        RenderCameras();
    else if (isVisualEffectsActiveBlur)
        RenderCamerasOnlyBlur();
}

bool CamerasEffectsManager::StraightToTheScreen() const { return preBlurCameras.empty() && BlurReaders() == 0; }

void CamerasEffectsManager::RenderCameras() {
    rtHDR = Renew(rtHDR, 24, ARGBHalfSupported() ? Engine::RenderTextureFormat::ARGBHalf : Engine::RenderTextureFormat::Default);
    // Comes before the StraightToTheScreen test, so that destroyed pre-blur cameras do not force
    // the longer path.
    Prune();
    // The tone-mapped picture goes to the screen itself unless something draws over it or reads
    // it before: each full-screen pass costs a software rasterizer milliseconds.
    const bool direct = StraightToTheScreen();
    // Made with no depth buffer: the pre-blur cameras drawn into it below are layered by their
    // order alone.
    if (!direct) rtLDR = Renew(rtLDR, 0, Engine::RenderTextureFormat::Default);
    RenderTexture* picture = direct ? nullptr : rtLDR;
    RenderInto(mainCameras, rtHDR);
    if (canUseBloomEffect && canUseTonemappingEffect) {
        // The bloom is added as the picture is tone-mapped, in one pass.
        RenderTexture* bloom = bloomEffect->Spread(*rtHDR);
        tonemappingEffect->RenderWithBloom(*rtHDR, picture, bloom, bloomEffect->intensity);
        if (bloom != nullptr) RenderTexture::ReleaseTemporary(bloom);
    } else {
        // Without the pair of effects the HDR picture is copied as it is, with no tone mapping.
        Engine::Graphics::Blit(*rtHDR, picture);
    }
    if (direct) {
        PublishTheScreen(canUseBlurEffect ? blurEffect : nullptr);
        return;
    }
    RenderInto(preBlurCameras, rtLDR);
    ShowAndPublish(*rtLDR, canUseBlurEffect ? blurEffect : nullptr);
}

void CamerasEffectsManager::RenderCamerasOnlyBlur() {
    // The support level doubles as the divisor of the blur's size: level 2 blurs at half the width
    // and height.
    if (blurEffect) blurEffect->downsample = FeatureAvailability::SupportInterfaceBlur();
    Prune();
    if (StraightToTheScreen()) {
        // Nothing to blur or to draw over the sky aside: the cameras draw on the screen, as
        // without effects.
        RenderInto(mainCameras, nullptr);
        PublishTheScreen(canUseBlurEffect ? blurEffect : nullptr);
        return;
    }
    rt = Renew(rt, 24, Engine::RenderTextureFormat::Default);
    RenderInto(mainCameras, rt);
    // Drawn into the same texture before it is published, so what these cameras add shows on the
    // screen and in the blurred copy alike.
    RenderInto(preBlurCameras, rt);
    ShowAndPublish(*rt, canUseBlurEffect ? blurEffect : nullptr);
}

}  // namespace Tarq::Zandrel
