/*
 * Turns a row into a shared, immutable observer place, passing the fields in the order the
 * constructor takes them.
 */
#include "sky/catalogue/ProxyLocation.h"

namespace Tarq::Sky {

LocationService::LocationPtr ProxyLocation::Convert(const ProxyLocation& p) {
    return std::make_shared<const LocationService::Location>(p.id, p.Name, p.Search, p.TimeZone, p.Country, p.Latitude,
                                                             p.Longitude, p.Altitude);
}

}  // namespace Tarq::Sky
