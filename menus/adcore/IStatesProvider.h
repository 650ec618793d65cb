#pragma once
// The service states of the in-house ads: those every context-dependent request carries, plus the
// ad units that the application asks for.
#include <string>
#include <vector>

#include "services/IBaseServiceStates.h"

namespace Tarq::Service::AdCore {

class IStatesProvider : public Core::IServiceStates {
public:
    // The identifiers of the ad units to request (the application's trigger points).
    virtual std::vector<std::string> AdUnitIds() = 0;
};

}  // namespace Tarq::Service::AdCore
