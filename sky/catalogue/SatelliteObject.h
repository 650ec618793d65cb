#pragma once
// Model and launch data of an artificial satellite, keyed by NORAD id.
#include <string>

#include "engine/math/Quaternion.h"
#include "sky/ILaunched.h"

namespace Tarq::Sky {

class SatelliteObject : public ILaunched {
public:
    int noradID = 0;
    std::string modelTag;  // empty: the model surface uses "Default"
    float baseRotationX = 0;
    float baseRotationY = 0;
    float baseRotationZ = 0;
    float baseRotationAngle = 0;

    int launchSiteID() const override { return launchSiteID_; }
    void SetLaunchSiteID(int value) override { launchSiteID_ = value; }
    double launchTime() const override { return launchTime_; }
    void SetLaunchTime(double value) override { launchTime_ = value; }

    // The base rotation of the model: the identity. The four stored values are carried but no
    // part of the system reads them.
    Engine::Quaternion baseRotation() const { return Engine::Quaternion::identity(); }

private:
    int launchSiteID_ = 0;
    double launchTime_ = 0;
};

// A satellite's standard magnitude (a row type the database operations do not read).
struct SatelliteMagnitude {
    int noradID = 0;
    float stdmag = 0;
};

}  // namespace Tarq::Sky
