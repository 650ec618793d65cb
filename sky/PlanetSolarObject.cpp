/*
 * Supplies what planets, their moons and the Sun add to a general solar object: angular size,
 * corrected altitude, magnitude and texts for the information view. The constructor copies the
 * catalogue record and links the body to its parent's. Computations take a date and a navigator,
 * whose Center is heliocentric and whose Position is relative to that centre. SolarObject's own
 * methods answer the cases that need no special treatment here.
 */
#include "sky/PlanetSolarObject.h"

#include <cmath>

#include "sky/FormatUtils.h"
#include "sky/INavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

using MathLib::Vector3D;

namespace {

constexpr double AU = 23481.065876628472;  // Earth radii

std::unique_ptr<BaseSolarObject> MakeBody(const PlanetObject& planet, SolarObject* parent,
                                          std::shared_ptr<Astronomy::IBodyMath> objectMath) {
    return std::make_unique<BaseSolarObject>(planet.name, std::move(objectMath),
                                             parent ? parent->baseObject() : nullptr, planet.radius, true, 1);
}

}  // namespace

PlanetSolarObject::PlanetSolarObject(const PlanetObject& planet, SolarObject* parent,
                                     std::shared_ptr<Astronomy::IBodyMath> objectMath, bool isMoon)
    : SolarObject(planet.id, SkyObjectType::Planet, planet.name, MakeBody(planet, parent, std::move(objectMath)),
                  isMoon) {
    IsSelectable = planet.selectable;
    HasMissions = planet.hasMissions;
    ObjectModelType = static_cast<ModelType>(planet.hasModel);
    _fakeRadiusScale = planet.fakeRadiusScale;
    _fakeOrbitScale = planet.fakeOrbitScale;
    // Pluto circles the Pluto-Charon barycentre, which is itself enlarged.
    if (planet.id == 91 && parent) _fakeOrbitScale *= parent->FakeOrbitScale();
    _fakeGlobalScale = planet.fakeGlobalScale;
    const float scale = CatalogueText::PixelScale();
    // With a pixel scale of 2 a selectable planet gets 20, a selectable moon 12 and id 0 gets 24;
    // id 0 comes last so that its value wins, selectable or not.
    if (IsSelectable) MinAllowablePixelSize = scale * (isMoon ? 6 : 10);
    if (planet.id == 0) MinAllowablePixelSize = scale * 12;
}

// Saturn's size is taken from its rings, and the distance runs from the navigator's centre, not
// from the observer's place on the surface.
double PlanetSolarObject::AngularSize() {
    if (name() != "Saturn") return SolarObject::AngularSize();
    const double JD = TimeManager::Instance().JD();
    return std::atan2(SaturnRingRadius, baseObject()->GetPosition(JD, SkyCoreBase::NavigatorCenter()).magnitude());
}

double PlanetSolarObject::AngularSize(double JD, const INavigator& navigator) {
    if (name() != "Saturn") return SolarObject::AngularSize(JD, navigator);
    return std::atan2(SaturnRingRadius, baseObject()->GetPosition(JD, navigator.Center(JD)).magnitude());
}

double PlanetSolarObject::GetRiseSetCorrection(double JD, const INavigator& navigator) {
    return SolarObject::GetRiseSetCorrection(JD, navigator) + GetRefractionCorrection(JD, navigator);
}

double PlanetSolarObject::GetCorrectedAltitude(double JD, const INavigator& navigator) {
    // The same operations in the same order as GetAltitude + GetRiseSetCorrection (SolarObject's
    // apparent radius, then its refraction of the upper limb), so the sum is the same to the bit.
    // Apart from Saturn's ring, the disc's size is taken from the very vector the altitude is.
    double altitude = 0, size = 0;
    if (name() == "Saturn") {
        altitude = GetAltitude(JD, navigator);
        size = AngularSize(JD, navigator);
    } else {
        // Both terms are relative to the centre of the observer's body, so the difference points
        // from the observer to the planet.
        const MathLib::Vector3D v = GetPosition(JD, navigator.Center(JD)) - navigator.Position(JD);
        altitude = SkyUtils::Altitude(v, navigator.Up(JD));
        // The full angular diameter: a radius of 1 at a distance of 100 gives 2 atan(0.01), about
        // 0.02 radians or 1.15 degrees.
        size = 2 * std::atan2(baseObject()->Radius(), v.magnitude());
    }
    // The inner sum has to be formed first: floating-point addition is not associative, and
    // another grouping could change the last bits.
    return altitude + (ApparentRadius(size) + LimbRefraction(altitude, size));
}

