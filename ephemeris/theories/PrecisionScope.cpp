/*
 * Holds one precision value per thread. Each scope saves the old value and restores it on
 * destruction, so scopes must end in reverse order.
 */
#include "ephemeris/theories/PrecisionScope.h"

namespace Tarq::Astronomy::Planets::Orrery {

namespace {
thread_local double current = 0;
}  // namespace

// previous_ is initialised before current changes; negative values and NaN become 0.
PrecisionScope::PrecisionScope(double arcseconds) : previous_(current) { current = arcseconds > 0 ? arcseconds : 0; }

PrecisionScope::~PrecisionScope() { current = previous_; }

double PrecisionScope::Current() { return current; }

}  // namespace Tarq::Astronomy::Planets::Orrery
