#pragma once
// A small scene for the spacecraft legs: a spinning planet at a fixed heliocentric place and
// neighbour legs about it, each wrapped in an orbit cache of accuracy 0 (read straight through)
// with its parent's absolute position, as the orbit segments wrap them.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ephemeris/OrbitCache.h"
#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/UniformRotationModel.h"

namespace Tarq::Astronomy::Testing {

class LegScene {
public:
    // A planet at (500, 20, -300) Earth radii turning once a day about a pole tilted 23.4 degrees;
    // the circles' phases count from epoch (near the tests' dates, so that differences stay exact).
    explicit LegScene(double epoch_ = 2451545) : epoch(epoch_), planet(PointBody(MathLib::Vector3D(500, 20, -300))) {
        planet->SetRotation(
            std::make_unique<Planets::Orrery::Rotation::UniformRotationModel>(1.0, 30, 2451545, 23.4, 40));
        Wrap(planet, nullptr);
    }

    // Wraps body in a cache whose parent position is parent's absolute position.
    template <typename Body>
    std::shared_ptr<Body> Wrap(std::shared_ptr<Body> body, IBodyMath* parent) {
        OrbitCache::ParentPositionFunction parentPosition;
        if (parent) {
            OrbitCache* p = parent->Cache();
            parentPosition = [p](double jd) { return p->GetRealPositionFromCache(jd); };
        }
        caches.push_back(std::make_unique<OrbitCache>("leg", body, parentPosition, false, 0));
        body->SetCache(caches.back().get());
        return body;
    }

    // A circular orbit about the planet (radius in Earth radii, period in days), wrapped.
    std::shared_ptr<FunctionBody> Circle(double radius, double period, double tiltRad = 0.4) {
        auto body = std::make_shared<FunctionBody>(
            [=, e = epoch](double jd) {
                const double a = 2 * std::numbers::pi * (jd - e) / period;
                const double c = std::cos(a), s = std::sin(a);
                return MathLib::Vector3D(radius * c, radius * s * std::sin(tiltRad), radius * s * std::cos(tiltRad));
            },
            period);
        return Wrap(body, planet.get());
    }

    double epoch;
    std::shared_ptr<FunctionBody> planet;
    std::vector<std::unique_ptr<OrbitCache>> caches;
};

// The numeric velocity of a model at jd (central difference).
inline MathLib::Vector3D Velocity(IBodyMath& body, double jd, double h = 1e-6) {
    return (body.GetPosition(jd + h) - body.GetPosition(jd - h)) / (2 * h);
}

}  // namespace Tarq::Astronomy::Testing
