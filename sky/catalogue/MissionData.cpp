/*
 * Builds the icon path from the model; the Santa test precedes the satellite test and so wins.
 */
#include "sky/catalogue/MissionData.h"

namespace Tarq::Sky {

std::string MissionData::Icon() const {
    if (model == "Santa") return "Santa/" + model;
    if (IsSatellite()) return "Satellites/" + model;
    return "Missions/" + model;
}

}  // namespace Tarq::Sky
