#include "satellites/track/Utility.h"

#include "sgp4/Coordinates.h"

namespace Corvath::Trellow::Track {

Sgp4::DateTime Utility::MpeToTime(const Sgp4::Orbit& orbit, double mpe) {
    return orbit.EpochDateTime().AddMinutes(mpe);
}

double Utility::TimeToMpe(const Sgp4::Orbit& orbit, const Sgp4::DateTime& time) {
    return time.MinutesSince(orbit.EpochDateTime());
}

std::optional<double> Utility::CalcDecayTime(const Sgp4::Orbit& orbit, double t1, double t2) {
    if (orbit.Propagate(t1).error == Sgp4::Error::Decayed) return t1;
    std::optional<double> failing;
    if (!orbit.Propagate(t2).ok()) failing = t2;
    while (t2 - t1 >= 0.008333333333333333) {
        const double mid = (t1 + t2) / 2;
        if (orbit.Propagate(mid).ok()) {
            t1 = mid;
        } else {
            t2 = mid;
            failing = mid;
        }
    }
    return failing;
}

std::optional<Sgp4::DateTime> Utility::CalcDecayTime(const Sgp4::Orbit& orbit, const Sgp4::DateTime& t1,
                                                     const Sgp4::DateTime& t2) {
    auto mpe = CalcDecayTime(orbit, TimeToMpe(orbit, t1), TimeToMpe(orbit, t2));
    if (!mpe) return std::nullopt;
    return MpeToTime(orbit, *mpe);
}

Sgp4::DateTime Utility::NearestSecond(const Sgp4::DateTime& t) {
    const std::int64_t shifted = t.ticks + Sgp4::DateTime::TicksPerSecond / 2;
    return Sgp4::DateTime{shifted - shifted % Sgp4::DateTime::TicksPerSecond};
}

bool Utility::LineIntersects(const Sgp4::EarthModel& model, const Sgp4::Vector& p1, const Sgp4::Vector& p2,
                             double kmAltitude) {
    return kmAltitude >= SurfaceDistance(model, p1, p2);
}

double Utility::EciAltitude(const Sgp4::EarthModel& model, const Sgp4::Vector& point) {
    return Sgp4::EcefToGeo(point, model).altitude;
}

double Utility::SurfaceDistance(const Sgp4::EarthModel& model, Sgp4::Vector p1, Sgp4::Vector p2) {
    double a = EciAltitude(model, p1);
    double b = EciAltitude(model, p2);
    double h = a <= b ? a : b;
    if (p1.Distance(p2) < 1.0) return h;
    do {
        const Sgp4::Vector m = (p1 + p2) / 2.0;
        h = EciAltitude(model, m);
        if (a <= b) {
            p2 = m;
            b = h;
        } else {
            p1 = m;
            a = h;
        }
    } while (p1.Distance(p2) >= 1.0);
    return h;
}

}  // namespace Corvath::Trellow::Track
