#pragma once
// Registers the body hosts and the base surfaces for object templates. Body templates set
// "surfaceNames", "mainSurfaceNames" and "transparentSort"; surface templates set "meshFilter"
// and "meshRenderer" (paths of objects of the template, "" for its root), "keywordsOn",
// "keywordsOff" and, for a SolidSurface, "RenderQueueOffset" and "texturePath". A concrete
// surface adds its own type with RegisterSurfaceProperties (and RegisterSolidSurfaceProperties
// for a SolidSurface) and then its own fields:
//
//   RegisterSolidSurfaceProperties(Engine::ComponentRegistry::Register<CloudsSurface>("CloudsSurface"));
#include "engine/assets/ComponentRegistry.h"
#include "render/bodies/BaseSurface.h"
#include "render/bodies/SolidSurface.h"

namespace Tarq::Sky::Bodies {

template <typename S>
Engine::ComponentTypeBuilder<S> RegisterSurfaceProperties(Engine::ComponentTypeBuilder<S> builder) {
    builder
        .template Property<Engine::GameObject*>("meshFilter",
                                                [](S& s, Engine::GameObject* o) {
                                                    s.meshFilter = o ? o->GetComponent<Engine::MeshFilter>() : nullptr;
                                                })
        .template Property<Engine::GameObject*>("meshRenderer",
                                                [](S& s, Engine::GameObject* o) {
                                                    s.meshRenderer =
                                                        o ? o->GetComponent<Engine::MeshRenderer>() : nullptr;
                                                })
        .template Property<std::vector<std::string>>("keywordsOn",
                                                     [](S& s, std::vector<std::string> v) { s.keywordsOn = std::move(v); })
        .template Property<std::vector<std::string>>(
            "keywordsOff", [](S& s, std::vector<std::string> v) { s.keywordsOff = std::move(v); });
    return builder;
}

template <typename S>
Engine::ComponentTypeBuilder<S> RegisterSolidSurfaceProperties(Engine::ComponentTypeBuilder<S> builder) {
    RegisterSurfaceProperties<S>(builder)
        .template Property<int>("RenderQueueOffset", [](S& s, int v) { s.RenderQueueOffset = v; })
        .template Property<std::string>("texturePath", [](S& s, std::string v) { s.texturePath = std::move(v); });
    return builder;
}

// A body host's template values: "surfaceNames", "mainSurfaceNames", "transparentSort".
template <typename B>
Engine::ComponentTypeBuilder<B> RegisterBodyProperties(Engine::ComponentTypeBuilder<B> builder) {
    builder
        .template Property<std::vector<std::string>>("surfaceNames",
                                                     [](B& b, std::vector<std::string> v) { b.surfaceNames = std::move(v); })
        .template Property<std::vector<std::string>>(
            "mainSurfaceNames", [](B& b, std::vector<std::string> v) { b.mainSurfaceNames = std::move(v); })
        .template Property<bool>("transparentSort", [](B& b, bool on) { b.transparentSort = on; });
    return builder;
}

// The hosts (SolarGameObject, SolarBody, PointBody) and SolidSurface; idempotent.
void RegisterBodyComponents();

}  // namespace Tarq::Sky::Bodies
