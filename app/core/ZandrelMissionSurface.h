#pragma once
// The model surface of a satellite: the bundle "Satellites/<model name>" (Satellite_ModelName),
// packaged with the application for the ISS, and for every other satellite the file the model
// downloader wrote into the persistent data folder. The model name carries its one level of
// detail ("_02"), so the loader asks for that file as it is named, not for a level of its own.
// Main thread.
#include "render/surfaces/PrefabSurface.h"

namespace Tarq::Sky {
class Satellite;
}

namespace Tarq::Zandrel {

class ZandrelMissionSurface : public Sky::MissionSurface {
public:
    static constexpr const char* ComponentName = "ZandrelMissionSurface";
    // The satellite model's body template (under the body templates' folder) and its surface name.
    static constexpr const char* BodyTemplateName = "SatelliteModel";
    static constexpr const char* SurfaceName = "ZandrelMission";

    void ConfigureLoader() override;
    // Points the loader at the satellite's bundle (the last step of ConfigureLoader).
    static void Configure(PrefabResourceLoaderObject& loader, const Sky::Satellite& satellite);

    // Registers the component for templates and its surface template with the surface loader;
    // idempotent.
    static void Register();
};

}  // namespace Tarq::Zandrel
