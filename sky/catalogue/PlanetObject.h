#pragma once
#include <string>

namespace Tarq::Sky {

// A planet, moon or the Sun as the solar-system constructor reads it.
struct PlanetObject {
    int id = 0;        // 0 the Sun, 1-8 the planets, 9 the Pluto-Charon barycentre, 31 the Moon, ...
    std::string name;  // also the body's tag and title key
    int parentID = 0;  // equal to id for the Sun
    float radius = 0;  // km
    float fakeRadiusScale = 0;
    float fakeOrbitScale = 0;
    float fakeGlobalScale = 0;
    bool selectable = false;
    int hasModel = 0;  // the body's model type
    bool hasMissions = false;

    std::string ToString() const;
};

}  // namespace Tarq::Sky
