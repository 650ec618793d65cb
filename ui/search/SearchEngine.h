#pragma once
// The text rules of the search: preparing texts, testing an item against query words, splitting
// a typed query (catalogue prefixes and dates stay together), and a list-based engine over items
// sorted by priority that ranks by the kind and position of the matching text and by catalogue
// numbers.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ui/search/SearchItem.h"

namespace Tarq::Interface {

class SearchEngine {
public:
    static constexpr int BucketCount = 240;
    using Buckets = std::array<std::vector<SearchItemPtr>, BucketCount>;

    static SearchEngine& Instance();

    // Lower-case (invariant), every separator to a space (soft: "/" too), runs of spaces to one.
    static std::string PrepareString(std::string_view str, bool soft);
    static std::u16string PrepareString(std::u16string_view str, bool soft);
    // The first of the item's texts that starts with word; none without texts.
    static const SearchItem::SearchText* IsRelevant(const SearchItem& item, std::string_view word);
    // None unless every word starts some text; then, of the texts the words match, the one
    // with the largest ordered priority (the first such when equal).
    static const SearchItem::SearchText* IsRelevant(const SearchItem& item, const std::vector<std::string>& words);

    std::vector<std::string> PrepareSearchWordArray(std::string_view filterString) const;
    void AddSpecialWord(std::string_view word, const std::vector<std::string>& alternatives);
    void AddItem(const SearchItemPtr& item);
    int BinarySearch(const SearchItem& item) const;
    Buckets FindExactSubsting(std::string_view word, std::vector<SearchItemPtr>& result) const;
    Buckets FindExactSubsting(const std::vector<std::string>& words, std::string_view query,
                              std::vector<SearchItemPtr>& result) const;

    // The value of a four-digit year above 0, else 0.
    static int IsYear(std::string_view input);
    // The value of a two-digit month 01 … 12, else 0.
    static int IsMonth(std::string_view input);
    // The value of a two-digit day of that month, else 0.
    static int IsDay(std::string_view input, int year, int month);
    // words[start … start + number − 1] joined with single spaces into one word.
    static std::vector<std::string> Glue(const std::vector<std::string>& words, size_t start, size_t number);

    const std::vector<SearchItemPtr>& itemsForSearch() const { return _itemsForSearch; }
    const std::vector<std::string>& specialWords() const { return _specialWords; }

private:
    std::vector<SearchItemPtr> _itemsForSearch;
    std::unordered_set<const SearchItem*> _itemsSet;
    std::map<std::string, std::string> _specialWordsFixes{{"norad", "norad id"}, {"cospar", "cospar id"}};
    std::vector<std::string> _specialWords{"hr", "hd", "hip", "tyc", "norad id", "norad", "cospar id", "cospar", "ngc", "m"};
};

}  // namespace Tarq::Interface
