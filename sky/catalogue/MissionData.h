#pragma once
// One record of the packaged mission list "MissionData.json": a spacecraft mission or an
// artificial satellite with a model or a mission history.
#include <optional>
#include <string>
#include <vector>

#include "sky/catalogue/OrbitKind.h"

namespace Tarq::Sky {

// A tie between a record and a sky object ("2-3": type number, hyphen, id) over a period.
struct ObjectLink {
    std::string objID;
    double startJD = 0;
    double endJD = 0;
};

// Orbit parameters from which the mission builders make trajectories; 0 where not given.
struct OrbitData {
    OrbitKind Kind = OrbitKind::Sputnik;
    int ParentID = 0;
    double Epoch = 0;
    double Period = 0;         // days
    double SemiMajorAxis = 0;  // AU
    double Eccentricity = 0;
    double Inclination = 0;    // degrees
    double AscendingNode = 0;
    double ArgOfPericenter = 0;
    double MeanAnomaly = 0;    // degrees at Epoch
    double Latitude = 0;       // degrees on the parent body
    double Longitude = 0;
    double Orbit = 0;          // hovering distance in parent radii
};

struct MissionData {
    int noradID = 0;
    int id = 0;  // 0 marks the seasonal record
    std::optional<std::string> name;
    std::optional<std::string> type;  // "Satellite" for an artificial satellite
    std::string model;
    int launchSiteID = 0;
    double launchJD = 0;
    double stopJD = 0;
    std::vector<ObjectLink> tagLinks;
    std::optional<::Tarq::Sky::OrbitData> OrbitData;

    bool IsSatellite() const { return type && *type == "Satellite"; }
    // The key under which the object is known in the sky.
    int RealID() const { return IsSatellite() ? noradID : id; }
    std::string Tag() const { return std::to_string(RealID()); }
    std::string Icon() const;
};

}  // namespace Tarq::Sky
