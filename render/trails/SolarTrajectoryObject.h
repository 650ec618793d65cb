#pragma once
// The orbit-line source of a solar object: its line follows the body through its own
// time-ordered orbit segments, drawn about a reference body, the body's parent at the clock's
// date unless the user chose another (SetTrajectoryParent). Positions are relative to the
// reference body, in Earth radii (world frame); across segments whose parent differs they are
// carried over through the heliocentric positions, so the line stays continuous. Period and size
// are those of the body, or of the ancestor that circles the reference body when another
// reference was chosen (and always for missions), capped at Trajectory::MaxPeriod and MaxSize.
// Those answers are kept for one Julian date and reference body at a time. Main thread.
#include "sky/ITrajectoryObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Trails {

class SolarTrajectoryObject : public ITrajectoryObject {
public:
    explicit SolarTrajectoryObject(SolarObject& solar);

    SolarObject* solar;
    // The chosen reference body; null: the body's own parent.
    BaseSolarObject* userParent = nullptr;

    SolarOrbit* TrajectoryOrbit(double JD) override;
    void SetTrajectoryParent(BaseSolarObject* parent) override { userParent = parent; }
    BaseSolarObject* TrajectoryParent() override;
    MathLib::Vector3D TrajectoryPosition(double JD, bool scaled) override;
    MathLib::Vector3D TrajectoryFocus(double JD, const IViewer& viewer, bool scaled) override;
    double TrajectoryPeriod(double JD) override;
    double TrajectorySize(double JD, bool scaled) override;
    double TrajectoryObjectSize(bool scaled) override;
    double TrajectoryTimeShift() override { return 0; }
    double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) override;
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double JD, const IViewer& viewer, double& near,
                                double& farmnear) override;

    // The body whose period and size the line takes at JD.
    BaseSolarObject* ReferenceObject(double JD);

private:
    // The body of the object registry's Sun, where the reference object's climb stops; taken at
    // construction, or at the first climb when the registry held no Sun yet.
    BaseSolarObject* _sun;
    // One-entry caches, for a Julian date and the reference body in force then.
    struct Key {
        double JD = 0;
        BaseSolarObject* reference = nullptr;
        bool valid = false;
        bool Holds(double jd, BaseSolarObject* r) const { return valid && JD == jd && reference == r; }
    };
    Key _bsoKey, _periodKey;
    BaseSolarObject* lastBSOValue = nullptr;
    double lastPeriodValue = 0;
};

}  // namespace Tarq::Sky::Trails
