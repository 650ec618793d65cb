/*
 * Evaluates a spherical harmonic model of the magnetic field at one place and date. The
 * coefficient text is parsed once on first use and shared afterwards. The constructor does all the
 * work: it converts the place to geocentric coordinates, builds the Legendre functions, sums the
 * series and turns the result back to geodetic axes. The accessors then just read the three stored
 * components.
 */
#include "engine/platform/GeomagneticField.h"

#include <array>
#include <cmath>
#include <ctime>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace Engine {

// The coefficient file's text (generated from data/wmm/WMM2025.COF).
extern const char* const WorldMagneticModelText;

namespace {

constexpr int Degree = 12;
constexpr double ReferenceRadius = 6371.2;  // km, the model's
constexpr double EquatorRadius = 6378.137;  // km, WGS-84
constexpr double Flattening = 1 / 298.257223563;

struct Model {
    double epoch = 0;
    std::string name;
    // Gauss coefficients and their yearly change, nT and nT a year, by degree n and order m.
    std::array<std::array<double, Degree + 1>, Degree + 1> g{}, h{}, gDot{}, hDot{};
};

// Header "EPOCH NAME DATE", then "n m g h g' h'" lines, ended by a line of 9s.
Model Read() {
    Model model;
    std::istringstream in(WorldMagneticModelText);
    std::string line;
    std::getline(in, line);
    std::istringstream header(line);
    if (!(header >> model.epoch >> model.name)) throw std::runtime_error("GeomagneticField: bad coefficient header");
    int rows = 0;
    // The line of 9s ends the data; whatever follows it is not read.
    while (std::getline(in, line) && line.rfind("9999", 0) != 0) {
        std::istringstream fields(line);
        int n = 0, m = 0;
        double g = 0, h = 0, gd = 0, hd = 0;
        // The range check also protects the arrays below, which are indexed directly by n and m.
        if (!(fields >> n >> m >> g >> h >> gd >> hd) || n < 1 || n > Degree || m < 0 || m > n)
            throw std::runtime_error("GeomagneticField: bad coefficient line '" + line + "'");
        model.g[n][m] = g, model.h[n][m] = h, model.gDot[n][m] = gd, model.hDot[n][m] = hd;
        ++rows;
    }
    // Degree n has n + 1 rows (m from 0 to n), so degrees 1 to 12 give 12 * 15 / 2 = 90.
    if (rows != Degree * (Degree + 3) / 2) throw std::runtime_error("GeomagneticField: incomplete coefficient file");
    return model;
}

const Model& TheModel() {
    // Initialised once, even with several threads calling. If Read throws, the next call reads
    // again.
    static const Model model = Read();
    return model;
}

}  // namespace

