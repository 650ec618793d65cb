/*
 * Turns a nebula's stored angle, axis and sky coordinates into the rotation and direction that
 * place its model.
 */
#include "sky/catalogue/DSONebulaInfo.h"

#include "sky/SkyUtils.h"

namespace Tarq::Sky {

Engine::Quaternion DSONebulaInfo::BaseRotation() const { return Engine::Quaternion::AngleAxis(angle, BaseAxis()); }

Engine::Vector3 DSONebulaInfo::position() const { return static_cast<Engine::Vector3>(SkyUtils::RaDecToWorld(ra, dec)); }

}  // namespace Tarq::Sky
