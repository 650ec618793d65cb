#pragma once
// The ground track's line on the world map. TrackerLineMesh scales the line's origin with its
// object (the map's degrees become pixels by the object's scale); the line shader takes its pixel
// widths from the screen. PlaneTrackerLineMesh unwraps the longitudes: each sample's x moves by
// whole turns to lie within 180 degrees of the one before, so the track runs on across the date
// line as one line (it may reach beyond +-180), and the object is shifted so that the satellite's
// point lands at x = 0, the map's horizontal centre. Main thread.
#include "math/IndexedDeque.h"
#include "math/Vector3D.h"
#include "render/trails/LineMesh.h"

namespace Tarq::Zandrel {

class TrackerLineMesh : public Sky::Trails::LineMesh {
public:
    TrackerLineMesh() { hiddenBehindCentre = false; }
    void RefreshParameters(int from, int firstVisible, int lastVisible, const MathLib::Vector3D& current,
                           const MathLib::Vector3D& shift) override;
};

class PlaneTrackerLineMesh : public TrackerLineMesh {
public:
    // The current point in map degrees after the last refresh (x unwrapped like the samples).
    double CurrentX = 0;
    double CurrentY = 0;

    // x moved by whole turns to lie within +-180 of last.
    static double to180(double x, double last);

    void RefreshParameters(int from, int firstVisible, int lastVisible, const MathLib::Vector3D& current,
                           const MathLib::Vector3D& shift) override;

protected:
    int GenerateVertices(const MathLib::IndexedDeque<MathLib::Vector3D>& pos) override;
};

}  // namespace Tarq::Zandrel
