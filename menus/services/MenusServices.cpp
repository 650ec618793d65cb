/*
 * Connects this layer's services to the registry and to the RemoteConfigHost hooks that lower
 * layers call. One shared states provider, made on first use, is registered under three interfaces
 * as a raw pointer, which stays valid because the static shared_ptr keeps the object.
 */
#include "menus/services/MenusServices.h"

#include "framework/ServiceInitializer.h"
#include "menus/adcore/StatesProvider.h"
#include "menus/ads/AdServicesInitializer.h"
#include "menus/services/RemoteConfig.h"
#include "menus/services/UpdateManager.h"

namespace Tarq::Service {

void RegisterMenusServices() {
    ServiceInitializer::RegisterClass<UpdateManager>("Tarq.Service.UpdateManager");
    // The ad consent and the ad network's start, with this platform's stand-ins (no form, no network).
    ServiceInitializer::RegisterClass<Ads::AdServicesInitializer>("Tarq.Service.Ads.AdServicesInitializer");
    RemoteConfigHost::Instance = []() -> IRemoteConfig* { return RemoteConfig::Instance(); };
    RemoteConfigHost::HasInstance = [] { return RemoteConfig::HasInstance(); };
    auto states = MenusStatesProvider();
    ServiceInitializer::RegisterInstance<AdCore::IStatesProvider>(states.get());
    ServiceInitializer::RegisterInstance<Core::IServiceStates>(states.get());
    // The cast names IServiceStates as the path by which the provider is turned into its
    // IBaseServiceStates base.
    ServiceInitializer::RegisterInstance<Core::IBaseServiceStates>(static_cast<Core::IServiceStates*>(states.get()));
}

std::shared_ptr<AdCore::StatesProvider> MenusStatesProvider() {
    static const auto states = std::make_shared<AdCore::StatesProvider>();
    return states;
}

}  // namespace Tarq::Service
