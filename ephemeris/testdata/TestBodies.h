#pragma once
// Small body models for tests: a position function with a call counter, and settable period,
// validity, rotation and kind.
#include <functional>
#include <memory>

#include "ephemeris/BaseBodyMath.h"

namespace Tarq::Astronomy::Testing {

class FunctionBody : public BaseBodyMath {
public:
    using Position = std::function<MathLib::Vector3D(double)>;

    explicit FunctionBody(Position f, double period = std::numeric_limits<double>::infinity()) : _f(std::move(f)) {
        orbitPeriod = period;
    }

    MathLib::Vector3D GetPosition(double jd) override {
        ++calls;
        return _f(jd);
    }
    bool IsStationary() const override { return stationary; }
    bool HasFixedRotation() const override { return fixedRotation; }

    void SetPeriod(double value) { orbitPeriod = value; }
    void SetRotation(std::unique_ptr<Planets::Orrery::RotationModel> rotation,
                     std::shared_ptr<ReferenceFrame> bodyFrame = nullptr) {
        _rotation = std::move(rotation);
        _bodyFrame = std::move(bodyFrame);
    }

    int calls = 0;
    bool stationary = false;
    bool fixedRotation = false;

private:
    Position _f;
};

// A body at rest at one point.
inline std::shared_ptr<FunctionBody> PointBody(const MathLib::Vector3D& p,
                                               double period = std::numeric_limits<double>::infinity()) {
    return std::make_shared<FunctionBody>([p](double) { return p; }, period);
}

}  // namespace Tarq::Astronomy::Testing
