#include "ui/search/SearchCharacters.h"

#include <charconv>
#include <memory>

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>


namespace Tarq::Interface::SearchCharacters {

std::u16string LowerInvariant(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        UChar32 lower = u_tolower(c);
        // Keep the length: a mapping that changes the number of code units is not taken.
        if (U16_LENGTH(lower) != U16_LENGTH(c)) lower = c;
        if (U16_LENGTH(lower) == 1) {
            out.push_back(static_cast<char16_t>(lower));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(lower)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(lower)));
        }
    }
    return out;
}

bool IsDigit(char16_t c) { return u_isdigit(c) != 0; }

bool IsWhiteSpace(char16_t c) { return u_isUWhiteSpace(c) != 0; }

int CompareCulture(std::string_view a, std::string_view b) {
    // Main thread only, like every search operation.
    static std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getDefault(), status));
        if (U_FAILURE(status)) c.reset();
        else c->setStrength(icu::Collator::TERTIARY);
        return c;
    }();
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    auto r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

bool ParseInt(std::u16string_view text, int& value) {
    if (text.empty() || text.size() > 16) return false;
    char buffer[16];
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c > 0x7F) return false;
        buffer[i] = static_cast<char>(c);
    }
    const char* begin = buffer;
    const char* end = buffer + text.size();
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && begin != end;
}

std::vector<std::string> SplitAtSpaces(std::string_view text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(' ', from);
        pieces.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return pieces;
}

}  // namespace Tarq::Interface::SearchCharacters
