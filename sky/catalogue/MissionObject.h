#pragma once
// The mission rows of the objects database: the common part and its three kinds, each a table.
#include <string>

namespace Tarq::Sky {

struct MissionObject {
    int id = 0;          // mission id, the mission object's sky-object id
    int parent = 0;      // id of the body the mission belongs to
    std::string name;
    std::string modelTag;
    int launchSiteID = 0;
    double launchTime = 0;  // Julian date
};

// An elliptical orbit around the parent body.
struct OrbitMissionObject : MissionObject {
    double epoch = 0;          // Julian date
    double period = 0;         // days
    double semiMajorAxis = 0;  // AU
    double eccentricity = 0;
    double inclination = 0;    // degrees
    double ascendingNode = 0;
    double argOfPericenter = 0;
    double meanAnomaly = 0;
};

// A lander resting on the parent's surface.
struct LandingMissionObject : MissionObject {
    double latitude = 0;  // degrees
    double longitude = 0;
};

// A craft held above a point at `orbit` times the parent's radius from its centre.
struct PassingMissionObject : MissionObject {
    double latitude = 0;
    double longitude = 0;
    double orbit = 0;
};

}  // namespace Tarq::Sky