GeomagneticField::GeomagneticField(double latitude, double longitude, double heightMetres, double decimalYear) {
    const Model& model = TheModel();
    const double rad = std::numbers::pi / 180;
    const double phi = latitude * rad, lambda = longitude * rad, height = heightMetres / 1000;

    // Geodetic to geocentric spherical coordinates on WGS-84.
    const double e2 = Flattening * (2 - Flattening);
    const double sinPhi = std::sin(phi);
    // Radius of curvature in the prime vertical, in km; at the equator it is the equator radius
    // itself.
    const double rc = EquatorRadius / std::sqrt(1 - e2 * sinPhi * sinPhi);
    // p is the distance from the Earth's axis and z the height above the equatorial plane.
    const double p = (rc + height) * std::cos(phi), z = (rc * (1 - e2) + height) * sinPhi;
    const double r = std::hypot(p, z);
    const double phiC = std::asin(z / r);

    // Schmidt semi-normalised associated Legendre functions of sin(phiC) and their derivatives by
    // the colatitude theta: Gauss-normalised by recursion, then scaled.
    const double cosT = std::sin(phiC), sinT = std::cos(phiC);
    double P[Degree + 1][Degree + 1] = {}, dP[Degree + 1][Degree + 1] = {}, S[Degree + 1][Degree + 1] = {};
    P[0][0] = 1;
    S[0][0] = 1;
    // Degrees must rise, since each row is built from the one or two before it. The derivatives
    // follow from the same recursion by the product rule.
    for (int n = 1; n <= Degree; ++n) {
        // Must be set before the inner loop, which derives S[n][m] from S[n][m - 1].
        S[n][0] = S[n - 1][0] * (2 * n - 1) / n;
        for (int m = 0; m <= n; ++m) {
            if (m == n) {
                P[n][n] = sinT * P[n - 1][n - 1];
                dP[n][n] = sinT * dP[n - 1][n - 1] + cosT * P[n - 1][n - 1];
            } else {
                // Degree 1 has no row n - 2, hence the guards. For n = 2, m = 0, k is 1/3 and P is
                // cosT² - 1/3; scaled by S = 1.5 this gives the usual (3 cosT² - 1) / 2.
                const double k = n == 1 ? 0 : double((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3));
                P[n][m] = cosT * P[n - 1][m] - (n > 1 ? k * P[n - 2][m] : 0);
                dP[n][m] = cosT * dP[n - 1][m] - sinT * P[n - 1][m] - (n > 1 ? k * dP[n - 2][m] : 0);
            }
            if (m > 0) S[n][m] = S[n][m - 1] * std::sqrt(double((n - m + 1) * (m == 1 ? 2 : 1)) / (n + m));
        }
    }

    // The field in spherical axes (north along the geocentric meridian, east, down).
    const double dt = decimalYear - model.epoch;
    double xs = 0, ys = 0, zs = 0;
    // Starts at the square because the loop multiplies before use, so degree 1 gets the cube.
    double ratio = ReferenceRadius / r, power = ratio * ratio;  // (a/r)^(n+2), from n = 0
    for (int n = 1; n <= Degree; ++n) {
        power *= ratio;
        for (int m = 0; m <= n; ++m) {
            const double g = model.g[n][m] + dt * model.gDot[n][m], h = model.h[n][m] + dt * model.hDot[n][m];
            const double c = std::cos(m * lambda), s = std::sin(m * lambda);
            const double Pn = S[n][m] * P[n][m], dPn = S[n][m] * dP[n][m];
            xs += power * (g * c + h * s) * dPn;
            ys += power * m * (g * s - h * c) * Pn;
            // Subtracted because the radial component points outwards while z counts downwards.
            zs -= power * (n + 1) * (g * c + h * s) * Pn;
        }
    }
    // The east component carries 1 / sin(theta), which is 1 / cos(phiC). It is the same for each
    // term, so it is applied once to the sum.
    ys /= std::cos(phiC);

    // Back to the geodetic axes.
    const double tilt = phiC - phi;
    _x = xs * std::cos(tilt) - zs * std::sin(tilt);
    _y = ys;
    _z = xs * std::sin(tilt) + zs * std::cos(tilt);
}

// atan2 keeps the quadrant, giving -180 to 180 degrees, negative for west.
double GeomagneticField::Declination() const { return std::atan2(_y, _x) * 180 / std::numbers::pi; }

double GeomagneticField::DecimalYear(double unixSeconds) {
    // Rounds down also before 1970: -0.25 becomes second -1, and the fraction 0.75 is added back
    // below.
    const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm utc{};
    gmtime_r(&t, &utc);
    const int year = utc.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // tm_yday counts from 0, so midnight on 1 January gives exactly the whole year.
    const double seconds = utc.tm_yday * 86400.0 + utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec +
                           (unixSeconds - std::floor(unixSeconds));
    return year + seconds / ((leap ? 366 : 365) * 86400.0);
}

double GeomagneticField::Epoch() { return TheModel().epoch; }
std::string GeomagneticField::ModelName() { return TheModel().name; }

}  // namespace Engine
