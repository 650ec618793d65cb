#include "menus/services/MenusServices.h"

#include "framework/ServiceInitializer.h"
#include "menus/services/RemoteConfig.h"
#include "menus/services/UpdateManager.h"

namespace Tarq::Service {

void RegisterMenusServices() {
    ServiceInitializer::RegisterClass<UpdateManager>("Tarq.Service.UpdateManager");
    RemoteConfigHost::Instance = []() -> IRemoteConfig* { return RemoteConfig::Instance(); };
    RemoteConfigHost::HasInstance = [] { return RemoteConfig::HasInstance(); };
}

}  // namespace Tarq::Service
