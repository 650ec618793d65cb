/*
 * Measures the ground between two places, turns decimal degrees into degrees, minutes and seconds
 * and back, and writes, compares and hashes places. Texts run from ToString through
 * ToStringCoordinate to DecToDeg, which picks the hemisphere, and on to Split, which cuts the
 * angle. Equals and GetHashCode lean on SameDouble and HashDouble, a pair bound by one rule:
 * doubles that count as equal must hash alike, so a change to one needs a matching change to the
 * other.
 */
#include "services/Location.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "framework/Localization.h"

namespace Tarq::LocationService {

namespace {

// The usual hash of a double: both zeros alike, every NaN alike, else the two halves XORed.
int32_t HashDouble(double x) {
    // Minus zero equals zero but has its sign bit set, so hashing its bits would give equal places
    // different hashes.
    if (x == 0) return 0;
    // NaNs come in many bit patterns that SameDouble counts as equal, so one fixed pattern stands
    // for them. It is the pattern of infinity, which costs no more than a collision.
    uint64_t bits = std::isnan(x) ? 0x7FF0000000000000ULL : std::bit_cast<uint64_t>(x);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Degrees, minutes and seconds of a non-negative angle; a hair below a whole unit counts as it.
void Split(double a, int& deg, int& min, int& sec) {
    // The casts truncate, so the tolerance is added before each. For 11 - 1e-12 the degrees come
    // out as 11, the remainder is a tiny negative number, and minutes and seconds truncate to 0
    // instead of showing 10 59 59.
    deg = static_cast<int>(a + 1e-10);
    double r = (a - deg) * 60.0;
    min = static_cast<int>(r + 1e-10);
    sec = static_cast<int>((r - min) * 60.0 + 1e-10);
}

}  // namespace

Location::Location() : _latitude(55), _longitude(83), _altitude(150), _type(Type::Default) {}

Location::Location(double latitude, double longitude, double altitude)
    : _latitude(latitude), _longitude(longitude), _altitude(altitude), _type(Type::User) {}

Location::Location(double latitude, double longitude, double altitude, std::optional<std::string> timezone,
                   Type locationType)
    : _timeZone(std::move(timezone)),
      _latitude(latitude),
      _longitude(longitude),
      _altitude(altitude),
      _type(locationType) {}

Location::Location(double latitude, double longitude, double altitude, Type locationType)
    : _latitude(latitude), _longitude(longitude), _altitude(altitude), _type(locationType) {}

Location::Location(Type type, const Location& other) : Location(other) { _type = type; }

Location::Location(int32_t id, std::optional<std::string> name, std::optional<std::string> search,
                   std::optional<std::string> timeZone, std::optional<std::string> country, double latitude,
                   double longitude, double altitude)
    : Location(id, std::move(name), std::move(search), std::move(timeZone), std::move(country), latitude,
               longitude, altitude, 0, 0) {}

Location::Location(int32_t id, std::optional<std::string> name, std::optional<std::string> search,
                   std::optional<std::string> timeZone, std::optional<std::string> country, double latitude,
                   double longitude, double altitude, int32_t population, int32_t airportType)
    : _id(id),
      _name(std::move(name)),
      _search(std::move(search)),
      _timeZone(std::move(timeZone)),
      _country(std::move(country)),
      _population(population),
      _airportType(airportType),
      _latitude(latitude),
      _longitude(longitude),
      _altitude(altitude),
      _type(Type::User) {}

double Location::Distance(const Location& loc1, const Location& loc2) {
    double d = loc2._longitude - loc1._longitude;
    // Whole turns drop out first, leaving d between -360 and 360, so the single step below reaches
    // the short way round: from 179 to -179 d is -358 and becomes 2.
    d = d > 0 ? std::fmod(d, 360.0) : -std::fmod(-d, 360.0);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    double lat1 = std::clamp(loc1._latitude, -90.0, 90.0);
    double lat2 = std::clamp(loc2._latitude, -90.0, 90.0);
    // The latitude farther from the equator sets the length of a degree of longitude, which keeps
    // the result the same with the places swapped. For 60 and 10 it is 60, where the cosine is
    // about 0.5.
    double reference = std::abs(lat1) > std::abs(lat2) ? lat1 : lat2;
    double dy = (lat2 - lat1) * metersInMeridianGradus;
    // The degree-to-radian factor is the single-precision one, as the places were always measured.
    double dx = d * (std::cos(reference * 0.01745329238474369) * metersInEquatorGradus);
    return std::sqrt(dy * dy + dx * dx);
}

bool Location::Equals(const Location* other, double precisionDistance) const {
    if (!other) return false;
    return other == this || Distance(*this, *other) < precisionDistance;
}

double Location::DegToDec(int deg, int min, int sec) {
    // The sign comes from deg alone, and min and sec add to its magnitude: -33, 30, 0 gives 33.5,
    // then -33.5.
    double value = min / 60.0 + std::abs(deg) + sec / 3600.0;
    return deg < 0 ? -value : value;
}

void Location::DecToDeg(double dec, int& deg, int& min, int& sec, int& signIndex) {
    double a = std::abs(dec);
    // Folding past 180 crosses the antimeridian, so it flips the side: -190 is 170 E.
    signIndex = ((dec < 0) != (a > 180)) ? 1 : 0;
    // One fold suits magnitudes up to 360: 190 becomes 170 with signIndex 1, the west side.
    if (a > 180) a = 360 - a;
    Split(a, deg, min, sec);
}

std::string Location::ToStringCoordinate(double coordinate, const std::string& positive, const std::string& negative,
                                         bool isLong) {
    int d = 0, mi = 0, s = 0, side = 0;
    DecToDeg(coordinate, d, mi, s, side);
    std::string letter = Localization::Localize(side == 1 ? negative : positive, "common");
    auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
    std::string text = std::to_string(d) + "\xC2\xB0 " + two(mi);
    // The short form cuts the seconds off without rounding, so 55.7558 reads 55 degrees 45
    // minutes.
    if (isLong) return text + "' " + two(s) + "''" + letter;
    return text + "'" + letter;
}

std::string Location::ToStringLatitude(bool isLong) const {
    return ToStringCoordinate(_latitude, "COMMON_NORTH_LETTER", "COMMON_SOUTH_LETTER", isLong);
}

std::string Location::ToStringLongitude(bool isLong) const {
    return ToStringCoordinate(_longitude, "COMMON_EAST_LETTER", "COMMON_WEST_LETTER", isLong);
}

std::string Location::ToString(bool isLong) const { return ToStringLatitude(isLong) + " " + ToStringLongitude(isLong); }

bool Location::Equals(const Location* other) const {
    if (!other) return false;
    if (other == this) return true;
    return _id == other->_id && SameDouble(_latitude, other->_latitude) && SameDouble(_longitude, other->_longitude) &&
           SameDouble(_altitude, other->_altitude) && _type == other->_type && _timeZone == other->_timeZone;
}

int32_t Location::GetHashCode() const {
    auto mix = [](uint32_t h, int32_t v) { return (h * 397u) ^ static_cast<uint32_t>(v); };
    // The time zone takes no part here though Equals compares it: equal places still hash alike,
    // and places differing by zone alone collide. Unsigned arithmetic lets the products wrap.
    uint32_t h = static_cast<uint32_t>(_id);
    h = mix(h, HashDouble(_latitude));
    h = mix(h, HashDouble(_longitude));
    h = mix(h, HashDouble(_altitude));
    h = mix(h, static_cast<int32_t>(_type));
    return static_cast<int32_t>(h);
}

bool Location::AreEqual(const Location* a, const Location* b) {
    // Covers two nulls as well as one shared object, so the next test is left with exactly one
    // null.
    if (a == b) return true;
    if (!a || !b) return false;
    return a->Equals(b);
}

}  // namespace Tarq::LocationService
