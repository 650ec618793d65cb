#include "sky/PlanetNavigator.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

PlanetNavigator::PlanetNavigator(std::shared_ptr<LocationObserver> otherObserver)
    : _centerCache([](const LocationObserver* o, const double& t) { return o->GetCenterVsopPosition(t); }),
      _forwardCache([](const LocationObserver* o, const double& t) {
          return o->GetBaseObjectLocalRotation(t) * o->GetLocalForward();
      }),
      _upCache([](const LocationObserver* o, const double& t) {
          return o->GetBaseObjectLocalRotation(t) * o->GetLocalDirection();
      }),
      _northPoleCache([](const LocationObserver* o, const double& t) {
          return o->GetBaseObjectLocalRotation(t) * Vector3D(0, 1, 0);
      }),
      _positionCache([](const LocationObserver* o, const double& t) {
          return o->GetBaseObjectLocalRotation(t) * o->GetLocalPosition();
      }) {
    SetObserver(std::move(otherObserver));
}

PlanetNavigator::PlanetNavigator(SolarObject* planet, LocationService::Location location)
    : PlanetNavigator(std::make_shared<LocationObserver>(planet, location)) {}

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other) : PlanetNavigator(other._observer) { _JD = other._JD; }

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other, double otherJd) : PlanetNavigator(other) {
    _JD = otherJd;
}

void PlanetNavigator::SetObserver(std::shared_ptr<LocationObserver> observer) {
    _locationChanged.reset();
    _observer = std::move(observer);
    _locationChanged = _observer->LocationChanged.Subscribe([this] { Invalidate(); });
}

void PlanetNavigator::Invalidate() {
    _centerCache.Invalidate();
    _forwardCache.Invalidate();
    _upCache.Invalidate();
    _northPoleCache.Invalidate();
    _positionCache.Invalidate();
}

Vector3D PlanetNavigator::Center(double JD) const { return _centerCache.CachedData(_observer.get(), JD); }
Vector3D PlanetNavigator::Forward(double JD) const { return _forwardCache.CachedData(_observer.get(), JD); }
Vector3D PlanetNavigator::Up(double JD) const { return _upCache.CachedData(_observer.get(), JD); }
Vector3D PlanetNavigator::NorthPolePosition(double JD) const { return _northPoleCache.CachedData(_observer.get(), JD); }
Vector3D PlanetNavigator::Position(double JD) const { return _positionCache.CachedData(_observer.get(), JD); }

QuaternionD PlanetNavigator::LookRotation(double JD) const { return QuaternionD::LookRotation(Forward(JD), Up(JD)); }

QuaternionD PlanetNavigator::PlanetLocalRotation(double JD) const { return _observer->GetBaseObjectLocalRotation(JD); }

}  // namespace Tarq::Sky
