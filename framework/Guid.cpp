/*
 * Makes a random GUID from two 64-bit draws, fixing the version and variant bits and printing the
 * result as hexadecimal.
 */
#include "framework/Guid.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace Tarq {

std::string Guid::NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    unsigned long long a, b;
    {
        // The generator is shared by all callers, and each draw changes its state.
        std::lock_guard lock(mutex);
        a = random();
        b = random();
    }
    a = (a & ~0xF000ull) | 0x4000ull;                      // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // the RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32, (a >> 16) & 0xFFFF, a & 0xFFFF,
                  b >> 48, b & 0xFFFFFFFFFFFFull);
    return text;
}

}  // namespace Tarq
