/*
 * Measures the nesting of JSON text in one pass without parsing it, so a text nested too deep is
 * refused before nlohmann::json sees it.
 */
#include "engine/core/JsonText.h"

namespace Engine {

bool JsonText::DepthWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote among them
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above 0: depth is unsigned, so a stray closing bracket would otherwise
            // wrap it.
            --depth;
        }
    }
    return true;
}

bool JsonText::IsValid(std::string_view text) { return DepthWithin(text) && nlohmann::json::accept(text); }

}  // namespace Engine
