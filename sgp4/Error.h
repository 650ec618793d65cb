#pragma once

#include <stdexcept>
#include <string>

namespace Sgp4 {

// Why an orbit cannot be propagated. The numbers are those of the revised Spacetrack report, so
// that results can be compared with its verification output (5, a sub-orbital epoch, is not used).
enum class Error {
    None = 0,
    MeanEccentricityOutOfRange = 1,     // mean eccentricity not in [-0.001, 1) (or the element's not in [0, 1))
    MeanMotionNotPositive = 2,          // mean motion <= 0
    PerturbedEccentricityOutOfRange = 3, // eccentricity after lunar-solar periodics not in [0, 1]
    SemiLatusRectumNegative = 4,
    Decayed = 6,                        // the satellite is below the Earth's surface
    TimeNotFinite = 7,                  // ours: a NaN or infinite time (the integrator would not end)
};

// A short English text for an error code, e.g. "satellite has decayed".
const char* ErrorMessage(Error error);

// Thrown by the throwing conveniences of Orbit (Position, PositionEci); carries the code.
class PropagationError : public std::runtime_error {
public:
    PropagationError(Error code, double minutesPastEpoch);
    Error code() const { return code_; }
    double minutesPastEpoch() const { return mpe_; }

private:
    Error code_;
    double mpe_;
};

// The propagation error for Error::Decayed, so that callers can catch a decay on its own.
class DecayError : public PropagationError {
public:
    explicit DecayError(double minutesPastEpoch) : PropagationError(Error::Decayed, minutesPastEpoch) {}
};

// Thrown by the throwing element-set readers; what() is the reader's message naming line and field.
class TleError : public std::runtime_error {
public:
    TleError(int line, std::string field, const std::string& message)
        : std::runtime_error(message), line_(line), field_(std::move(field)) {}
    int line() const { return line_; }  // 0: the input as a whole or the name line, else 1 or 2
    const std::string& field() const { return field_; }

private:
    int line_;
    std::string field_;
};

}  // namespace Sgp4
