/*
 * One start-up function registers the status bar class by name, then hooks SafeZones into the
 * device report.
 */
#include "services/DisplayServices.h"

#include "framework/ServiceInitializer.h"
#include "services/AndroidStatusBar.h"
#include "services/SafeZones.h"

namespace Tarq {

void RegisterDisplayServices() {
    ServiceInitializer::RegisterClass<AndroidStatusBar>("Tarq.AndroidStatusBar");
    SafeZones::RegisterWithDeviceReport();
}

}  // namespace Tarq
