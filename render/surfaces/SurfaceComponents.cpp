/*
 * Binds the type names and field names found in surface templates to C++ components, so that
 * instantiating a template yields a surface with its values already set. Small helpers in the
 * unnamed namespace each register one family of surfaces; those whose types need further fields
 * hand the builder back, so the caller can chain them. A template refers to another object by
 * GameObject pointer, which a setter narrows to the component or transform that the surface
 * stores. A single guarded pass runs all of it, starting with the body components and the shaders.
 */
#include "render/surfaces/SurfaceComponents.h"

#include "render/bodies/BodyComponents.h"
#include "render/effects/EffectComponents.h"
#include "render/surfaces/AtlasSurface.h"
#include "render/surfaces/AtmosphereSurface.h"
#include "render/surfaces/CloudsSurface.h"
#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/EarthSurface.h"
#include "render/surfaces/FlowSurface.h"
#include "render/surfaces/HDSurface.h"
#include "render/surfaces/InteriorSurface.h"
#include "render/surfaces/MoonSurface.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/PrefabSurface.h"
#include "render/surfaces/ProminencesSurface.h"
#include "render/surfaces/RingSurface.h"
#include "render/surfaces/SantaSurface.h"
#include "render/surfaces/SatelliteGameObject.h"
#include "render/surfaces/SmallSurface.h"
#include "render/surfaces/SolidRingSurface.h"
#include "render/surfaces/StarSurface.h"
#include "render/surfaces/SunSurface.h"
#include "render/surfaces/SurfaceShaders.h"
#include "render/trails/LineMesh.h"

namespace Tarq::Sky {

namespace {

using Engine::ComponentRegistry;

// Registers S with the solid-surface properties plus the five look settings shared by the globes.
// The member pointers are taken through S, so a type that lacks one of these members, or declares
// it with an unsuitable type, fails to compile here instead of ignoring the template's value.
template <typename S>
Engine::ComponentTypeBuilder<S> Globe(const char* name) {
    auto builder = Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<S>(name));
    builder.template Field<float>("Power", &S::Power)
        .template Field<float>("Density", &S::Density)
        .template Field<Engine::Color>("RimColor", &S::RimColor)
        .template Field<Engine::Gradient>("lightingColor", &S::lightingColor)
        .template Field<Engine::Gradient>("shadowColor", &S::shadowColor);
    return builder;
}

// Ends a chain: it takes the builder by value and returns nothing, so a globe's other fields have
// to be added before the call. The texture arrives through a setter as a plain pointer, while the
// two radii are bound directly to their members.
template <typename S>
void RingShadowFields(Engine::ComponentTypeBuilder<S> builder) {
    builder.template Property<Engine::Texture*>("shadowTexture", [](S& s, Engine::Texture* t) { s.shadowTexture = t; })
        .template Field<float>("maxRingRadius", &S::maxRingRadius)
        .template Field<float>("minRingRadius", &S::minRingRadius);
}

// The component of type C on the object a template names, or null.
template <typename C>
C* On(Engine::GameObject* o) {
    return o ? o->GetComponent<C>() : nullptr;
}

// For surfaces that show a loaded prefab. The template names the object carrying the loader, and
// the setter leaves prefabLoader null when no object is named or when that object has no
// PrefabResourceLoaderObject.
template <typename S>
void Prefab(const char* name) {
    Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<S>(name))
        .template Property<Engine::GameObject*>("prefabLoader", [](S& s, Engine::GameObject* o) {
            s.prefabLoader = On<PrefabResourceLoaderObject>(o);
        });
}

// Starts from a bare registration, without the common surface properties, so the renderer has to
// be bound here. The builder is returned for the model surface, which adds its prefab loader.
template <typename S>
Engine::ComponentTypeBuilder<S> Satellite(const char* name) {
    auto builder = ComponentRegistry::Register<S>(name);
    builder.template Property<Engine::GameObject*>(
        "meshRenderer", [](S& s, Engine::GameObject* o) { s.meshRenderer = On<Engine::MeshRenderer>(o); });
    return builder;
}

// The three star types share no helper because they start from different bases: NewStarSurface
// from the general surface properties, SunSurface from the solid ones and StarSurface from none.
void RegisterStarSurfaces() {
    Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<NewStarSurface>("NewStarSurface"))
        .Field<int>("RenderQueueOffset", &NewStarSurface::RenderQueueOffset)
        .Field<float>("Power", &NewStarSurface::Power)
        .Field<float>("Density", &NewStarSurface::Density)
        .Field<float>("AnimationSpeed", &NewStarSurface::AnimationSpeed)
        .Field<Engine::Vector3>("detailColor", &NewStarSurface::detailColor)
        .Field<Engine::Vector3>("detail2Color", &NewStarSurface::detail2Color)
        .Field<Engine::Vector3>("activityColor", &NewStarSurface::activityColor);
    // Registered without Globe, so the rim and gradient settings of the other globes are not bound
    // for the Sun by this function.
    Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<SunSurface>("SunSurface"))
        .Property<Engine::GameObject*>("glowTransform",
                                       [](SunSurface& s, Engine::GameObject* o) {
                                           // Takes the address of the transform belonging to the
                                           // named object, so the pointer holds only as long as
                                           // that object lives. The null test must come first,
                                           // since transform() cannot be called without an object.
                                           s.glowTransform = o ? &o->transform() : nullptr;
                                       })
        .Field<float>("Speed", &SunSurface::Speed);
    // No common helper runs for this type, so its renderer and mesh filter each need a setter of
    // their own.
    ComponentRegistry::Register<StarSurface>("StarSurface")
        .Property<Engine::GameObject*>("meshRenderer",
                                       [](StarSurface& s, Engine::GameObject* o) { s.meshRenderer = On<Engine::MeshRenderer>(o); })
        .Property<Engine::GameObject*>("meshFilter",
                                       [](StarSurface& s, Engine::GameObject* o) { s.meshFilter = On<Engine::MeshFilter>(o); })
        .Field("shaders", &StarSurface::shaders)
        .Field("meshPrefix", &StarSurface::meshPrefix)
        .Field("textureName", &StarSurface::textureName)
        .Field<float>("Size", &StarSurface::Size)
        .Field<float>("Speed", &StarSurface::Speed);
}

