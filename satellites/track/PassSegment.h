#pragma once
// One stretch of a pass sampled once a second in which the satellite is either visible from the
// station or hidden (below the horizon or behind a mask).
#include <string>

#include "satellites/track/AzElTime.h"

namespace Corvath::Trellow::Track {

class PassSegment {
public:
    // Throws std::invalid_argument "Start time may not exceed stop time".
    PassSegment(const AzElTime& start, const AzElTime& stop, bool isVisible);

    AzElTime Start;
    AzElTime Stop;
    bool IsVisible;

    // Each sample stands for one second, so a one-sample segment lasts a second.
    double DurationMin() const { return Stop.TimeMpe - Start.TimeMpe + 0.016666666666666666; }
    // "{start} {stop} {T|F} {DurationMin,4:F2}"
    std::string ToString(bool showElevation, bool degrees) const;
};

}  // namespace Corvath::Trellow::Track
