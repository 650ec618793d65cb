/*
 * Ties five framework classes to text names in ServiceInitializer's registry, through one
 * RegisterClass call each. The names are plain strings, so renaming a class does not change them,
 * and start-up lists that use them keep matching.
 */
#include "framework/FrameworkClasses.h"

#include "framework/Analytics.h"
#include "framework/AppAnalytics.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/Dispatcher.h"
#include "framework/FileLogger.h"
#include "framework/ServiceInitializer.h"

namespace Tarq {

void RegisterFrameworkClasses() {
    ServiceInitializer::RegisterClass<Analytics>("Tarq.Analytics");
    ServiceInitializer::RegisterClass<AppAnalytics>("Tarq.AppAnalytics");
    ServiceInitializer::RegisterClass<CloudServicesInitializer>("Tarq.CloudServicesInitializer");
    ServiceInitializer::RegisterClass<Dispatcher>("Tarq.Dispatcher");
    ServiceInitializer::RegisterClass<FileLogger>("Tarq.FileLogger");
}

}  // namespace Tarq
