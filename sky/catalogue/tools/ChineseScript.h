#pragma once
// Simplified and Traditional forms of Chinese texts, by ICU's transliterators. They convert
// character by character, and a Simplified character with two Traditional forms takes the
// commoner one (后 becomes 後 also where it means the queen of 仙后座, Cassiopeia): phrases whose
// Traditional form is known are kept whole when a Simplified text is converted, and a text that
// is already Traditional is best not converted at all.
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GeneratorFiles.h"

class ChineseScript {
public:
    ChineseScript()
        : _toSimplified(Create("Traditional-Simplified")), _toTraditional(Create("Simplified-Traditional")) {}

    std::string ToSimplified(const std::string& text) const { return Convert(*_toSimplified, text); }

    // A phrase in its Traditional form, kept so by ToTraditional wherever its Simplified form
    // stands in a text.
    void KeepPhrase(const std::string& traditional) {
        const std::string simplified = ToSimplified(traditional);
        if (simplified.empty()) return;
        _phrases.emplace_back(simplified, traditional);
        // The longest phrase that matches at a place wins (南三角座 before 三角座).
        std::stable_sort(_phrases.begin(), _phrases.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    }

    std::string ToTraditional(const std::string& text) const {
        std::string out, run;
        for (std::size_t i = 0; i < text.size();) {
            auto phrase = std::find_if(_phrases.begin(), _phrases.end(),
                                       [&](const auto& p) { return text.compare(i, p.first.size(), p.first) == 0; });
            if (phrase != _phrases.end()) {
                out += Convert(*_toTraditional, run) + phrase->second;
                run.clear();
                i += phrase->first.size();
                continue;
            }
            // One UTF-8 character: a lead byte and its continuation bytes.
            std::size_t next = i + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            run.append(text, i, next - i);
            i = next;
        }
        return out + Convert(*_toTraditional, run);
    }

    // The texts are written in Traditional characters: more of them change when made Simplified
    // than change only when made Traditional.
    bool AreTraditional(const std::vector<std::string>& texts) const {
        int traditional = 0, simplified = 0;
        for (const auto& t : texts) {
            if (ToSimplified(t) != t) ++traditional;
            else if (Convert(*_toTraditional, t) != t) ++simplified;
        }
        return traditional > simplified;
    }

private:
    static std::unique_ptr<icu::Transliterator> Create(const char* id) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t)
            throw GeneratorFiles::Failure(std::string("no ") + id + " transliterator: " + u_errorName(status));
        return t;
    }
    static std::string Convert(const icu::Transliterator& t, const std::string& text) {
        if (text.empty()) return text;
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
        t.transliterate(u);
        std::string out;
        u.toUTF8String(out);
        return out;
    }

    std::unique_ptr<icu::Transliterator> _toSimplified, _toTraditional;
    std::vector<std::pair<std::string, std::string>> _phrases;  // (Simplified, Traditional)
};
