#include "render/bodies/BodyComponents.h"

#include "render/bodies/PointBody.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarGameObject.h"
#include "render/bodies/TransparentSorter.h"
#include "resources/loader/ResourceComponents.h"

namespace Tarq::Sky::Bodies {

namespace {

template <typename B>
Engine::ComponentTypeBuilder<B> RegisterBody(const char* name) {
    return Engine::ComponentRegistry::Register<B>(name)
        .template Property<std::vector<std::string>>("surfaceNames",
                                                     [](B& b, std::vector<std::string> v) { b.surfaceNames = std::move(v); })
        .template Property<std::vector<std::string>>(
            "mainSurfaceNames", [](B& b, std::vector<std::string> v) { b.mainSurfaceNames = std::move(v); })
        .template Property<bool>("transparentSort", [](B& b, bool on) { b.transparentSort = on; });
}

}  // namespace

void RegisterBodyComponents() {
    static const bool once = [] {
        // Surface templates carry the loader components.
        RegisterResourceComponents();
        RegisterBody<SolarBody>("SolarBody")
            .Field<float>("flattening", &SolarBody::flattening)
            .Field<float>("meshRadius", &SolarBody::meshRadius);
        RegisterBody<PointBody>("PointBody");
        Engine::ComponentRegistry::Register<SolarGameObject>("SolarGameObject");
        Engine::ComponentRegistry::Register<TransparentSorter>("TransparentSorter");
        RegisterSolidSurfaceProperties(Engine::ComponentRegistry::Register<SolidSurface>("SolidSurface"));
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky::Bodies
