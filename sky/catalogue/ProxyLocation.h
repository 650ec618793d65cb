#pragma once
#include <string>

#include "services/Location.h"

namespace Tarq::Sky {

// A row of the table Location: an observer place with its English name.
struct ProxyLocation {
    int id = 0;
    std::string Name;
    std::string Search;    // further words the place list matches; the English list's sort key
    std::string TimeZone;  // time-zone identifier
    std::string Country;
    double Latitude = 0;   // degrees, north positive
    double Longitude = 0;  // degrees, east positive
    double Altitude = 0;   // metres

    // The shared observer place of this row: a place of kind User, population and airport type 0.
    static LocationService::LocationPtr Convert(const ProxyLocation& proxyLocation);
};

}  // namespace Tarq::Sky
