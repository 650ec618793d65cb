/*
 * Turns a dated series of ellipses into one position function that passes smoothly from each
 * ellipse to the next. Both constructors fill _orbits and end in FinishInit, which prepares one
 * rotation for each neighbouring pair; GetPosition picks the ellipse by date, bends it toward its
 * successor and converts the result to world axes. The epochs must ascend, because the lookup is a
 * binary search. A list passed in stays shared with the caller, so changing its ellipses later
 * would leave the prepared rotations and the maximum eccentricity out of date.
 */
#include "ephemeris/legs/MultiEllipseBodyMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "ephemeris/BodyMath.h"
#include "ephemeris/BodyMeanEquatorFrame.h"
#include "ephemeris/legs/LegGeometry.h"

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;
using Planets::Orrery::EllipticalOrbit;

namespace {

// Columns count from 0, and messages show the last one inclusively: start 51 and width 22 print as
// 51-72.
struct Column {
    const char* name;
    size_t start, width;
};

constexpr Column kEpoch{"epoch", 0, 17}, kEC{"EC", 51, 22}, kIN{"IN", 99, 22}, kOM{"OM", 123, 22}, kW{"W", 147, 22},
    kMA{"MA", 219, 22}, kA{"A", 267, 22}, kPR{"PR", 315, 22};

std::string Where(size_t line, const Column& c) {
    return "element table line " + std::to_string(line) + ", " + c.name + " (columns " + std::to_string(c.start) + "-" +
           std::to_string(c.start + c.width - 1) + ")";
}

// A decimal number with '.' and an optional exponent, blanks around it allowed.
double Field(const std::string& text, size_t line, const Column& c) {
    // Has to come before the view below, which is built from a raw pointer and checks no length.
    // PR, for example, needs 315 + 22 = 337 characters.
    if (text.size() < c.start + c.width)
        throw std::invalid_argument(Where(line, c) + ": the line is too short (" + std::to_string(text.size()) +
                                    " characters)");
    std::string_view f(text.data() + c.start, c.width);
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
    std::string_view digits = f;
    // std::from_chars does not accept a leading plus sign.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // std::from_chars would also take words such as "nan" and "inf"; the character test refuses
    // them, and a blank field fails as empty.
    const bool decimal = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char ch) {
        return (ch >= '0' && ch <= '9') || ch == '.' || ch == 'e' || ch == 'E' || ch == '+' || ch == '-';
    });
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check catches text that only begins as a number: "1.5-3" passes the character test,
    // but parsing stops after 1.5.
    if (!decimal || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        throw std::invalid_argument(Where(line, c) + ": not a number: \"" + std::string(f) + "\"");
    return value;
}

}  // namespace

std::vector<std::string> MultiEllipseBodyMath::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs one step past the text so that a last line without a line end is kept too. Between CR
    // and LF lies an empty piece, which is dropped.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i > start) lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

MultiEllipseBodyMath::MultiEllipseBodyMath(const std::vector<std::string>& lines)
    : _orbits(std::make_shared<Ellipses>()) {
    double firstA = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Skipped lines still count in n, so a message gives the position in the list passed in.
        // The lone "\r" is an empty line of a CRLF text split at LF only.
        if (line.empty() || line == "\r") continue;
        const size_t n = i + 1;  // lines are counted from 1 in messages
        const double epoch = Field(line, n, kEpoch), EC = Field(line, n, kEC), IN = Field(line, n, kIN),
                     OM = Field(line, n, kOM), W = Field(line, n, kW), MA = Field(line, n, kMA), A = Field(line, n, kA),
                     PR = Field(line, n, kPR);
        if (_orbits->empty()) firstA = A;
        // The ellipse takes its pericenter distance in kilometres, (1 - EC) * A: with EC 0.5 and A
        // 2 AU that is 1 AU, or 149597870.7 km.
        _orbits->emplace_back((1 - EC) * A * 149597870.7, EC, IN, OM, W, MA, PR, epoch, false);
    }
    if (_orbits->empty()) throw std::invalid_argument("element table: no element lines");
    orbitSize = firstA * AUToEarthRadii;
    _bodyFrame = BodyMath::EclipticFrame();
    _orbitFrame = BodyMath::EclipticFrame();
    FinishInit();
}

