#include "ui/search/SearchEngine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "ui/search/SearchCharacters.h"
#include "ui/text/Utf16.h"

namespace Tarq::Interface {

namespace {

constexpr char16_t Separators[] = {u'\\', u'(', u')', u'.', u',', u'-', u'\t', u'\r', u'\n', u'\u02BB', u'\u3001', u'\u3000'};

bool IsSeparator(char16_t c, bool soft) {
    if (soft && c == u'/') return true;
    return std::find(std::begin(Separators), std::end(Separators), c) != std::end(Separators);
}

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

SearchEngine& SearchEngine::Instance() {
    static SearchEngine instance;
    return instance;
}

std::u16string SearchEngine::PrepareString(std::u16string_view str, bool soft) {
    std::u16string lower = SearchCharacters::LowerInvariant(str);
    std::u16string out;
    out.reserve(lower.size());
    for (char16_t c : lower) {
        if (IsSeparator(c, soft)) c = u' ';
        // Replacing every "  " by " " until none is left is the same as keeping one of a run.
        if (c == u' ' && !out.empty() && out.back() == u' ') continue;
        out.push_back(c);
    }
    return out;
}

std::string SearchEngine::PrepareString(std::string_view str, bool soft) {
    return ToUtf8(PrepareString(ToUtf16(str), soft));
}

const SearchItem::SearchText* SearchEngine::IsRelevant(const SearchItem& item, std::string_view word) {
    const auto* texts = item.searchTexts();
    if (!texts) return nullptr;
    for (const auto& t : *texts)
        if (t.text.starts_with(word)) return &t;
    return nullptr;
}

const SearchItem::SearchText* SearchEngine::IsRelevant(const SearchItem& item, const std::vector<std::string>& words) {
    if (words.empty()) return nullptr;
    const SearchItem::SearchText* best = nullptr;
    for (const auto& word : words) {
        const auto* t = IsRelevant(item, word);
        if (!t) return nullptr;
        if (!best || t->orderedPriority > best->orderedPriority) best = t;
    }
    return best;
}

int SearchEngine::IsYear(std::string_view input) {
    if (input.size() != 4 || !AllDigits(input)) return 0;
    int value = std::stoi(std::string(input));
    return value > 0 ? value : 0;
}

int SearchEngine::IsMonth(std::string_view input) {
    if (input.size() != 2 || !AllDigits(input)) return 0;
    int value = (input[0] - '0') * 10 + (input[1] - '0');
    return value >= 1 && value <= 12 ? value : 0;
}

int SearchEngine::IsDay(std::string_view input, int year, int month) {
    if (input.size() != 2 || !AllDigits(input) || month < 1 || month > 12) return 0;
    int value = (input[0] - '0') * 10 + (input[1] - '0');
    return value >= 1 && value <= DaysInMonth(year, month) ? value : 0;
}

std::vector<std::string> SearchEngine::Glue(const std::vector<std::string>& words, size_t start, size_t number) {
    std::vector<std::string> out(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(start, words.size())));
    std::string glued;
    size_t end = std::min(words.size(), start + number);
    for (size_t i = start; i < end; ++i) {
        if (i > start) glued += ' ';
        glued += words[i];
    }
    out.push_back(std::move(glued));
    for (size_t i = end; i < words.size(); ++i) out.push_back(words[i]);
    return out;
}

std::vector<std::string> SearchEngine::PrepareSearchWordArray(std::string_view filterString) const {
    std::u16string typed = ToUtf16(filterString);
    std::u16string s = PrepareString(typed, true);
    if (!s.empty() && s.back() == u' ') s.pop_back();
    std::string s8 = ToUtf8(s);

    for (const auto& w : _specialWords)
        if (w.starts_with(s8)) return {s8};

    for (const auto& w8 : _specialWords) {
        std::u16string w = ToUtf16(w8);
        if (!s.starts_with(w) || s.size() <= w.size()) continue;
        bool digit = SearchCharacters::IsDigit(s[w.size()]);
        bool spaceDigit = s[w.size()] == u' ' && w.size() + 1 < s.size() && SearchCharacters::IsDigit(s[w.size() + 1]) &&
                          !(w.size() < typed.size() && typed[w.size()] == u'/');
        if (!digit && !spaceDigit) continue;
        auto fix = _specialWordsFixes.find(w8);
        std::string joined = fix != _specialWordsFixes.end() ? fix->second : w8;
        joined += ToUtf8(s.substr(w.size() + (spaceDigit && !digit ? 1 : 0)));
        Engine::Log::Info("SearchEngine.PrepareSearchWordArray: special:" + Engine::LogText::Excerpt(joined) + "___" + (spaceDigit ? "True" : "False") + "," + (digit ? "True" : "False"));
        return {joined};
    }

    std::vector<std::string> words = SearchCharacters::SplitAtSpaces(s8);
    for (size_t i = 0; i < words.size(); ++i) {
        int year = IsYear(words[i]);
        if (!year) continue;
        if (i + 2 < words.size()) {
            int month = IsMonth(words[i + 1]);
            if (month && IsDay(words[i + 2], year, month)) { words = Glue(words, i, 3); break; }
        }
        if (i >= 2) {
            int month = IsMonth(words[i - 1]);
            if (month && IsDay(words[i - 2], year, month)) { words = Glue(words, i - 2, 3); break; }
        }
        if (i + 1 < words.size() && IsMonth(words[i + 1])) { words = Glue(words, i, 2); break; }
        if (i >= 1 && IsMonth(words[i - 1])) { words = Glue(words, i - 1, 2); break; }
    }
    if (s8.find(' ') == std::string::npos) return {s8};
    return words;
}

void SearchEngine::AddSpecialWord(std::string_view word, const std::vector<std::string>& alternatives) {
    if (word.empty() || IsBlank(word)) return;
    std::string w = ToUtf8(SearchCharacters::LowerInvariant(ToUtf16(word)));
    auto add = [this](const std::string& s) {
        if (std::find(_specialWords.begin(), _specialWords.end(), s) == _specialWords.end()) _specialWords.push_back(s);
    };
    add(w);
    for (const auto& alternative : alternatives) {
        if (alternative.empty() || IsBlank(alternative)) continue;
        std::string a = ToUtf8(SearchCharacters::LowerInvariant(ToUtf16(alternative)));
        add(a);
        if (a != w) _specialWordsFixes[a] = w;
    }
}

int SearchEngine::BinarySearch(const SearchItem& item) const {
    const auto& list = _itemsForSearch;
    if (list.empty() || list.front()->IsLowerThan(item)) return 0;
    int n = static_cast<int>(list.size());
    if (item.IsLowerThan(*list.back())) return n;
    int hi = n - 1;
    if (hi < 2) return hi;
    int lo = 0;
    while (hi - lo >= 2) {
        int mid = (lo + hi) / 2;
        if (list[static_cast<size_t>(mid)]->IsLowerThan(item)) hi = mid;
        else lo = mid;
    }
    return hi;
}

void SearchEngine::AddItem(const SearchItemPtr& item) {
    if (!item) return;
    int p = BinarySearch(*item);
    int n = static_cast<int>(_itemsForSearch.size());
    if (p < n && (_itemsForSearch[static_cast<size_t>(p)] == item ||
                  (p + 1 < n && _itemsForSearch[static_cast<size_t>(p + 1)] == item)))
        return;
    if (_itemsSet.count(item.get())) {
        auto at = std::find(_itemsForSearch.begin(), _itemsForSearch.end(), item);
        if (at != _itemsForSearch.end()) {
            if (at - _itemsForSearch.begin() < p) --p;
            _itemsForSearch.erase(at);
        }
    } else {
        _itemsSet.insert(item.get());
    }
    if (p < static_cast<int>(_itemsForSearch.size())) _itemsForSearch.insert(_itemsForSearch.begin() + p, item);
    else _itemsForSearch.push_back(item);
}

SearchEngine::Buckets SearchEngine::FindExactSubsting(std::string_view word, std::vector<SearchItemPtr>& result) const {
    return FindExactSubsting(std::vector<std::string>{std::string(word)}, word, result);
}

SearchEngine::Buckets SearchEngine::FindExactSubsting(const std::vector<std::string>& words, std::string_view query,
                                                      std::vector<SearchItemPtr>& result) const {
    result.clear();
    Buckets buckets;
    std::string q = PrepareString(query, false);
    constexpr int Kinds = static_cast<int>(SearchWordPriority::SearchPriorityCount);
    std::array<std::map<int, SearchItemPtr>, Kinds> numbers;

    std::string longest, shortest;
    bool hasLongest = false, hasShortest = false;
    if (words.size() == 1 && words[0].size() >= 2) {
        const std::string& w0 = words[0];
        for (const auto& w : _specialWords) {
            if (w0.starts_with(w) && (!hasLongest || w.size() > longest.size())) { longest = w; hasLongest = true; }
            if (w.starts_with(w0) && (!hasShortest || w.size() < shortest.size())) { shortest = w; hasShortest = true; }
        }
        auto canonical = [this](std::string& s) {
            auto fix = _specialWordsFixes.find(s);
            if (fix != _specialWordsFixes.end()) s = fix->second;
        };
        if (hasLongest) {
            canonical(longest);
            bool lastDigit = !w0.empty() && w0.back() >= '0' && w0.back() <= '9';
            if (!longest.starts_with(w0) && !lastDigit) hasLongest = false;
        }
        if (hasShortest) canonical(shortest);
    }
    bool hasPrefix = hasLongest || hasShortest;
    const std::string& prefix = hasLongest ? longest : shortest;
    const std::string& numberStart = hasLongest ? words[0] : shortest;

    for (const auto& item : _itemsForSearch) {
        const SearchItem::SearchText* t = IsRelevant(*item, words);
        bool byPrefixAlone = false;
        if (!t && hasPrefix) {
            t = IsRelevant(*item, prefix);
            byPrefixAlone = t != nullptr;
        }
        if (!t) continue;
        int n = 0;
        if (hasPrefix && t->text.starts_with(numberStart) && (t->priority < 4 || t->priority == 9 || t->priority == 10) &&
            SearchCharacters::ParseInt(ToUtf16(std::string_view(t->text).substr(std::min(prefix.size(), t->text.size()))), n)) {
            int kind = t->priority < 4 ? 1 : t->priority;
            numbers[static_cast<size_t>(kind)][n] = item;
            continue;
        }
        if (hasPrefix && byPrefixAlone) continue;
        int o = t->orderedPriority;
        int wordCount = static_cast<int>(words.size());
        if (wordCount > 1 && o % 16 == wordCount) {
            const auto* texts = item->searchTexts();
            if (texts && std::any_of(texts->begin(), texts->end(), [&](const auto& x) { return x.text.starts_with(q); }))
                o -= wordCount;
        }
        if (o >= 0 && o < BucketCount) buckets[static_cast<size_t>(o)].push_back(item);
    }

    if (!query.empty() && !q.empty()) {
        const std::vector<std::string> qWords = SearchCharacters::SplitAtSpaces(q);
        constexpr int firstDate = static_cast<int>(SearchWordPriority::Date) * 16;
        for (int b = firstDate; b < BucketCount; ++b) {
            auto& bucket = buckets[static_cast<size_t>(b)];
            bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                        [&](const SearchItemPtr& item) { return IsRelevant(*item, qWords) == nullptr; }),
                         bucket.end());
        }
    }

    auto appendNumbers = [&] {
        for (const auto& table : numbers)
            for (const auto& [n, item] : table) result.push_back(item);
    };
    if (hasLongest) appendNumbers();
    for (const auto& bucket : buckets) result.insert(result.end(), bucket.begin(), bucket.end());
    if (!hasLongest) appendNumbers();
    return buckets;
}

}  // namespace Tarq::Interface
