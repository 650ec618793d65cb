/*
 * Makes the body hosts, the sorter and the solid surface available to templates by name, pairing
 * hosts and surface with their property setters. The work sits in the initialiser of a
 * function-local static, so it runs on the first call and later calls, such as a repeated
 * SkyCore::Install, cost nothing.
 */
#include "render/bodies/BodyComponents.h"

#include "render/bodies/PointBody.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarGameObject.h"
#include "render/bodies/TransparentSorter.h"
#include "resources/loader/ResourceComponents.h"

namespace Tarq::Sky::Bodies {

void RegisterBodyComponents() {
    static const bool once = [] {
        // Surface templates carry the loader components.
        RegisterResourceComponents();
        RegisterBodyProperties(Engine::ComponentRegistry::Register<SolarBody>("SolarBody"))
            .Field<float>("flattening", &SolarBody::flattening)
            .Field<float>("meshRadius", &SolarBody::meshRadius);
        RegisterBodyProperties(Engine::ComponentRegistry::Register<PointBody>("PointBody"));
        Engine::ComponentRegistry::Register<SolarGameObject>("SolarGameObject");
        Engine::ComponentRegistry::Register<TransparentSorter>("TransparentSorter");
        RegisterSolidSurfaceProperties(Engine::ComponentRegistry::Register<SolidSurface>("SolidSurface"));
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Sky::Bodies
