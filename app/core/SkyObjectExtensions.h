#pragma once
// Questions about any sky object that the Mirosa classes ask: whether a solar object rests on its
// parent or is being launched at a date, its position model now, the position to use as a zero
// point, its common parent with another, whether a flight to it needs a preflight, and whether
// the orrery shows it. Non-solar objects (stars) answer from their catalogue position. Main thread.
#include <string>

#include "ephemeris/IBodyMath.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sky/SkyObject.h"

namespace Tarq::Mirosa {

struct SkyObjectExtensions {
    static bool IsStationarSolarObject(const Sky::SkyObject* obj, double jd);
    // At the clock's date.
    static bool IsStationar(const Sky::SkyObject* obj);
    static bool IsSolarObjectAtLaunch(const Sky::SkyObject* obj, double jd);
    // Body-fixed to world (left-handed): a solar object's own rotation; any other object (a star)
    // turns as the Sun does, about the ecliptic pole once in 25.05 days.
    static MathLib::QuaternionD GetLocalRotation(const Sky::SkyObject* obj, double jd);
    static std::string GetIconName(const Sky::SkyObject* obj);
    // The position model of the solar object's segment at the clock's date; none otherwise.
    static Astronomy::IBodyMath* GetBodyMath(const Sky::SkyObject* obj);
    static const Sky::SkyObject* GetParent(const Sky::SkyObject*, double) { return nullptr; }
    static MathLib::Vector3D GetScaledRealPosition(const Sky::SkyObject* obj, double jd);
    static MathLib::Vector3D GetPositionForZeroPoint(const Sky::SkyObject* obj);
    static std::string Log(const Sky::SkyObject* obj);
    static const Sky::SkyObject* GetCommonParent(const Sky::SkyObject* a, const Sky::SkyObject* b);
    static const Sky::SkyObject* GetCommonParentWithDifferentJD(const Sky::SkyObject* a, const Sky::SkyObject* b,
                                                                double, double) {
        return GetCommonParent(a, b);
    }
    static bool PreflightRequired(const Sky::SkyObject* obj, double JD, bool directFlight);
    static bool IsEnabledInOrrery(const Sky::SkyObject* obj);
};

}  // namespace Tarq::Mirosa
