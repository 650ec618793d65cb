#pragma once
// The observer on a body for any Julian date: the body's heliocentric centre, the observer's up,
// north and position in world axes, and the orientation of the local frame (z north, y up, x east).
// One remembered value per quantity, keyed by the date alone; the body's rotation at a date is
// computed once for all of them, and the observer's place and vertical on the body once per
// place. A change of the observer's place forgets them all. Main thread.
#include <memory>
#include <optional>

#include "engine/core/Signal.h"
#include "math/Cache.h"
#include "sky/INavigator.h"
#include "sky/LocationObserver.h"

namespace Tarq::Sky {

class PlanetNavigator : public INavigator {
public:
    static constexpr double DefaultJD = 2456426.5;

    explicit PlanetNavigator(std::shared_ptr<LocationObserver> otherObserver);
    PlanetNavigator(SolarObject* planet, LocationService::Location location);
    // Shares other's observer and takes its date.
    PlanetNavigator(const PlanetNavigator& other);
    PlanetNavigator(const PlanetNavigator& other, double otherJd);
    PlanetNavigator& operator=(const PlanetNavigator&) = delete;

    LocationObserver& Observer() const { return *_observer; }
    const std::shared_ptr<LocationObserver>& SharedObserver() const { return _observer; }
    double JD() const { return _JD; }
    void SetJD(double value) { _JD = value; }

    MathLib::Vector3D Position(double JD) const override;
    MathLib::Vector3D Center(double JD) const override;
    MathLib::Vector3D Forward(double JD) const override;
    MathLib::Vector3D Up(double JD) const override;
    MathLib::QuaternionD LookRotation(double JD) const override;
    MathLib::QuaternionD PlanetLocalRotation(double JD) const override;
    MathLib::Vector3D NorthPolePosition(double JD) const;

    // At the navigator's own date.
    MathLib::Vector3D Position() const { return Position(_JD); }
    MathLib::Vector3D Center() const { return Center(_JD); }
    MathLib::Vector3D Forward() const { return Forward(_JD); }
    MathLib::Vector3D Up() const { return Up(_JD); }
    MathLib::Vector3D NorthPolePosition() const { return NorthPolePosition(_JD); }
    MathLib::QuaternionD LookRotation() const { return LookRotation(_JD); }

private:
    using VectorCache = MathLib::Cache<const LocationObserver*, double, MathLib::Vector3D>;

    // The observer in the body's own axes: fixed while the place is.
    struct Place {
        MathLib::Vector3D position, up, forward;
    };

    void SetObserver(std::shared_ptr<LocationObserver> observer);
    void Invalidate();
    // The memos below hold the answers of one precision (Orrery::PrecisionScope): a search's
    // coarser Earth orientation never serves the frame, nor the frame's a search.
    void FollowPrecision() const;
    MathLib::QuaternionD Rotation(double JD) const;
    const Place& LocalPlace() const;

    std::shared_ptr<LocationObserver> _observer;
    double _JD = DefaultJD;
    // The body's rotation at _rotationJD (0: none remembered).
    mutable double _rotationJD = 0;
    mutable double _precision = 0;
    mutable MathLib::QuaternionD _rotation;
    mutable std::optional<Place> _place;
    mutable VectorCache _centerCache;
    mutable VectorCache _forwardCache;
    mutable VectorCache _upCache;
    mutable VectorCache _northPoleCache;
    mutable VectorCache _positionCache;
    Engine::Connection _locationChanged;
};

}  // namespace Tarq::Sky
