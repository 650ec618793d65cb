/*
 * Draws ids from one atomic counter, so objects constructed on different threads get different
 * ids.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {

int NextInstanceId() {
    static std::atomic<int> next{1};
    // Relaxed order suffices: the number publishes no other data.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Object::Object() : _instanceId(NextInstanceId()) {}

Object::Object(const Object& other) : name(other.name), _instanceId(NextInstanceId()) {}

Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

}  // namespace Engine
