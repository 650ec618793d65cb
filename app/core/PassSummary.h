#pragma once
// What the main job tells at each start: the satellite it tracks, the date of its elements, where
// the observer stands and its next passes (rise and set in UTC, highest altitude, whether the eye
// can see it), or why there are none. Main thread.
#include <optional>
#include <string>
#include <vector>

namespace Tarq::Sky {
class Satellite;
}

namespace Tarq::Zandrel {

class SkyCore;

class PassSummary {
public:
    // Beyond this many days from their epoch, element sets give passes minutes off.
    static constexpr double MaxElementsAge = 14;
    // "YYYY-MM-DD HH:MM UTC".
    static std::string UtcText(double JD);
    // "55.00° N, 83.00° E, 150 m".
    static std::string PlaceText(double latitude, double longitude, double altitude);
    // "<UTC> or <UTC> (or ...)" text of a date or time given on the command line: "YYYY-MM-DD",
    // "YYYY-MM-DDTHH:MM[:SS][Z]" or with a space; none when malformed or out of range.
    static std::optional<double> ParseUtc(const std::string& text);

    // The heading and up to count passes of the selected satellite; empty when nothing is selected.
    static std::vector<std::string> Lines(SkyCore& core, int count = 3);
};

}  // namespace Tarq::Zandrel
