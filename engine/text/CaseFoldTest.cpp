#include "engine/text/CaseFold.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Case {
    const char* text;
    const char* typed;
    bool found;
};

TEST(CaseFoldTest, AWordIsFoundAtTheStartOrAfterWhiteSpaceInAnyCaseAndTakenLiterally) {
    const Case cases[] = {
        {"New York", "york", true},
        {"New York", "NEW", true},
        {"New York", "yOrK", true},
        {"New York", "ork", false},
        {"New York", "new y", true},   // the typed text may span words
        {"New York", "w york", false},
        {"New York", "New York City", false},
        {"St. Louis", "st.", true},
        {"Stalouis", "st.", false},      // a point is a point, not "any character"
        {"Karl-Marx-Stadt", "marx", false},  // a hyphen does not start a word
        {"Wien [AT]", "[at]", true},
        {"Wien AT", "[at]", false},
        {"a+b", "a+", true},
        {"aab", "a+", false},
        {"Straße", "STRASSE", true},     // full folding: ß is ss
        {"ΣΟΦΙΑ", "σοφια", true},
        {"Long\tBeach", "beach", true},  // any white space starts a word
        {"Ho Chi\u00A0Minh", "minh", true},
        {"", "a", false},
        {"Oslo", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaseFold::HasWordStartingWith(CaseFold::Fold(c.text), CaseFold::Fold(c.typed)), c.found)
            << "\"" << c.typed << "\" in \"" << c.text << "\"";
}

TEST(CaseFoldTest, ALaterOccurrenceAtAWordStartIsFoundAfterAnEarlierOneInsideAWord) {
    // The first occurrence lies inside a word; only a later one may start a word.
    EXPECT_TRUE(CaseFold::HasWordStartingWith(CaseFold::Fold("Newyork York"), CaseFold::Fold("york")));
    EXPECT_FALSE(CaseFold::HasWordStartingWith(CaseFold::Fold("Newyork Newyork"), CaseFold::Fold("york")));
}

}  // namespace
}  // namespace Engine
