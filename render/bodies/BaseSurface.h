#pragma once
// One visual layer of a body (globe, clouds, rings, atmosphere, model, marker): a scene component
// on its own scene object below its body host, made from a surface template. It keeps the matrix
// its host hands it ("mvp1", written into its renderer's own material instance), the shader
// keywords to switch on and off (applied to the shared material), the host's colour and opacity,
// the fade colour, and shows or hides itself through Launch. A surface that animates its
// appearance overrides Show and Hide and calls OnShowDone or OnHideDone when the animation ends;
// VisibilityChangeFinished (set by the action queue) hears the end of every show and hide.
//
// How a concrete surface plugs in: derive from BaseSurface (or BaseLoadingSurface/SolidSurface),
// register the component type for templates (RegisterSurfaceProperties in BodyComponents.h adds
// the common properties), and put a template under the surface's path (SurfaceLoader). Main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "math/AnimatedEntity.h"
#include "sky/BaseSurface.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Bodies {

class BaseBody;

class BaseSurface : public Engine::Component, public Sky::BaseSurface {
public:
    // The pixel-size scale of a model's shadow.
    static constexpr double MagicMissionDistance = 7;
    static constexpr const char* FadeColorKeyword = "COLOR_POST_EFFECT_ON";

    // Stores the host, then ConfigureLoader.
    virtual void Init(BaseBody* body);
    // Activates the scene object, then tells VisibilityChangeFinished.
    virtual void Show();
    // Deactivates the scene object, then tells VisibilityChangeFinished.
    virtual void Hide();
    // The keyword lists onto the shared material.
    virtual void UpdateMaterial();
    virtual void ConfigureLoader() {}
    virtual void LoadResources() {}
    virtual void UnloadResources() {}
    // Stores the matrix, then UpdateTransformation().
    virtual void UpdateTransformation(const Engine::Matrix4x4& matrix);
    // "mvp1" into the own material instance.
    virtual void UpdateTransformation();
    // Whether keywordsOn holds the fade-colour keyword.
    virtual bool EnabledFadeColor() const;
    virtual void SetEnabledFadeColor(bool enabled);
    // "_FadeColor" into the own material instance.
    virtual void UpdateFadeColor(Engine::Color color);
    virtual void OnEnableSurface() {}
    virtual void OnDisableSurface() {}
    virtual bool IsReady() const { return _isReady; }
    virtual void SetIsReady(bool ready) { _isReady = ready; }

    // Open: OnEnableSurface then Show; close: OnDisableSurface then Hide.
    void Launch(bool open);

    // The host's solar object (null without a host).
    SolarObject* solarObject() const;
    float opacity() const { return _opacity; }
    void SetOpacity(float value) { _opacity = value; }

    // The renderer's own material instance / its shared material; null without a renderer.
    Engine::Material* OwnMaterial() const;
    Engine::Material* SharedMaterial() const;

    // Set on the template.
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::vector<std::string> keywordsOn;
    std::vector<std::string> keywordsOff;
    BaseBody* baseBody = nullptr;
    Engine::Color mainColor{1, 1, 1, 1};
    std::function<void()> VisibilityChangeFinished;

protected:
    // The per-frame hook: UpdateTransformation().
    void Update() override { UpdateTransformation(); }
    void OnShowDone();
    void OnHideDone();
    // The fading show and hide of the layers that fade as a whole (corona, halo, prominences,
    // aurora): showing an inactive or fading surface activates it and runs `fade` from where it
    // stands to 1, hiding runs it to 0, over `seconds` on the non-linear curve, with OnShowDone or
    // OnHideDone at the end; a surface already shown (or hidden) and idle finishes at once.
    void FadeShow(MathLib::AnimatedFloat& fade, float seconds);
    void FadeHide(MathLib::AnimatedFloat& fade, float seconds);
    // The distance-compressing variant of a layer too small on screen: with the provider's fake
    // distances in use, "FAKE_DISTANCE" on and "_FakeDistance" = FakeDistanceSize / size below
    // FakeDistanceSize, otherwise off; the keyword lists then applied to `material`.
    static constexpr const char* FakeDistanceKeyword = "FAKE_DISTANCE";
    static constexpr float FakeDistanceSize = 0.015f;
    void SwitchFakeDistance(float verticalScreenSize, Engine::Material* material);
    // Appends to keywordsOn (once) and takes it out of keywordsOff.
    void EnableKeyword(const std::string& keyword);
    // Moves a keyword that is on to keywordsOff; one never switched on is left alone.
    void DisableKeyword(const std::string& keyword);

    float _opacity = 1;

private:
    void Finished();
    bool _isReady = false;
};

// A surface with an animated progress; nothing in this system derives from it.
class AnimatedSurface : public BaseSurface {
public:
    virtual float Progress() const { return _progress; }
    std::function<void()> animationEnded;

private:
    float _progress = 0;
};

}  // namespace Tarq::Sky::Bodies
