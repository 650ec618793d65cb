#pragma once
// Registers the framework's creatable classes with the service registry under their full names
// ("Tarq.Analytics", "Tarq.AppAnalytics", "Tarq.CloudServicesInitializer", "Tarq.Dispatcher",
// "Tarq.FileLogger"), so that start-up groups can list them. Call once at start, before the
// registry's walk.
namespace Tarq {

void RegisterFrameworkClasses();

}  // namespace Tarq
