#pragma once
// The display services' start-up wiring: AndroidStatusBar becomes creatable by the service
// registry under "Tarq.AndroidStatusBar" (for start-up groups that list it), and the device
// report gets its safe-area lines from SafeZones. Call once at start, before the registry's walk.
namespace Tarq {

void RegisterDisplayServices();

}  // namespace Tarq
