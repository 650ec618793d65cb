#pragma once
// Makes this layer's services reachable from the layers below it: registers the update manager
// with the service registry ("Tarq.Service.UpdateManager", served as IUpdateManager) and installs
// the RemoteConfig singleton behind RemoteConfigHost. The application calls it once at start,
// before the start-up group runs.
namespace Tarq::Service {

void RegisterMenusServices();

}  // namespace Tarq::Service
