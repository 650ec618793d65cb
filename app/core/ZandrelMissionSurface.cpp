/*
 * Directs a satellite's prefab loader to its model bundle and makes this surface available to
 * templates. Register sets up the component and the static names used to find it; ConfigureLoader
 * later applies Configure to one satellite's loader.
 */
#include "app/core/ZandrelMissionSurface.h"

#include "app/core/Satellite_ModelName.h"
#include "app/core/States.h"
#include "engine/assets/ComponentRegistry.h"
#include "render/bodies/BodyComponents.h"
#include "render/bodies/SolarGameObject.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/SurfaceComponents.h"
#include "satellites/Satellite.h"
#include "sky/PathManager.h"

namespace Tarq::Zandrel {

void ZandrelMissionSurface::Configure(PrefabResourceLoaderObject& loader, const Sky::Satellite& satellite) {
    // The path hook may be unset, which leaves the prefix empty.
    std::string prefix = Sky::PathManager::MissionSurfacePathPrefix ? Sky::PathManager::MissionSurfacePathPrefix(satellite) : "";
    // The empty check must precede back(), which is undefined on an empty string. A prefix "a/b"
    // becomes "a/b/".
    if (!prefix.empty() && prefix.back() != '/') prefix += "/";
    loader.sourcePath = prefix + Satellite_ModelName::FormatModelId(satellite);
    loader.sourceType = satellite.id() == States::IssId ? ResourceSourceType::StreamingAssetsAssetBundle
                                                        : ResourceSourceType::LocalAssetBundle;
    // The name is the whole file name: no level is appended.
    loader.NeededLOD = nullptr;
}

void ZandrelMissionSurface::ConfigureLoader() {
    // The base runs first so that Configure overrides its settings; without a loader or a
    // satellite, the base's settings stand.
    MissionSurface::ConfigureLoader();
    const auto* satellite = dynamic_cast<const Sky::Satellite*>(solarObject());
    if (prefabLoader && satellite != nullptr) Configure(*prefabLoader, *satellite);
}

void ZandrelMissionSurface::Register() {
    // The static initializer runs the component registration once, even if Register is called
    // again. The assignments below it repeat on each call with the same values.
    static const bool once = [] {
        Sky::RegisterSurfaceComponents();
        Sky::Bodies::RegisterSolidSurfaceProperties(Engine::ComponentRegistry::Register<ZandrelMissionSurface>(ComponentName))
            .Property<Engine::GameObject*>("prefabLoader", [](ZandrelMissionSurface& s, Engine::GameObject* o) {
                s.prefabLoader = o ? o->GetComponent<PrefabResourceLoaderObject>() : nullptr;
            });
        return true;
    }();
    (void)once;
    auto& loader = Sky::Bodies::SurfaceLoader::Instance();
    loader.resourcePaths[SurfaceName] = std::string("Prefabs/Solar/Surface/") + ComponentName;
    // A selected satellite is drawn by this surface's body, not by the missions' one.
    Sky::Bodies::SolarGameObject::SatelliteBodyName = BodyTemplateName;
}

}  // namespace Tarq::Zandrel
