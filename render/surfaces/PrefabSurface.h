#pragma once
// The surfaces that show a body as a 3D model loaded by level of detail (a template instantiated
// below the surface by its PrefabResourceLoaderObject): every shader value is written into every
// material of every renderer of the loaded model (or below the surface's own transform), since a
// model is made of many renderers. PrefabSurface places and lights the model and darkens its
// unlit side by its apparent size; MissionSurface loads the model of a mission or a satellite
// (the row's model tag, else "Default": the packaged default spacecraft stands in for models that
// are not here) and shades it by where its parent body's surface faces the Sun; the four small-body
// surfaces take their model under the asteroid, comet or dwarf prefixes. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "render/bodies/SolidSurface.h"
#include "resources/loader/PrefabResourceLoaderObject.h"
#include "sky/catalogue/SatelliteObject.h"

namespace Tarq::Sky {

class MissionSolarObject;

class PrefabSurface : public Bodies::SolidSurface {
public:
    PrefabSurface() { _shadow = 0.2f; }

    void ConfigureLoader() override;
    void LoadResources() override;
    void UnloadResources() override;
    void LoadingComplete(int lod) override;
    void UpdateTransformation() override;
    using SolidSurface::UpdateTransformation;
    void UpdateMaterial() override;
    void UpdateShadowIntensity(BaseSolarObject& obj, const MathLib::Vector3D& observer) override;
    using SolidSurface::UpdateShadowIntensity;
    void UpdateColors(Engine::Color color) override;
    // "_LightDir" (the light direction in this surface's frame) into the loaded model.
    void UpdateLightDir(const MathLib::Vector3D& light) override;
    void UpdateFadeColor(Engine::Color color) override;
    bool IsReady() const override;

    // Set on the template (its sourcePath and sourceType are the starting values).
    Engine::Ref<PrefabResourceLoaderObject> prefabLoader;

protected:
    // The loaded model's root; null before it is loaded.
    Engine::GameObject* Model() const;
    // Every material below the loaded model / below this surface's transform.
    void ForModel(const std::function<void(Engine::Material&)>& action) const;
    void ForSurface(const std::function<void(Engine::Material&)>& action) const;
    // The provider's light direction in this surface's frame, w = 0.
    Engine::Vector4 LocalLightDir() const;
    // Configures the callback only.
    void HearLoading();
};

class AsteroidPrefabSurface : public PrefabSurface {
public:
    void ConfigureLoader() override;
    // Only "_LightDir" into the loaded model.
    void UpdateMaterial() override;
};

class CometPrefabSurface : public AsteroidPrefabSurface {
public:
    void ConfigureLoader() override;
};

class DefaultAsteroidPrefabSurface : public AsteroidPrefabSurface {
public:
    void ConfigureLoader() override;
};

class DefaultDwarfPrefabSurface : public AsteroidPrefabSurface {
public:
    void ConfigureLoader() override;
};

// The ground around a landed mission, faded in over the last part of the flight there (the last 2 %,
// the last 30 % for a comet whose name begins with "67").
class FakeLandSurface : public PrefabSurface {
public:
    using FlyShiftDelegate = std::function<float(const SkyObject&)>;
    // Installed by the application when it drives the fade itself.
    static inline FlyShiftDelegate FlyShiftFunction;

    void ConfigureLoader() override;
    void UpdateMaterial() override;
    float FlyShift() const;

    float StartShift = 0.98f;
};

class MissionSurface : public PrefabSurface {
public:
    using ModelTagDelegate = std::function<std::string(const MissionSolarObject*)>;
    // Installed by the application (the model names of its mission data).
    static inline ModelTagDelegate ModelTagFunction;

    void ConfigureLoader() override;
    void UpdateMaterial() override;
    void UpdateTransformation() override;
    using PrefabSurface::UpdateTransformation;
    // Mission models keep their own materials' colours.
    void UpdateColors(Engine::Color) override {}
    // That of PrefabSurface; the seasonal model gets its particle trails (SantaSurface).
    void LoadingComplete(int lod) override;

    Engine::Vector2 shadowIntensityOnDarkSide{0.5f, 0.5f};
    Engine::Vector2 shadowIntensityOnLightSide{0.2f, 0.8f};

    // The shading for t = clamp01(dot(light, radial) + 0.5): dark side + (light - dark) t.
    Engine::Vector2 ShadowFor(double lightDotRadial) const;

protected:
    std::string ModelTag() const;

private:
    const std::optional<SatelliteObject>& SatelliteDBObject() const;
    mutable std::optional<SatelliteObject> _satelliteDBObject;
    mutable bool _satelliteLooked = false;
};

// The marker surface of the missions mode: it tells the application when it opens and closes.
class MissionsSurface : public Bodies::BaseSurface {
public:
    void OnEnableSurface() override;
    void OnDisableSurface() override;
    void UpdateTransformation() override {}
    using BaseSurface::UpdateTransformation;
    bool IsReady() const override { return true; }
};

// Plays every animation state of the animation on its object, each looping on its own layer.
class PlayAllAnimationStates : public Engine::Component {
protected:
    void Start() override;
};

// A template marker with a radius and no behaviour.
class PointManipulator : public Engine::Component {
public:
    float radius = 1800;
};

}  // namespace Tarq::Sky
