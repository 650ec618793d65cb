/*
 * Folds UTF-8 through ICU and looks for a folded word at the word starts of a folded text.
 */
#include "engine/text/CaseFold.h"

#include <unicode/uchar.h>

namespace Engine {

icu::UnicodeString CaseFold::Fold(std::string_view utf8) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    u.foldCase(U_FOLD_CASE_DEFAULT);
    return u;
}

bool CaseFold::HasWordStartingWith(const icu::UnicodeString& text, const icu::UnicodeString& word) {
    if (word.isEmpty()) return true;
    for (int32_t at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (at == 0) return true;
        // Steps back a whole code point, so a preceding surrogate pair is tested as one character.
        if (u_isUWhiteSpace(text.char32At(text.moveIndex32(at, -1)))) return true;
    }
    return false;
}

}  // namespace Engine
