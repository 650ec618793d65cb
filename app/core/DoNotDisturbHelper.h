#pragma once
// The rules of the two bounds of the quiet hours, during which no pass reminder is given. Hours
// are counted from local midnight with the evening ones negative (-0.5 is 23:30 of the evening
// before, 6.5 is 06:30), kept on half hours and within [MinEveningHour, MaxMorningHour]. The
// settings menu's range slider spans that range as [0, 1].
#include <string>

namespace Tarq::Zandrel {

class DoNotDisturbHelper {
public:
    DoNotDisturbHelper() = delete;

    static inline float MinEveningHour = -2;  // 22:00
    static inline float MaxMorningHour = 10;  // 10:00

    // The nearest half hour (halves away from zero), then clamped to the range.
    static float FilterHour(float hour);
    static float HourToNormalized(float hour);
    static float NormalizedToHour(float normalized);
    // The bound as a clock time of the local day, by the application's time formatter.
    static std::string FormatHour(float hour);
};

}  // namespace Tarq::Zandrel
