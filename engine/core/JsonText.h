#pragma once
// Reading JSON text that comes from outside the process (server answers, cache and settings
// files). nlohmann::json copies, compares and prints a value by recursion, so a text nested tens of
// thousands of levels deep (a few hundred kilobytes of brackets) would overflow the stack long
// after it was parsed. Such a text is refused before parsing: no legitimate document of this
// application nests anywhere near MaxDepth levels.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace Engine {

class JsonText {
public:
    static constexpr size_t MaxDepth = 256;

    // Thrown by Parse for a text nested deeper than MaxDepth.
    struct TooDeep : std::runtime_error {
        TooDeep() : std::runtime_error("JSON text nested deeper than " + std::to_string(MaxDepth) + " levels") {}
    };

    // True when no array or object of the text lies deeper than maxDepth levels (the top-level
    // value is level 1). One pass; brackets inside strings do not count.
    static bool DepthWithin(std::string_view text, size_t maxDepth = MaxDepth);

    // J::parse with the depth limit: throws TooDeep or the library's parse error.
    template <typename J = nlohmann::json>
    static J Parse(std::string_view text) {
        if (!DepthWithin(text)) throw TooDeep();
        return J::parse(text);
    }
    // The same, without exceptions: a discarded value (is_discarded()) for a text that is too deep
    // or not JSON.
    template <typename J = nlohmann::json>
    static J TryParse(std::string_view text) {
        if (!DepthWithin(text)) return J(J::value_t::discarded);
        return J::parse(text, nullptr, false);
    }
    // Whether the text is JSON within the depth limit, without building it.
    static bool IsValid(std::string_view text);
};

}  // namespace Engine
