#pragma once
// One pass of a satellite over a station: its rise (AOS), culmination (Max) and set (LOS), each
// present or not, or the record of its decay; optionally divided into visible and hidden stretches.
#include <optional>
#include <string>
#include <vector>

#include "engine/text/TimeZone.h"
#include "satellites/track/AzElTime.h"
#include "satellites/track/PassSegment.h"
#include "satellites/track/Station.h"
#include "sgp4/DateTime.h"
#include "sgp4/Orbit.h"

namespace Corvath::Trellow::Track {

class PassData {
public:
    // Callers pass this for a time they do not give.
    static constexpr double NoTime = -1.7976931348623157e308;

    explicit PassData(double decayMpe);
    PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los);
    PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los, std::optional<AzElTime> max);

    std::optional<AzElTime> Aos;
    std::optional<AzElTime> Los;
    std::optional<AzElTime> Max;
    std::optional<double> DecayMpe;
    std::optional<std::vector<PassSegment>> Segments;

    bool IsValidAos() const { return Aos.has_value(); }
    bool IsValidLos() const { return Los.has_value(); }
    bool IsValidMax() const { return Max.has_value(); }
    bool IsDecayed() const { return DecayMpe.has_value(); }

    // Percentage of the sampled pass that is visible; 0 without segments.
    double Availability() const;

    // Samples the pass once a second from its AOS (else t1) to its LOS (else t2) and fills
    // Segments. Throws std::invalid_argument naming "station" or "sat" when missing, and
    // "t1 must be specified when no valid AOS exists" / "t2 must be specified when no valid LOS
    // exists" when a missing event has no stand-in time. Propagation errors pass through.
    void CalcPassSegments(const Station* station, const Sgp4::Orbit* sat, double t1, double t2);
    void CalcPassSegments(const Station* station, const Sgp4::Orbit* sat, const Sgp4::DateTime& t1,
                          const Sgp4::DateTime& t2);

    // Joins item, the continuation of this pass that has no LOS yet; false when this pass has a
    // LOS already or is decayed.
    bool Merge(const PassData& item);

    std::string ToString() const;
    // The report line with each time in the zone, named zoneNameDst where daylight saving time is
    // in force at that time and zoneName elsewhere.
    std::string ToString(const Sgp4::Orbit& orbit, const Engine::TimeZone& zone, const std::string& zoneName,
                         const std::string& zoneNameDst) const;
    // The report line in UTC.
    std::string ToStringUtc(const Sgp4::Orbit& orbit) const;
    // The report line in the device's zone.
    std::string ToStringLocal(const Sgp4::Orbit& orbit, const std::string& zoneName,
                              const std::string& zoneNameDst) const;
};

}  // namespace Corvath::Trellow::Track
