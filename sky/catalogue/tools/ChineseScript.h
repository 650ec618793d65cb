#pragma once
// Simplified and Traditional forms of Chinese texts, by ICU's transliterators (character by
// character: a Simplified character with two Traditional forms takes the commoner one, so a text
// already in Traditional characters is kept as it is rather than converted back and forth).
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "GeneratorFiles.h"

class ChineseScript {
public:
    ChineseScript()
        : _toSimplified(Create("Traditional-Simplified")), _toTraditional(Create("Simplified-Traditional")) {}

    std::string ToSimplified(const std::string& text) const { return Convert(*_toSimplified, text); }
    std::string ToTraditional(const std::string& text) const { return Convert(*_toTraditional, text); }
    // The text holds characters of the Traditional script (its Simplified form differs).
    bool IsTraditional(const std::string& text) const { return ToSimplified(text) != text; }

    // The text in either script: a Traditional text is converted to Simplified, and a Simplified
    // one (or one written alike in both) to Traditional.
    std::string Simplified(const std::string& text) const { return IsTraditional(text) ? ToSimplified(text) : text; }
    std::string Traditional(const std::string& text) const { return IsTraditional(text) ? text : ToTraditional(text); }

private:
    static std::unique_ptr<icu::Transliterator> Create(const char* id) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t)
            throw GeneratorFiles::Failure(std::string("no ") + id + " transliterator: " + u_errorName(status));
        return t;
    }
    static std::string Convert(const icu::Transliterator& t, const std::string& text) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
        t.transliterate(u);
        std::string out;
        u.toUTF8String(out);
        return out;
    }

    std::unique_ptr<icu::Transliterator> _toSimplified, _toTraditional;
};
