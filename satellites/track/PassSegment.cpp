/*
 * Builds one stretch of a pass, refusing one that ends before it starts, and writes it as text.
 */
#include "satellites/track/PassSegment.h"

#include <cstdio>
#include <stdexcept>

namespace Corvath::Trellow::Track {

PassSegment::PassSegment(const AzElTime& start, const AzElTime& stop, bool isVisible)
    : Start(start), Stop(stop), IsVisible(isVisible) {
    // Equal times are allowed: a stretch of one sample starts and stops there and lasts 1/60
    // minute.
    if (start.TimeMpe > stop.TimeMpe) throw std::invalid_argument("Start time may not exceed stop time");
}

std::string PassSegment::ToString(bool showElevation, bool degrees) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %s %4.2f", IsVisible ? "T" : "F", DurationMin());
    return Start.ToString(showElevation, degrees) + " " + Stop.ToString(showElevation, degrees) + buffer;
}

}  // namespace Corvath::Trellow::Track
