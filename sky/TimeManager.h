#pragma once
// The single simulation clock. It follows the device clock (now mode) or runs on its own at a
// chosen speed, forwards or backwards, and always stays between FromJD and ToJD. The application
// advances it once per frame; everything else only reads it. Main thread.
#include <functional>
#include <limits>
#include <memory>

namespace Tarq::Sky {

class TimeManager {
public:
    static constexpr double FromJD = 1356538.5;  // 1 January of the astronomical year -998, 0 h
    static constexpr double ToJD = 3912514.5;    // 1 January 6000, 0 h
    static const double NowSpeed;                // real time: 1/86400 day per second

    // The device's current Julian date, and the duration of the current frame in seconds. Tests
    // hand in their own; by default the device clock and the engine's frame time.
    using NowFunction = std::function<double()>;
    using FrameTimeFunction = std::function<double()>;

    // The one clock of the process, created on first read; writing replaces it.
    static TimeManager& Instance();
    static void SetInstance(std::unique_ptr<TimeManager> clock);

    TimeManager();
    TimeManager(NowFunction now, FrameTimeFunction frameTime);
    virtual ~TimeManager() = default;

    // The device clock as read by the last Update (or the constructor, or switching now mode on).
    double NowJD() const { return _nowJD; }
    virtual bool NowMode() const { return _nowMode; }
    // true: date = device clock (unclamped), speed = NowSpeed; false: only the flag is cleared.
    virtual void SetNowMode(bool value);
    double JD() const { return _JD; }
    // Leaves now mode, then stores the date clamped to [MinJD, MaxJD].
    void SetJD(double value);
    double JDspeed() const { return _JDspeed; }
    // Stores the speed clamped to +-MaxSpeed, leaves now mode, and clears Stopped for a non-zero speed.
    void SetJDspeed(double value);
    // The amount the date moves in this frame.
    double JDstep() const;
    bool Stopped() const { return _stopped; }
    // Advances the clock by one frame and answers the new date.
    virtual double Update();

    double MinJD = FromJD;
    double MaxJD = ToJD;
    double MaxSpeed = std::numeric_limits<double>::infinity();

private:
    NowFunction _now;
    FrameTimeFunction _frameTime;
    double _nowJD;
    bool _nowMode = true;
    double _JD;
    bool _stopped = false;
    double _JDspeed;
};

}  // namespace Tarq::Sky
