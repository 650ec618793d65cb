/*
 * Answers a body's equator orientation by asking the body itself, at the requested date or at the
 * stored epoch when frozen.
 */
#include "ephemeris/BodyMeanEquatorFrame.h"

#include "engine/core/Log.h"

namespace Tarq::Astronomy {

namespace {
void CheckBody(const std::shared_ptr<IBodyMath>& body) {
    if (!body) Engine::Log::Error("BodyMeanEquatorFrame.ctor.Null equatorObject");
}
}  // namespace

BodyMeanEquatorFrame::BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject)
    : _equatorObject(std::move(equatorObject)), _freezeEpoch(2451545.0), _isFrozen(false) {
    // Checks the member, because the parameter has been moved from and is already null. A null
    // body is only logged; construction goes on and getOrientation handles it.
    CheckBody(_equatorObject);
}

BodyMeanEquatorFrame::BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject, double freezeEpoch)
    : _equatorObject(std::move(equatorObject)), _freezeEpoch(freezeEpoch), _isFrozen(true) {
    CheckBody(_equatorObject);
}

MathLib::QuaternionD BodyMeanEquatorFrame::getOrientation(double tjd) {
    if (!_equatorObject) return MathLib::QuaternionD::identity;
    return _equatorObject->GetEquatorOrientation(_isFrozen ? _freezeEpoch : tjd);
}

}  // namespace Tarq::Astronomy
