/*
 * Formats a direction, and a direction with its time, as short text with fixed decimals.
 */
#include "satellites/track/AzElTime.h"

#include <cstdio>
#include <numbers>

namespace Corvath::Trellow::Track {

std::string AzEl::ToString(bool showElevation, bool degrees) const {
    const double k = degrees ? 180.0 / std::numbers::pi : 1.0;
    char buffer[64];
    if (showElevation)
        std::snprintf(buffer, sizeof buffer, "AZ: %.1f EL: %.1f", Azimuth * k, Elevation * k);
    else
        std::snprintf(buffer, sizeof buffer, "AZ: %.1f", Azimuth * k);
    return buffer;
}

std::string AzElTime::ToString(bool showElevation, bool degrees) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6.2f: ", TimeMpe);
    // The AzEl:: qualifier selects the base's version; without it this call would recurse without
    // end.
    return buffer + AzEl::ToString(showElevation, degrees);
}

}  // namespace Corvath::Trellow::Track
