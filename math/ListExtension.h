#pragma once
// In-place shuffles of a list: uniform, or weighted by a parallel list of integer weights. The
// forms without a generator make a fresh one per call, seeded from the system's entropy source.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Tarq::MathLib {

class ListExtension {
public:
    template <typename T, typename URBG>
    static void Shuffle(std::vector<T>& list, URBG& random) {
        const size_t count = list.size();
        for (size_t index = 0; index < count; ++index) {
            size_t j = index + UniformBelow(random, count - index);
            std::swap(list[index], list[j]);
        }
    }

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random = NewGenerator();
        Shuffle(list, random);
    }

    // Each position receives one of the remaining items with probability proportional to its
    // weight; items of weight 0 follow all positive ones, in uniform order. weightList needs at
    // least as many entries as list and is rearranged (its entries below the current position are
    // not meaningful afterwards). A negative total changes nothing; the walk stops early when the
    // running total turns negative.
    template <typename T, typename URBG>
    static void WeightedShuffle(std::vector<T>& list, std::vector<int32_t>& weightList, URBG& random) {
        int64_t total = 0;
        for (int32_t w : weightList) total += w;
        const size_t count = list.size();
        if (total < 0 || count == 0) return;
        for (size_t index = 0; index < count; ++index) {
            if (total != 0) {
                int64_t a = static_cast<int64_t>(UniformBelow(random, static_cast<uint64_t>(total)));
                for (size_t k = index; k < count; ++k) {
                    if (a < weightList[k]) {
                        std::swap(list[k], list[index]);
                        total -= weightList[k];
                        weightList[k] = weightList[index];
                        break;
                    }
                    a -= weightList[k];
                }
            } else {
                size_t j = index + UniformBelow(random, count - index);
                std::swap(list[index], list[j]);
            }
            if (total < 0) break;
        }
    }

    template <typename T>
    static void WeightedShuffle(std::vector<T>& list, std::vector<int32_t>& weightList) {
        std::mt19937 random = NewGenerator();
        WeightedShuffle(list, weightList, random);
    }

private:
    static std::mt19937 NewGenerator() {
        std::random_device device;
        return std::mt19937(device());
    }
    // Uniform in [0, n) for n > 0.
    template <typename URBG>
    static uint64_t UniformBelow(URBG& random, uint64_t n) {
        return std::uniform_int_distribution<uint64_t>(0, n - 1)(random);
    }
};

}  // namespace Tarq::MathLib
