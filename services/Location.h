#pragma once
// A place on the Earth: the observer of the navigator, a row of the city list, a device fix or a
// place typed in by the user. Immutable; shared through LocationPtr, where "absent" is null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tarq::LocationService {

class Location;
using LocationPtr = std::shared_ptr<const Location>;

class Location {
public:
    enum class Type : int32_t { Default = 0, User = 1, GPS = 2 };

    static constexpr double equatorRadius = 6378137.0;
    static constexpr double verticalRadius = 6356752.3141;
    static constexpr double metersInEquatorGradus = equatorRadius * 3.14159265358979323846 / 180.0;
    static constexpr double metersInMeridianGradus = verticalRadius * 3.14159265358979323846 / 180.0;

    // The built-in default place.
    Location();
    Location(double latitude, double longitude, double altitude);
    Location(double latitude, double longitude, double altitude, std::optional<std::string> timezone,
             Type locationType);
    Location(double latitude, double longitude, double altitude, Type locationType);
    // A copy of `other` as another kind of place.
    Location(Type type, const Location& other);
    Location(int32_t id, std::optional<std::string> name, std::optional<std::string> search,
             std::optional<std::string> timeZone, std::optional<std::string> country, double latitude,
             double longitude, double altitude);
    Location(int32_t id, std::optional<std::string> name, std::optional<std::string> search,
             std::optional<std::string> timeZone, std::optional<std::string> country, double latitude,
             double longitude, double altitude, int32_t population, int32_t airportType);

    int32_t id() const { return _id; }
    const std::optional<std::string>& Name() const { return _name; }
    const std::optional<std::string>& Search() const { return _search; }
    const std::optional<std::string>& TimeZone() const { return _timeZone; }
    const std::optional<std::string>& Country() const { return _country; }
    int32_t Population() const { return _population; }
    int32_t AirportType() const { return _airportType; }
    double Latitude() const { return _latitude; }
    double Longitude() const { return _longitude; }
    double Altitude() const { return _altitude; }
    Type type() const { return _type; }

    // Metres, on an equirectangular approximation of the WGS-84 ellipsoid; altitudes take no part.
    static double Distance(const Location& loc1, const Location& loc2);
    double Distance(const Location& that) const { return Distance(*this, that); }
    // Present and this very object, or closer than precisionDistance metres.
    bool Equals(const Location* other, double precisionDistance) const;

    static double DegToDec(int deg, int min, int sec);
    static void DecToDeg(double dec, int& deg, int& min, int& sec, int& signIndex);

    // The hemisphere letters are the tags "COMMON_NORTH_LETTER" (SOUTH, EAST, WEST) of the table
    // "common" in the active language.
    std::string ToStringLatitude(bool isLong) const;
    std::string ToStringLongitude(bool isLong) const;
    std::string ToString(bool isLong) const;
    std::string ToString() const { return ToString(false); }
    static std::string ToStringCoordinate(double coordinate, const std::string& positive, const std::string& negative,
                                          bool isLong);

    // Same id, coordinates, altitude, kind and time zone (NaN equals NaN); names take no part.
    bool Equals(const Location* other) const;
    bool Equals(const Location& other) const { return Equals(&other); }
    int32_t GetHashCode() const;
    bool operator==(const Location& other) const { return Equals(&other); }
    bool operator!=(const Location& other) const { return !Equals(&other); }
    // The equality of possibly absent places: both absent, or the same object, or Equals.
    static bool AreEqual(const Location* a, const Location* b);
    static bool AreEqual(const LocationPtr& a, const LocationPtr& b) { return AreEqual(a.get(), b.get()); }

private:
    int32_t _id = -1;
    std::optional<std::string> _name;
    std::optional<std::string> _search;
    std::optional<std::string> _timeZone;
    std::optional<std::string> _country;
    int32_t _population = 0;
    int32_t _airportType = 0;
    double _latitude = 0;
    double _longitude = 0;
    double _altitude = 0;
    Type _type = Type::User;
};

}  // namespace Tarq::LocationService
