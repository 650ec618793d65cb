#pragma once
// A comet, asteroid or dwarf planet with osculating elements: a row of the objects database.
#include <string>

#include "sky/SkyObjectType.h"

namespace Tarq::Sky {

struct EllipticalObject {
    int id = 0;  // key: the catalogue number, also the sky-object id
    SkyObjectType type = SkyObjectType::None;  // Asteroid, Dwarf or Comet
    std::string name;
    double epoch = 0;              // Julian date of the elements
    double period = 0;             // years
    double semiMajorAxis = 0;      // AU
    double eccentricity = 0;
    double inclination = 0;        // degrees
    double ascendingNode = 0;      // degrees
    double argOfPericenter = 0;    // degrees
    double meanAnomaly = 0;        // degrees at epoch
    double pericenterDistance = 0; // AU (comets)
    double timeOfPericenter = 0;   // Julian date (comets)
    double meanMotion = 0;         // degrees per day (comets)
    double trueAnomaly = 0;        // degrees (carried)
    double apocenterDistance = 0;  // AU (carried)
    int hasModel = 0;              // the solar object's model type
    bool hasTexture = false;
    float radius = 0;              // km
    float fakeRadiusScale = 0;     // 0 is taken as 1
    float albedo = 0;
    std::string descriptionURL;
    std::string info;
    bool fromServer = false;       // written by the server merge; only such rows are deleted by it
    double cometObservationJD = 0;
    float cometLinearComaDiameter = 0;
    float cometMagnitude = 0;
    std::string config;            // serialised JSON (carried)
};

}  // namespace Tarq::Sky