MultiEllipseBodyMath::MultiEllipseBodyMath(std::shared_ptr<Ellipses> ellipses,
                                           std::unique_ptr<Planets::Orrery::RotationModel> rotation,
                                           std::shared_ptr<ReferenceFrame> bodyFrame,
                                           std::shared_ptr<IBodyMath> parentOfOrbitFrame)
    : _orbits(std::move(ellipses)) {
    if (!_orbits || _orbits->empty()) throw std::invalid_argument("MultiEllipseBodyMath: no ellipses");
    _rotation = std::move(rotation);
    _bodyFrame = std::move(bodyFrame);
    _orbitFrame = std::make_shared<BodyMeanEquatorFrame>(std::move(parentOfOrbitFrame));
    orbitSize = _orbits->front().getBoundingRadius() * KilometersToEarthRadii;
    FinishInit();
}

void MultiEllipseBodyMath::FinishInit() {
    maxEccentricity = 0;
    for (const EllipticalOrbit& e : *_orbits) maxEccentricity = std::max(maxEccentricity, e.eccentricity);
    _corrections.clear();
    for (size_t i = 0; i + 1 < _orbits->size(); ++i) {
        EllipticalOrbit& a = (*_orbits)[i];
        EllipticalOrbit& b = (*_orbits)[i + 1];
        // Both directions are taken at the later epoch, the moment of the handover. A single
        // ellipse gives no rotation.
        _corrections.push_back(QuaternionD::FromToRotation(a.positionAtTime(b.epoch).normalized(),
                                                           b.positionAtTime(b.epoch).normalized()));
    }
}

int MultiEllipseBodyMath::OrbitIndex(double jd) const {
    const Ellipses& o = *_orbits;
    if (jd <= o.front().epoch) return 0;
    if (jd >= o.back().epoch) return static_cast<int>(o.size()) - 1;
    const auto it =
        std::upper_bound(o.begin(), o.end(), jd, [](double t, const EllipticalOrbit& e) { return t < e.epoch; });
    // The first epoch after jd belongs to the next ellipse, so the one before it is in force. The
    // two returns above keep the index from becoming -1 before the first epoch.
    return static_cast<int>(it - o.begin()) - 1;
}

double MultiEllipseBodyMath::Eccentricity(double jd) const { return (*_orbits)[OrbitIndex(jd)].eccentricity; }

Vector3D MultiEllipseBodyMath::GetPosition(double jd) {
    const int i = OrbitIndex(jd);
    Ellipses& o = *_orbits;
    Vector3D p = o[i].positionAtTime(jd);
    if (i + 1 < static_cast<int>(o.size())) {
        const double s = (jd - o[i].epoch) / (o[i + 1].epoch - o[i].epoch);
        // Before the first epoch s is negative, and the first ellipse is used unblended.
        if (s > 0) {
            const double f = LegGeometry::Ease(s);
            const double length = p.magnitude();
            const double next = o[i + 1].positionAtTime(jd).magnitude();
            // Direction and length are blended separately, since a straight mix of two vectors
            // would cut the corner and come out too short. Turning keeps the length, so the value
            // measured before still holds in the next line: with f 0.5 and lengths 100 and 104 the
            // factor is 1.02.
            p = QuaternionD::Slerp(QuaternionD::identity, _corrections[i], f) * p;
            p = p * (((1 - f) * length + f * next) / length);
        }
    }
    p = p * KilometersToEarthRadii;
    if (_orbitFrame) p = QuaternionD::Conjugate(_orbitFrame->getOrientation(jd)) * p;
    // The mirroring of x into world axes follows the frame rotation, which works on unmirrored
    // axes; GetCorrection comes last because it is already in world units.
    p = Vector3D(-p.x, p.y, p.z);
    if (GetCorrection) p += GetCorrection(jd);
    return p;
}

double MultiEllipseBodyMath::OrbitPeriod(double jd) { return (*_orbits)[OrbitIndex(jd)].getPeriod(); }

double MultiEllipseBodyMath::OrbitSize(double jd) {
    return (*_orbits)[OrbitIndex(jd)].getBoundingRadius() * KilometersToEarthRadii;
}

}  // namespace Tarq::Astronomy
