/*
 * Collects reset functions under a mutex and runs them all on request.
 */
#include "framework/Singleton.h"

#include <mutex>
#include <vector>

namespace Tarq {
namespace {

std::mutex resetMutex;
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

namespace detail {
void RegisterSingletonReset(void (*reset)()) {
    std::lock_guard lock(resetMutex);
    Resets().push_back(reset);
}
}  // namespace detail

void ResetSingletonsForTesting() {
    std::vector<void (*)()> resets;
    {
        std::lock_guard lock(resetMutex);
        resets = Resets();
    }
    // The resets run on a copy, after resetMutex is released, so one that registers another cannot
    // deadlock.
    for (auto reset : resets) reset();
}

}  // namespace Tarq
