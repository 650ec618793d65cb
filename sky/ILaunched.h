#pragma once

namespace Tarq::Sky {

// Launch data of an artificial satellite.
class ILaunched {
public:
    virtual ~ILaunched() = default;
    virtual int launchSiteID() const = 0;  // a key of the launch sites
    virtual void SetLaunchSiteID(int value) = 0;
    virtual double launchTime() const = 0;  // Julian date of the launch
    virtual void SetLaunchTime(double value) = 0;
};

}  // namespace Tarq::Sky
