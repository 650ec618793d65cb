#pragma once
// The sky's missions from the packaged mission list: for a body, every record with orbit data
// whose parent is that body is built and handed to the registry's table at once. A record that
// cannot be built is left out and the rest go on: an unknown id, orbit elements that make no orbit
// or any other fault is logged as an error with the mission's name and reason; a mission left out
// for what this build does not carry (a trajectory table that is not packaged, a kind without a
// builder, a body the registry does not hold) is named in one warning line once every body is
// done. Main thread.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sky/SolarConstructor.h"
#include "sky/catalogue/MissionData.h"

namespace Tarq::Sky {

class IObjects;
class SolarObject;

class MissionCatalogue {
public:
    using Records = std::function<const std::vector<MissionData>&()>;

    // The records the missions come from: the packaged list unless replaced (tests).
    static Records& Source();
    // The missions of parent (the first of objects' moving bodies with that id), in list order.
    static void Build(IObjects& objects, SolarObject& parent, const SolarConstructor::MissionSink& store);
    // The warning line of the missions left out since the last report, records whose parent was
    // never built among them; nothing when none. Starts a new report.
    static void Report();
    // The warning Report would log now, empty when none.
    static std::string LeftOutText();
    // Forgets what was built and left out (tests).
    static void Reset();
};

}  // namespace Tarq::Sky
