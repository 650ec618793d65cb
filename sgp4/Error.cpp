/*
 * Turns propagation error codes into English text and builds the exception message from that text
 * and the time.
 */
#include "sgp4/Error.h"

namespace Sgp4 {

const char* ErrorMessage(Error error) {
    switch (error) {
        case Error::None: return "no error";
        case Error::MeanEccentricityOutOfRange: return "mean eccentricity out of range";
        case Error::MeanMotionNotPositive: return "mean motion not positive";
        case Error::PerturbedEccentricityOutOfRange: return "perturbed eccentricity out of range";
        case Error::SemiLatusRectumNegative: return "semi-latus rectum negative";
        case Error::Decayed: return "satellite has decayed";
        case Error::TimeNotFinite: return "time is not a finite number";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "unknown error";
}

// A decay one day after the epoch reads "SGP4 at 1440.000000 minutes past epoch: satellite has
// decayed".
PropagationError::PropagationError(Error code, double minutesPastEpoch)
    : std::runtime_error(std::string("SGP4 at ") + std::to_string(minutesPastEpoch) +
                         " minutes past epoch: " + ErrorMessage(code)),
      code_(code),
      mpe_(minutesPastEpoch) {}

}  // namespace Sgp4
