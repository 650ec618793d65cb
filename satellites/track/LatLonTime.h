#pragma once
// Points of an orbit's ground track: a sub-satellite latitude and longitude (radians) at a time in
// minutes past the element epoch; the apsides (highest and lowest points) and nodes (equator
// crossings) with their distance from the Earth's centre.
namespace Corvath::Trellow::Track {

struct LatLonTime {
    double LatitudeRad = 0.0;
    double LongitudeRad = 0.0;
    double TimeMpe = 0.0;

    LatLonTime() = default;
    LatLonTime(double radLat, double radLon, double timeMpe) : LatitudeRad(radLat), LongitudeRad(radLon), TimeMpe(timeMpe) {}
};

struct Apsis : LatLonTime {
    bool IsApogee = false;
    double RadiusKm = 0.0;

    Apsis(double radLat, double radLon, double timeMpe, bool isApogee, double kmRadius)
        : LatLonTime(radLat, radLon, timeMpe), IsApogee(isApogee), RadiusKm(kmRadius) {}
    bool IsPerigee() const { return !IsApogee; }
};

struct Node : LatLonTime {
    bool IsAscending = false;
    double RadiusKm = 0.0;

    Node(double radLat, double radLon, double timeMpe, bool isAscending, double kmRadius)
        : LatLonTime(radLat, radLon, timeMpe), IsAscending(isAscending), RadiusKm(kmRadius) {}
    bool IsDescending() const { return !IsAscending; }
};

}  // namespace Corvath::Trellow::Track
