#pragma once
// The mean equator of a body: its model's equator orientation, date by date or frozen at one epoch.
#include <memory>

#include "ephemeris/IBodyMath.h"
#include "ephemeris/ReferenceFrame.h"

namespace Tarq::Astronomy {

class BodyMeanEquatorFrame : public ReferenceFrame {
public:
    // Follows the body's equator at every date.
    explicit BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject);
    // The body's equator at freezeEpoch, for every date.
    BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject, double freezeEpoch);

    // Without a body the frame is the J2000 ecliptic (identity).
    MathLib::QuaternionD getOrientation(double tjd) override;

private:
    std::shared_ptr<IBodyMath> _equatorObject;
    double _freezeEpoch;
    bool _isFrozen;
};

}  // namespace Tarq::Astronomy
