/*
 * Rounds and clamps the bounds of the quiet hours, maps them linearly to and from the slider and
 * formats them as clock times.
 */
#include "app/core/DoNotDisturbHelper.h"

#include <cmath>

#include "app/core/Formatter.h"
#include "engine/text/DateTime.h"

namespace Tarq::Zandrel {

float DoNotDisturbHelper::FilterHour(float hour) {
    // Rounds the doubled magnitude and restores the sign after: -0.75 gives 1.5, then 2, then
    // -1.0.
    float r = std::trunc(std::fabs(hour) * 2 + 0.5f);
    if (hour < 0) r = -r;
    r *= 0.5f;
    if (r < MinEveningHour) return MinEveningHour;
    if (r > MaxMorningHour) return MaxMorningHour;
    return r;
}

float DoNotDisturbHelper::HourToNormalized(float hour) {
    return (hour - MinEveningHour) / (MaxMorningHour - MinEveningHour);
}

float DoNotDisturbHelper::NormalizedToHour(float normalized) {
    return MinEveningHour + (MaxMorningHour - MinEveningHour) * normalized;
}

std::string DoNotDisturbHelper::FormatHour(float hour) {
    // -0.5 becomes 23.5: hour 23, and 1410 % 60 = 30 minutes.
    if (hour < 0) hour += 24;
    const int hours = static_cast<int>(hour);
    const int minutes = static_cast<int>(hour * 60) % 60;
    return Formatter::FormatTime(Engine::DateTime(2000, 1, 1, hours % 24, minutes, 0));
}

}  // namespace Tarq::Zandrel
