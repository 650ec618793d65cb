#pragma once
// Makes this layer's services reachable from the layers below it: registers the update manager
// with the service registry ("Tarq.Service.UpdateManager", served as IUpdateManager) and the ad
// consent and network starter ("Tarq.Service.Ads.AdServicesInitializer"), and installs the
// RemoteConfig singleton behind RemoteConfigHost. The application calls it once at start,
// before the start-up group runs.
//
// It also registers the process's StatesProvider as IStatesProvider, IServiceStates and
// IBaseServiceStates, for the services that look their states up (the news downloader), until the
// application's settings own the states provider and register it themselves.
#include <memory>

namespace Tarq::Service {

namespace AdCore {
class StatesProvider;
}

void RegisterMenusServices();
// The states provider that RegisterMenusServices registers (made on first use, lives for the run).
std::shared_ptr<AdCore::StatesProvider> MenusStatesProvider();

}  // namespace Tarq::Service
