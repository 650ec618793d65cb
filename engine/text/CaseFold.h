#pragma once
// Case-blind, culture-independent matching of typed text against names: both sides go through
// Unicode full case folding (ICU, default mapping, no Turkic special case), and a typed word is
// found where it starts the text or follows a white-space character. The typed text is taken
// literally: points, brackets and other punctuation are ordinary characters here. Fold long
// lists once and keep the folded forms; the match itself allocates nothing.
#include <string_view>

#include <unicode/unistr.h>

namespace Engine {

class CaseFold {
public:
    CaseFold() = delete;

    // The folded form of UTF-8 text (invalid bytes become U+FFFD).
    static icu::UnicodeString Fold(std::string_view utf8);
    // Whether the folded `word` occurs in the folded `text` at its start or right after white
    // space. An empty word matches every text.
    static bool HasWordStartingWith(const icu::UnicodeString& text, const icu::UnicodeString& word);
};

}  // namespace Engine
