// The engine's components as templates name them, with the properties a template may set.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Animation.h"
#include "engine/core/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"

namespace Engine {

// Each Register call hands a new type to the table and returns a builder that holds the same
// shared object, so the chained calls go on filling a type that is already entered. The strings
// are the spelling templates use; changing one breaks templates written with the old name. Field
// takes its value type from the member pointer, so a member changed to a type without a
// PropertyValue no longer compiles.
void RegisterEngineComponents() {
    // The stored value is the mesh pointer itself, so the objects made from one template share one
    // mesh.
    ComponentRegistry::Register<MeshFilter>("MeshFilter").Property<Mesh*>("mesh", [](MeshFilter& f, Mesh* m) {
        f.SetSharedMesh(m);
    });
    // Properties are set in declared order, so in a template giving both keys "materials" is
    // applied after "material". The list may hold nulls: of three names with the second missing,
    // the setter gets material, null, material, and the third keeps its place.
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Property<Material*>("material", [](MeshRenderer& r, Material* m) { r.SetSharedMaterial(m); })
        .Property<std::vector<Material*>>("materials",
                                          [](MeshRenderer& r, std::vector<Material*> m) { r.SetSharedMaterials(std::move(m)); });
    // Field assigns the value as it was read, without a setter. A clearFlags text must equal one
    // of the four names letter for letter; "skybox" is refused with an error that lists them.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth},
               {"Nothing", CameraClearFlags::Nothing}})
        .Field("backgroundColor", &Camera::backgroundColor);
    // The text is compared once, when the template loads. What is stored is the LightType, so
    // instantiation only assigns it.
    ComponentRegistry::Register<Light>("Light")
        .Enum("type", &Light::type,
              {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    // Enum stores the very enumeration type of the member, and its any_cast on instantiation
    // relies on that type.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Enum("simulationSpace", &ParticleSystem::simulationSpace,
              {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    // Declaring "clips" first puts the clips in place before the two settings below are written.
    ComponentRegistry::Register<Animation>("Animation")
        .Property<std::vector<std::shared_ptr<const AnimationClip>>>(
            "clips",
            [](Animation& a, std::vector<std::shared_ptr<const AnimationClip>> clips) {
                // A clip is a shared_ptr, not a raw pointer, so one unreadable entry fails the
                // whole list instead of leaving a null as it does for materials. Reading c->name
                // relies on that.
                for (const auto& c : clips) a.AddClip(c, c->name);
                // The first clip plays by default, as when a model brings its clips.
                if (!a.clip && !clips.empty()) a.clip = clips.front();
            })
        .Field("playAutomatically", &Animation::playAutomatically)
        .Enum("wrapMode", &Animation::wrapMode, WrapModeNames());
    // Anchor and alignment have separate name lists: "Left" is an alignment, but as an anchor it
    // is refused.
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Enum("fontStyle", &TextMesh::fontStyle,
              {{"Normal", FontStyle::Normal},
               {"Bold", FontStyle::Bold},
               {"Italic", FontStyle::Italic},
               {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Enum("anchor", &TextMesh::anchor,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Enum("alignment", &TextMesh::alignment,
              {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}})
        .Field("tabSize", &TextMesh::tabSize)
        .Field("richText", &TextMesh::richText)
        .Field("color", &TextMesh::color)
        .Field("offsetZ", &TextMesh::offsetZ);
}

}  // namespace Engine
