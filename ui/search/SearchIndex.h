#pragma once
// The shared full-text index of the search: one trie of UTF-16 code units over the normalised
// display names and search texts of the registered items, answering by a depth-first walk of the
// whole trie with a matching state per depth. Items wait in a queue until the panel drains it (at
// most a slice per frame); every query drains the rest first.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/search/SearchItem.h"

namespace Tarq::Interface {

class SearchIndex {
public:
    static constexpr size_t BigSetSize = 300;

    // First child / next sibling form; siblings keep their insertion order.
    class TrieNode {
    public:
        TrieNode() = default;
        explicit TrieNode(char16_t c) : _character(c) {}
        TrieNode* getChild() const { return _child; }
        TrieNode* getChild(char16_t c) const;
        TrieNode* getSibling() const { return _sibling; }
        void setSibling(TrieNode* sibling) { _sibling = sibling; }
        char16_t getCharacter() const { return _character; }

    private:
        friend class SearchIndex;
        char16_t _character = 0;
        TrieNode* _child = nullptr;
        TrieNode* _sibling = nullptr;
        // The entry set of this node in wordInfo, or −1.
        int _info = -1;
    };

    struct PrioritySearchItem {
        int Multiplier = 0;
        SearchItemPtr Item;
        bool operator==(const PrioritySearchItem& o) const { return Multiplier == o.Multiplier && Item == o.Item; }
    };

    SearchIndex();
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    static SearchIndex& Instance();
    // Drops the application-wide index; the next Instance() is a fresh, empty one.
    static void Clear();
    static std::u16string PrepareString(std::u16string_view input);
    static std::string PrepareString(std::string_view input);

    void AddItem(SearchItemPtr item);
    void UpdateIndex();
    void UpdateIndex(int maxItems);
    void IndexItem(const SearchItemPtr& item);
    int SearchItemComparison(const SearchItem& x, const SearchItem& y) const;

    void FindExactSubsting(std::string_view word, std::vector<SearchItemPtr>& result, bool prefixMatching);
    void FindExactSubsting(const std::vector<std::string>& words, std::vector<SearchItemPtr>& result, bool prefixMatching);
    // Items by the longest piece of the word they share; the best score, 0 when none.
    float FindMaxSubstring(std::string_view word, std::vector<SearchItemPtr>& result);
    // The single best item over several words.
    void FindMaxSubstring(const std::vector<std::string>& words, std::vector<SearchItemPtr>& result);
    // Items by a weighted edit distance to the word; the smallest distance at a string end.
    float FindMinDiff(std::string_view word, std::vector<SearchItemPtr>& result);

    void FillLocalSearchIndices();
    void IndexItemInLocalIfNeed(const SearchItemPtr& item, const TrieNode* node);
    // Indexes an item into this index unless it is in already (no sequence number).
    void IndexOnce(const SearchItemPtr& item);

    const TrieNode& root() const { return *_root; }
    size_t NodeCount() const { return _nodes.size(); }
    size_t EndNodeCount() const { return _wordInfo.size(); }
    size_t QueuedCount() const;
    size_t IndexedCount() const { return _indexedItems.size(); }
    // The scores of the last query's result, item by item (empty after the multi-word mode).
    const std::vector<double>& LastScores() const { return _lastScores; }
    // The entries of a node that ends indexed strings, or none.
    const std::vector<PrioritySearchItem>* EntriesOf(const TrieNode* node) const;
    const SearchIndex* LocalIndexOf(const TrieNode* node) const;
    // The end node of a normalised string, or none.
    const TrieNode* Find(std::u16string_view normalised) const;

private:
    bool IsApplicationWide() const;
    void Insert(std::u16string_view text, int multiplier, const SearchItemPtr& item);
    void IndexNext();

    std::deque<TrieNode> _nodes;
    TrieNode* _root;
    struct WordInfo {
        TrieNode* node;
        std::vector<PrioritySearchItem> entries;
    };
    std::vector<WordInfo> _wordInfo;
    mutable std::mutex _queueLock;
    std::deque<SearchItemPtr> _searchItemsToAdd;
    std::unordered_map<const SearchItem*, int> _indexedItems;
    std::unordered_map<const TrieNode*, std::unique_ptr<SearchIndex>> _localSearchIndices;
    std::vector<double> _lastScores;
    static int counter;
    static std::unique_ptr<SearchIndex> _instance;
};

}  // namespace Tarq::Interface
