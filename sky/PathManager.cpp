/*
 * Reports the stored choice, or false while none has been made.
 */
#include "sky/PathManager.h"

namespace Tarq::Sky {

bool PathManager::UseStreamingAssets() { return _useStreamingAssets.value_or(false); }

}  // namespace Tarq::Sky
