/*
 * Compares UTF-8 strings with ICU collators, one for each order, built on first use and kept from
 * then on. If a collator can't be made or a comparison fails, plain byte order decides, so the
 * caller still gets a result.
 */
#include "sky/catalogue/TextCompare.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

namespace Tarq::Sky::TextCompare {
namespace {

int Compare(icu::Collator* collator, std::string_view a, std::string_view b) {
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    auto r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::unique_ptr<icu::Collator> Make(const icu::Locale& locale, icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    c->setStrength(strength);
    return c;
}

}  // namespace

// The default locale is read on the first call only; a later change of it doesn't alter this
// order.
int Culture(std::string_view a, std::string_view b) {
    // Main thread only, like every catalogue operation.
    static auto collator = Make(icu::Locale::getDefault(), icu::Collator::TERTIARY);
    return Compare(collator.get(), a, b);
}

// Secondary strength ignores case but still tells accents apart: "Vega" and "VEGA" give 0, "e" and
// "é" don't.
int InvariantIgnoreCase(std::string_view a, std::string_view b) {
    static auto collator = Make(icu::Locale::getRoot(), icu::Collator::SECONDARY);
    return Compare(collator.get(), a, b);
}

}  // namespace Tarq::Sky::TextCompare
