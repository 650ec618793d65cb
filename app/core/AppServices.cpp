/*
 * Binds class-name strings to C++ types, so that the registry can create the services from names
 * alone; a name used elsewhere has to match its string here exactly.
 */
#include "app/core/AppServices.h"

#include "app/core/AppAnalyticsFilter.h"
#include "app/core/ZandrelMissionSurface.h"
#include "app/core/ZandrelObjects.h"
#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/GlintorSwitcher.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Zandrel {

void RegisterAppServices() {
    ServiceInitializer::RegisterClass<ZandrelObjects>("Tarq.Zandrel.ZandrelObjects");
    ServiceInitializer::RegisterClass<Initializer::AnalyticsInitializer>("Tarq.Zandrel.Initializer.AnalyticsInitializer");
    ServiceInitializer::RegisterClass<Glintor::Sensors::ARGyroCompass>("Tarq.Glintor.Sensors.ARGyroCompass");
    ServiceInitializer::RegisterClass<Glintor::GlintorSwitcher>("Tarq.Glintor.GlintorSwitcher");
    // The surface has a registration of its own, as it is reached through templates and resource
    // paths.
    ZandrelMissionSurface::Register();
}

}  // namespace Tarq::Zandrel
