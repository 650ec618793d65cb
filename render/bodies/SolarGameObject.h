#pragma once
// The scene component that draws one solar-system body (the Sun, a planet, a moon, a small body,
// a mission or a satellite) through two hosts made from object templates under "Prefabs/Solar/":
// a surface body (SolarBody) with its detailed surfaces and a point body (PointBody) for when it
// is small on screen. The template names follow from the object's tag and type (SurfaceBodyName,
// FallbackBodyName, PointBodyName). Each frame it places itself at the object's position and
// cross-fades between the hosts: the surface body is loaded first and shown once ready; the host
// faded out is deactivated once the other's opacity is exactly 1 and, unless the object is busy,
// releases its resources. A host whose template is missing is absent, and every step copes.
// Main thread.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SkyGameObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Bodies {

class SolarGameObject : public SkyGameObject {
public:
    static constexpr const char* BodyTemplateFolder = "Prefabs/Solar/";

    Sky::SkyObject* skyObject() const override { return solarObject; }
    BaseBody* BodyObject() const { return surfaceBody.get(); }

    // Names the scene object after the tag and builds both hosts.
    void Create(SolarObject* obj);
    // Another object into this component and both hosts (which must exist).
    void ResetSolarObject(SolarObject* obj);
    // The host of that template ("Prefabs/Solar/" + name), a child of this object, initialised
    // and inactive; null when the template is missing or holds no such host. Without an
    // installed sorter the host is made unsorted (logged).
    template <typename T>
    T* CreateBody(const std::string& name) {
        return dynamic_cast<T*>(CreateBodyOfType(name, [](Engine::GameObject& o) -> BaseBody* {
            return o.GetComponent<T>();
        }));
    }
    // The cross-fade from one host to the other (either may be null).
    void ChangeState(BaseBody* from, BaseBody* to);

    // The template name chosen for the surface body before the fallback; none for an object that
    // is not selectable.
    static std::optional<std::string> SurfaceBodyName(const SolarObject& obj);
    // The surface body's template by object type, tried when the chosen one is missing.
    static std::string FallbackBodyName(const SolarObject& obj);
    // A satellite's model body template; the application that draws satellite models sets its own.
    static inline std::string SatelliteBodyName = "Mission";
    static std::string PointBodyName(const SolarObject& obj);

    SolarObject* solarObject = nullptr;
    Engine::Ref<BaseBody> surfaceBody;
    Engine::Ref<BaseBody> pointBody;

protected:
    void OnEnable() override;
    void Update() override;

private:
    BaseBody* CreateBodyOfType(const std::string& name, BaseBody* (*take)(Engine::GameObject&));
    void FrameStep();
};

}  // namespace Tarq::Sky::Bodies