// Apparent magnitude by a formula per id, lower being brighter. It rests on the distances from the
// Sun (r) and the observer (delta) in AU and on the phase angle, which is phi in radians and i in
// degrees. For id 4 with r 1.5, delta 0.5 and i 0, w is 5 log10(0.75), about -0.62, so m is about
// -1.92.
float PlanetSolarObject::GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) {
    const double phi = UnsignedPhaseAngle(sun, JD, navigator);
    const double i = phi * 57.29577951308232;
    const Vector3D E = navigator.Position(JD) + navigator.Center(JD);
    const Vector3D S = const_cast<SkyObject*>(sun)->GetPosition(JD, Vector3D::zero);
    const Vector3D P = GetPosition(JD, Vector3D::zero);
    const double delta = (P - E).magnitude() / AU;
    const double r = (P - S).magnitude() / AU;
    // For the Sun itself r is 0 and w becomes minus infinity, so case 0 must stay free of w.
    const double w = 5 * std::log10(r * delta);
    double m;
    switch (id()) {
        // The distance modulus, with delta turned from AU into parsecs; at 1 AU it gives about
        // -26.74.
        case 0: m = 4.83 + 5 * (std::log10(delta / 206264.806) - 1); break;
        case 1: m = 1.16 + w + 0.02838 * (i - 50) + 0.0001023 * (i - 50) * (i - 50); break;
        case 2: m = -4.00 + w + 0.01322 * i + 4.247e-7 * i * i * i; break;
        case 4: m = -1.30 + w + 0.01486 * i; break;
        case 5: m = -8.93 + w; break;
        case 6: {
            const double T = (JD - 2451545) / 36525;
            const double I = (28.075216 - 0.012998 * T + 0.000004 * T * T) * 0.017453292519943295;
            const double N = (169.50847 + 1.394681 * T + 0.000412 * T * T) * 0.017453292519943295;
            const Vector3D g = P - navigator.Center(JD);
            const double lambda = std::atan2(g.z, g.x);
            const double beta = std::atan2(-g.y, std::sqrt(g.x * g.x + g.z * g.z));
            // The sine of the ring plane's tilt to the line of sight. Edge-on it is 0 and the
            // rings add nothing; at 0.4 they change m by -1.04 + 0.2 = -0.84.
            const double sinB = std::sin(I) * std::cos(beta) * std::sin(lambda - N) - std::cos(I) * std::sin(beta);
            m = -8.68 + w + 0.044 * i - 2.60 * std::fabs(sinB) + 1.25 * sinB * sinB;
            break;
        }
        case 7: m = -6.85 + w; break;
        case 8: m = -7.05 + w; break;
        case 31: {
            const double R = baseObject()->Radius() / AU;
            // Reflected light falls with the square of both distances, so doubling delta adds 2.5
            // log10(4), about 1.5 magnitudes.
            m = -26.73 - 2.5 * std::log10(0.272 * R * R * PhaseFunction(phi) / (3 * delta * delta * r * r));
            break;
        }
        case 91: m = -1.0 + w; break;
        default: return SolarObject::GetMagnitude(sun, JD, navigator);
    }
    return static_cast<float>(m);
}

std::optional<std::string> PlanetSolarObject::Comment() const {
    if (name() == "Pluto") return std::nullopt;
    if (!comment) {
        const std::string key = "syn_" + tag();
        std::string s = SkyText::Localize(key, "name");
        if (s == key) return std::nullopt;  // looked up again next time
        comment = s;
    }
    return comment;
}

// The named bodies are tested before IsMoon, so that a moon with a kind of its own is not given
// the general one.
std::optional<std::string> PlanetSolarObject::GetFiguresKind() const {
    const std::string t = tag();
    if (t == "Sun") return "sun";
    if (t == "Moon") return "moon";
    if (t == "Earth") return "earth";
    if (t == "Ninth") return "ninth";
    return IsMoon ? "planet_moons" : "planet";
}

std::string PlanetSolarObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Planets/" + baseObject()->Name());
}

bool PlanetSolarObject::AtlasAvailability() const {
    const std::string t = tag();
    return t == "Venus" || t == "Moon" || t == "Mars";
}

std::string PlanetSolarObject::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                              const INavigator& navigator) const {
    auto* self = const_cast<PlanetSolarObject*>(this);
    // Ninth shows prepared texts instead of computed values: APPARENT_DIAMETER looks up
    // APPARENT_DIAMETER_TAG_VALUE_Ninth, and a key that comes back unchanged counts as missing and
    // gives dashes.
    if (tag() == "Ninth") {
        const std::string k = key + "_TAG_VALUE_" + tag();
        std::string fixed = SkyText::Localize(k, "info");
        return fixed != k ? fixed : "---";
    }
    std::optional<std::string> v = self->BaseValueForKey(key, JD, sun, navigator);
    if (key == "APPARENT_DIAMETER" && name() == "Saturn") {
        // The qualified call bypasses the override and measures the disc alone; the unqualified
        // one after it includes the rings.
        const double d = self->SolarObject::AngularSize();
        const double r = self->AngularSize();
        v = FormatUtils::DegreeToString(d * 57.295780181884766, false) + " (" + SkyText::Localize("with_rings") + ": " +
            FormatUtils::DegreeToString(r * 57.295780181884766, false) + ")";
    }
    // A missing and an empty value both become a dash for this key; for other keys a missing value
    // ends as an empty string.
    if (key == "SATELLITES" && (!v || v->empty())) v = "-";
    return v.value_or("");
}

}  // namespace Tarq::Sky
