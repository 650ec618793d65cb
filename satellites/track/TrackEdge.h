#pragma once
// A run of elevation samples in time order whose elevations all rise or all fall.
#include <utility>
#include <vector>

namespace Corvath::Trellow::Track {

// (time in minutes past the epoch, elevation in radians)
using TrackSample = std::pair<double, double>;

class TrackEdge {
public:
    TrackEdge() = default;
    explicit TrackEdge(const TrackSample& first) { Points.push_back(first); }
    TrackEdge(const TrackSample& first, const TrackSample& second) : Points{first, second} {}

    std::vector<TrackSample> Points;

    void Add(const TrackSample& p) { Points.push_back(p); }
    int Count() const { return static_cast<int>(Points.size()); }
    bool IsPoint() const { return Points.size() == 1; }
    const TrackSample& FirstPoint() const { return Points.front(); }
    const TrackSample& LastPoint() const { return Points.back(); }
    bool IsRising() const { return Points.size() > 1 && Points.front().second < Points.back().second; }
    bool IsFalling() const { return Points.size() > 1 && Points.front().second >= Points.back().second; }
    double MaxElevation() const { return IsRising() ? Points.back().second : Points.front().second; }
    double MinElevation() const { return IsRising() ? Points.front().second : Points.back().second; }
    bool IsZeroCrossing() const;
    double Width() const { return Points.back().first - Points.front().first; }
    double RatioTime(double r) const { return Points.front().first + Width() * r; }
    double CenterTime() const { return RatioTime(0.5); }
    bool IsSameSlope(double elevation) const;
    // Linear estimate of the horizon crossing between the two samples that straddle it; NaN when
    // the edge does not cross.
    double EstZero() const;
};

}  // namespace Corvath::Trellow::Track
