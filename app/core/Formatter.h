#pragma once
// The application's clock-time text. A least stand-in of the interface's formatter: only the
// time of day is here, until the interface's own formatter takes its place.
#include <string>

#include "engine/text/DateTime.h"

namespace Tarq::Zandrel {

class Formatter {
public:
    // "%H:mm" (a 24-hour clock, no leading zero), or "%h:mm tt" when the device shows a 12-hour
    // clock, in the region's culture.
    static std::string FormatTime(const Engine::DateTime& time);
};

}  // namespace Tarq::Zandrel