void RegisterSatellitePresentation() {
    // The tail is a line mesh.
    Trails::LineMesh::RegisterComponents();
    Satellite<SatellitePointSurface>("SatellitePointSurface");
    Satellite<SatelliteModelSurface>("SatelliteModelSurface")
        .template Property<Engine::GameObject*>("prefabLoader", [](SatelliteModelSurface& s, Engine::GameObject* o) {
            s.prefabLoader = On<PrefabResourceLoaderObject>(o);
        });
    // Ties the satellite's parts together. Each of the three names is resolved to a different
    // component type, so a template that swaps "point" and "model" gets null pointers, not a
    // wrongly typed part.
    ComponentRegistry::Register<SatelliteGameObject>("SatelliteGameObject")
        .Property<Engine::GameObject*>("point", [](SatelliteGameObject& g, Engine::GameObject* o) {
            g.point = On<SatellitePointSurface>(o);
        })
        .Property<Engine::GameObject*>("model", [](SatelliteGameObject& g, Engine::GameObject* o) {
            g.model = On<SatelliteModelSurface>(o);
        })
        .Property<Engine::GameObject*>("tail", [](SatelliteGameObject& g, Engine::GameObject* o) {
            g.tail = On<Trails::PlainLineMesh>(o);
        })
        .Field("modelDisplayAvailable", &SatelliteGameObject::modelDisplayAvailable);
}

}  // namespace

// The work sits in the initialiser of a function-local static, so later calls pass straight
// through, and the returned true only gives that static a value. If a step throws, the static
// stays uninitialised and the next call starts again from the top. Nothing called from here may
// call this function back, because re-entering such an initialisation is undefined behaviour.
void RegisterSurfaceComponents() {
    static const bool once = [] {
        Bodies::RegisterBodyComponents();
        SurfaceShaders::Register();
        // The sprite and comet surfaces and the lens flares.
        RegisterEffectComponents();
        // The string is the name looked up for a component, independent of the C++ class name:
        // renaming a class leaves templates working, changing the string does not. It also differs
        // from the surface's own name, as "Earth" is the template that holds an "EarthSurface".
        Globe<NewSolidSurface>("NewSolidSurface");
        Globe<EarthSurface>("EarthSurface").template Field<float>("cloudsSpeed", &EarthSurface::cloudsSpeed);
        Globe<MoonSurface>("MoonSurface");
        Globe<FlowSurface>("FlowSurface")
            .template Field<float>("cloudsSpeed", &FlowSurface::cloudsSpeed)
            .template Field<float>("cloudsIntensity", &FlowSurface::cloudsIntensity);
        // Evaluated from the inside out: the globe's settings, then the two cloud fields, then the
        // three ring-shadow entries on the same builder.
        RingShadowFields(Globe<FlowRingSurface>("FlowRingSurface")
                             .template Field<float>("cloudsSpeed", &FlowRingSurface::cloudsSpeed)
                             .template Field<float>("cloudsIntensity", &FlowRingSurface::cloudsIntensity));
        RingShadowFields(Globe<SolidRingSurface>("SolidRingSurface"));
        Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<RingSurface>("RingSurface"))
            .template Field<float>("animationTime", &RingSurface::animationTime);
        Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<CloudsSurface>("CloudsSurface"));
        Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<SmallSurface>("SmallSurface"));
        Bodies::RegisterSolidSurfaceProperties(ComponentRegistry::Register<CometSurface>("CometSurface"));
        Prefab<AsteroidPrefabSurface>("AsteroidPrefabSurface");
        Prefab<CometPrefabSurface>("CometPrefabSurface");
        Prefab<DefaultAsteroidPrefabSurface>("DefaultAsteroidPrefabSurface");
        Prefab<DefaultDwarfPrefabSurface>("DefaultDwarfPrefabSurface");
        Prefab<MissionSurface>("MissionSurface");
        Prefab<FakeLandSurface>("FakeLandSurface");
        // These three take the general surface properties, not the solid ones used for the globes.
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<MissionsSurface>("MissionsSurface"));
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<HDSurface>("HDSurface"));
        Bodies::RegisterSurfaceProperties(ComponentRegistry::Register<AtlasSurface>("AtlasSurface"))
            .Field<int>("fontSize", &AtlasSurface::fontSize)
            .Field<float>("animationTime", &AtlasSurface::animationTime);
        // Registered by name alone, so a template can add this component but has no field of it to
        // set.
        ComponentRegistry::Register<PlayAllAnimationStates>("PlayAllAnimationStates");
        ComponentRegistry::Register<SantaSurface>("SantaSurface").Field("particlesEnabled", &SantaSurface::particlesEnabled);
        ComponentRegistry::Register<PointManipulator>("PointManipulator").Field("radius", &PointManipulator::radius);
        RegisterSatellitePresentation();
        RegisterStarSurfaces();
        RegisterProminenceComponents();
        RegisterCoronaComponents();
        RegisterAtmosphereSurfaces();
        InteriorSurface::RegisterComponent();
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky
