#pragma once
// Generated hostile inputs for the readers of outside data, run as ordinary tests: each input is
// one of the sound samples damaged a few times over (bytes flipped, cut, removed, repeated,
// spliced from another sample, or a token of the format put in), from a fixed seed so that a
// failure comes back on every run. A few thousand per reader stay quick under AddressSanitizer.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Engine::Testing {

class FuzzInputs {
public:
    // count inputs made from samples (at least one), tokens being pieces of the format ("{", "]",
    // "\"", "1e999", "nan"...) that a damage may put in anywhere.
    static std::vector<std::string> Make(const std::vector<std::string>& samples, const std::vector<std::string>& tokens,
                                         size_t count, uint64_t seed = 0x5eed) {
        std::mt19937_64 random(seed);
        auto below = [&](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
        std::vector<std::string> inputs;
        inputs.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            std::string text = samples[below(samples.size())];
            const size_t damages = 1 + below(4);
            for (size_t d = 0; d < damages; ++d) {
                const size_t at = below(text.size() + 1);
                switch (below(7)) {
                    case 0:  // a flipped byte
                        if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1u << below(8));
                        break;
                    case 1:  // cut
                        text.resize(at);
                        break;
                    case 2:  // a removed run
                        text.erase(at, below(16) + 1);
                        break;
                    case 3: {  // a repeated run
                        const std::string run = text.substr(at, below(32) + 1);
                        for (size_t k = 0, n = 1 + below(8); k < n; ++k) text.insert(at, run);
                        break;
                    }
                    case 4: {  // spliced from another sample
                        const std::string& other = samples[below(samples.size())];
                        text = text.substr(0, at) + other.substr(below(other.size() + 1));
                        break;
                    }
                    case 5:  // a token of the format
                        if (!tokens.empty()) text.insert(at, tokens[below(tokens.size())]);
                        break;
                    default:  // a random byte
                        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(random()));
                        break;
                }
            }
            inputs.push_back(std::move(text));
        }
        // Every cut of the first sample too: readers of damaged files meet these most.
        const std::string& first = samples.front();
        for (size_t cut = 0; cut < first.size(); cut += std::max<size_t>(1, first.size() / 64))
            inputs.push_back(first.substr(0, cut));
        return inputs;
    }

    // Tokens of JSON, for the JSON readers.
    static std::vector<std::string> JsonTokens() {
        return {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "-1", "0", "1e999", "-1e999", "1.5",
                "18446744073709551616", "\"nan\"", "\"inf\"", "\\u0000", "\\ud800", "\xff", "{\"a\":[[[[[[[["};
    }
};

}  // namespace Engine::Testing
