/*
 * Keeps normalised strings in a trie and answers queries by walking it depth first. Items wait in
 * a queue under a lock; the queries drain it through UpdateIndex and then normalise their word the
 * way the stored strings were. A node that ends a string points at its entry set in _wordInfo,
 * which names the items and their multipliers. Scored matches pass through a ScoreTable, which
 * orders them and fills _lastScores in step with the result. A node with a very large set can have
 * a local index, which multi-word queries use for the second word.
 */
#include "ui/search/SearchIndex.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "ui/search/SearchEngine.h"
#include "ui/search/SearchCharacters.h"
#include "ui/text/Utf16.h"

namespace Tarq::Interface {

// Shared by all indexes and not reset by Clear; SearchItemComparison needs only the order of the
// numbers.
int SearchIndex::counter = 0;
std::unique_ptr<SearchIndex> SearchIndex::_instance;

namespace {

// Both capacities just reserve memory up front; the containers can grow past them.
constexpr size_t ScoreCapacity = 500;
constexpr size_t StackCapacity = 200;

bool IsDelimiter(char16_t c) {
    return c == u'\u2013' || c == u'(' || c == u')' || c == u' ' || c == u'/' || c == u'-';
}

// Punctuation counts like a letter here, so "3.5" becomes "3 .5".
bool IsOther(char16_t c) { return !SearchCharacters::IsDigit(c) && !SearchCharacters::IsWhiteSpace(c); }

// Scores per item, each item under its highest score only; groups run from the highest score
// down and keep their items in the order they arrived.
template <typename Score>
class ScoreTable {
public:
    ScoreTable() { _best.reserve(ScoreCapacity); }
    // _best and _groups change together: an item stands in the group of its recorded score, so the
    // find below can't miss. A better score moves it to the end of the new group, while an equal
    // or lower one leaves it in place. Offered 1005 and then 1000005, an item ends up under
    // 1000005 only.
    void Offer(const SearchItemPtr& item, Score score) {
        auto [at, inserted] = _best.try_emplace(item.get(), score);
        if (!inserted) {
            if (score <= at->second) return;
            auto& old = _groups[at->second];
            old.erase(std::find(old.begin(), old.end(), item));
            // An emptied group has to go, or Highest could report a score that no item holds.
            if (old.empty()) _groups.erase(at->second);
            at->second = score;
        }
        _groups[score].push_back(item);
    }
    bool Empty() const { return _groups.empty(); }
    Score Highest() const { return _groups.begin()->first; }
    // Each group in the order its items arrived.
    void Fill(std::vector<SearchItemPtr>& result, std::vector<double>& scores) {
        using Order = bool (*)(const SearchItemPtr&, const SearchItemPtr&);
        Fill(result, scores, static_cast<const Order*>(nullptr));
    }
    // Appends to both lists in step, so scores[i] belongs to result[i]; the callers clear them
    // first. The stable sort keeps arrival order where tieOrder sees no difference.
    template <typename Less>
    void Fill(std::vector<SearchItemPtr>& result, std::vector<double>& scores, const Less* tieOrder) {
        for (auto& [score, items] : _groups) {
            if (tieOrder && items.size() > 1) std::stable_sort(items.begin(), items.end(), *tieOrder);
            result.insert(result.end(), items.begin(), items.end());
            scores.insert(scores.end(), items.size(), static_cast<double>(score));
        }
    }

private:
    std::unordered_map<const SearchItem*, Score> _best;
    std::map<Score, std::vector<SearchItemPtr>, std::greater<Score>> _groups;
};

// The longest proper border of each prefix of q (Knuth, Morris and Pratt, 1977).
std::vector<int> FailureFunction(std::u16string_view q) {
    // "abab" gives 0, 0, 1, 2: after a mismatch that follows three matched units, fail[2] = 1 says
    // that one of them still counts.
    std::vector<int> fail(q.size(), 0);
    int k = 0;
    for (size_t i = 1; i < q.size(); ++i) {
        while (k > 0 && q[i] != q[static_cast<size_t>(k)]) k = fail[static_cast<size_t>(k - 1)];
        if (q[i] == q[static_cast<size_t>(k)]) ++k;
        fail[i] = k;
    }
    return fail;
}

// Depth-first walk of the trie below `root`, each node before its children and its children
// before its next sibling. `visit(node, depth, state)` turns the state the node was reached with
// into the one its children start from, and says whether to go into its children at all; a
// sibling starts from the same state as the node before it. Depths count from 1.
template <typename State, typename Visit>
void WalkTrie(const SearchIndex::TrieNode& root, State state, Visit visit) {
    struct Pending {
        SearchIndex::TrieNode* node;
        int depth;
        State state;
    };
    std::vector<Pending> stack;
    stack.reserve(StackCapacity);
    SearchIndex::TrieNode* node = root.getChild();
    int depth = 1;
    while (node) {
        State out = state;
        const bool descend = visit(*node, depth, out);
        if (descend && node->getChild()) {
            // The sibling is stacked with the depth and state it must start from, and only when
            // the walk goes down, so the stack holds at most one entry per level. With "ab", "ac"
            // and "d" indexed, going below a stacks d at depth 1; b and c follow at depth 2, then
            // d is popped.
            if (node->getSibling()) stack.push_back({node->getSibling(), depth, state});
            node = node->getChild();
            ++depth;
            state = out;
        } else if (node->getSibling()) {
            node = node->getSibling();
        } else if (!stack.empty()) {
            node = stack.back().node;
            depth = stack.back().depth;
            state = stack.back().state;
            stack.pop_back();
        } else {
            node = nullptr;
        }
    }
}

}  // namespace

SearchIndex::TrieNode* SearchIndex::TrieNode::getChild(char16_t c) const {
    for (TrieNode* n = _child; n; n = n->_sibling)
        if (n->_character == c) return n;
    return nullptr;
}

// The nodes live in a deque that grows only at its end, so their addresses hold as long as the
// index does. _root, the links between nodes and the keys of _localSearchIndices rely on that.
SearchIndex::SearchIndex() {
    _nodes.emplace_back();
    _root = &_nodes.back();
}

SearchIndex& SearchIndex::Instance() {
    if (!_instance) _instance = std::make_unique<SearchIndex>();
    return *_instance;
}

void SearchIndex::Clear() { _instance.reset(); }

// False for a local index, which keeps it from logging, from ordering ties by sequence number and
// from getting local indexes through IndexItemInLocalIfNeed.
bool SearchIndex::IsApplicationWide() const { return _instance.get() == this; }

// Stored strings and query words both pass through here; changing the rules for one side alone
// would make them miss each other.
std::u16string SearchIndex::PrepareString(std::u16string_view input) {
    // Runs of separators to one space.
    std::u16string_view spaced = input;
    std::u16string runs;
    runs.reserve(spaced.size());
    for (size_t i = 0; i < spaced.size(); ++i) {
        if (IsDelimiter(spaced[i])) {
            while (i + 1 < spaced.size() && IsDelimiter(spaced[i + 1])) ++i;
            runs.push_back(u' ');
        } else {
            runs.push_back(spaced[i]);
        }
    }
    // A space between a digit and a letter beside it, pairs taken left to right without overlap.
    std::u16string split;
    split.reserve(runs.size() + runs.size() / 2);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i + 1 < runs.size()) {
            char16_t a = runs[i], b = runs[i + 1];
            if ((SearchCharacters::IsDigit(a) && IsOther(b)) || (IsOther(a) && SearchCharacters::IsDigit(b))) {
                split.push_back(a);
                split.push_back(u' ');
                split.push_back(b);
                // b is used up together with a and starts no new pair. In "12ab34" the pairs are
                // 2a and b3, which gives "12 ab 34".
                ++i;
                continue;
            }
        }
        split.push_back(runs[i]);
    }
    return SearchCharacters::LowerInvariant(split);
}

std::string SearchIndex::PrepareString(std::string_view input) { return ToUtf8(PrepareString(ToUtf16(input))); }

void SearchIndex::AddItem(SearchItemPtr item) {
    if (!item) return;
    // The queue is drained under its lock; taking it here too keeps a registration from another
    // thread safe.
    std::lock_guard lock(_queueLock);
    _searchItemsToAdd.push_back(std::move(item));
}

size_t SearchIndex::QueuedCount() const {
    std::lock_guard lock(_queueLock);
    return _searchItemsToAdd.size();
}

// Expects the queue lock to be held and the queue not to be empty. An item queued twice is indexed
// once. One that IndexItem turns down is recorded all the same, so queueing it again changes
// nothing.
void SearchIndex::IndexNext() {
    SearchItemPtr item = std::move(_searchItemsToAdd.front());
    _searchItemsToAdd.pop_front();
    if (_indexedItems.count(item.get())) return;
    IndexItem(item);
    _indexedItems.emplace(item.get(), counter++);
}

// The lock stays held while items are initialised and inserted. std::mutex isn't recursive, so
// nothing that runs from here may call AddItem or QueuedCount on the same index.
void SearchIndex::UpdateIndex() {
    std::lock_guard lock(_queueLock);
    while (!_searchItemsToAdd.empty()) IndexNext();
}

void SearchIndex::UpdateIndex(int maxItems) {
    std::lock_guard lock(_queueLock);
    if (_searchItemsToAdd.size() <= static_cast<size_t>(std::max(maxItems, 0))) {
        while (!_searchItemsToAdd.empty()) IndexNext();
        return;
    }
    if (maxItems < 1) return;
    int done = 0;
    while (done < maxItems && !_searchItemsToAdd.empty()) {
        size_t before = _indexedItems.size();
        IndexNext();
        // Only newly recorded items use up the limit. With a limit of 2 and A, A, B, C queued, A
        // and B are taken in, the second A is dropped and C waits.
        if (_indexedItems.size() != before) ++done;
    }
}

void SearchIndex::Insert(std::u16string_view text, int multiplier, const SearchItemPtr& item) {
    if (text.empty()) return;
    TrieNode* node = _root;
    for (char16_t c : text) {
        TrieNode* next = node->getChild(c);
        if (!next) {
            _nodes.emplace_back(c);
            next = &_nodes.back();
            if (!node->_child) {
                node->_child = next;
            } else {
                // Adding at the end keeps the walk, and with it the arrival order of equal scores,
                // in insertion order.
                TrieNode* last = node->_child;
                while (last->_sibling) last = last->_sibling;
                last->_sibling = next;
            }
        }
        node = next;
    }
    // _info is a position and not a pointer, because _wordInfo may move its elements when it
    // grows.
    if (node->_info < 0) {
        node->_info = static_cast<int>(_wordInfo.size());
        _wordInfo.push_back({node, {}});
    }
    auto& entries = _wordInfo[static_cast<size_t>(node->_info)].entries;
    // One item's strings are added together, so an equal entry can only be among the last ones.
    for (auto it = entries.rbegin(); it != entries.rend() && it->Item == item; ++it)
        if (it->Multiplier == multiplier) return;
    // An item can stand here under two multipliers, 100 for its name and 1 for an equal search
    // text; ScoreTable later keeps the better score.
    entries.push_back({multiplier, item});
}

void SearchIndex::IndexItem(const SearchItemPtr& item) {
    if (!item || !item->isSelectable() || !item->isSearchable()) return;
    item->Initialize();
    std::string name = item->displayName();
    if (!name.empty()) Insert(PrepareString(ToUtf16(name)), 100, item);
    if (const auto* texts = item->searchTexts())
        for (const auto& t : *texts)
            if (!t.text.empty()) Insert(PrepareString(ToUtf16(t.text)), 1, item);
}

void SearchIndex::IndexOnce(const SearchItemPtr& item) {
    // Recording the item first makes a second call for it return at once.
    if (!_indexedItems.emplace(item.get(), 0).second) return;
    IndexItem(item);
}

int SearchIndex::SearchItemComparison(const SearchItem& x, const SearchItem& y) const {
    auto a = _indexedItems.find(&x);
    auto b = _indexedItems.find(&y);
    // An item that isn't recorded compares as number 0.
    int sx = a == _indexedItems.end() ? 0 : a->second;
    int sy = b == _indexedItems.end() ? 0 : b->second;
    return sx < sy ? -1 : sx > sy ? 1 : 0;
}

const std::vector<SearchIndex::PrioritySearchItem>* SearchIndex::EntriesOf(const TrieNode* node) const {
    if (!node || node->_info < 0) return nullptr;
    // The pointer leads into _wordInfo and holds only until the next insertion, which may move the
    // sets.
    return &_wordInfo[static_cast<size_t>(node->_info)].entries;
}

const SearchIndex* SearchIndex::LocalIndexOf(const TrieNode* node) const {
    auto it = _localSearchIndices.find(node);
    return it == _localSearchIndices.end() ? nullptr : it->second.get();
}

const SearchIndex::TrieNode* SearchIndex::Find(std::u16string_view normalised) const {
    const TrieNode* node = _root;
    for (char16_t c : normalised) {
        node = node->getChild(c);
        if (!node) return nullptr;
    }
    // The empty string ends at the root and gives none. A node that is returned may be a mere
    // prefix of longer strings, in which case EntriesOf has nothing for it.
    return node == _root ? nullptr : node;
}

void SearchIndex::FindExactSubsting(std::string_view word, std::vector<SearchItemPtr>& result, bool prefixMatching) {
    FindExactSubsting(std::vector<std::string>{std::string(word)}, result, prefixMatching);
}

void SearchIndex::FindExactSubsting(const std::vector<std::string>& words, std::vector<SearchItemPtr>& result,
                                    bool prefixMatching) {
    result.clear();
    _lastScores.clear();
    if (words.empty() || words[0].empty()) return;
    UpdateIndex();
    const std::u16string q = PrepareString(ToUtf16(words[0]));
    const size_t L = q.size();
    if (L == 0) return;

    // An empty second word means single-word mode. w1 tests the items of a node without a local
    // index; where there is one, it has already matched words[1], so w2 starts at the third word.
    const bool multiWord = words.size() > 1 && !words[1].empty();
    std::vector<std::string> w1, w2;
    bool hasW2 = false;
    if (multiWord) {
        for (size_t i = 1; i < words.size(); ++i) w1.push_back(PrepareString(words[i]));
        if (words.size() >= 3 && !words[2].empty()) {
            hasW2 = true;
            for (size_t i = 2; i < words.size(); ++i) w2.push_back(PrepareString(words[i]));
        }
    }
    // A multi-word query may run this method on the local indexes of many nodes, and those calls
    // stay out of the log.
    if (IsApplicationWide())
        Engine::Log::Info("SearchIndex.FindExactSubsting: FindExactSubsting(" + Engine::LogText::Excerpt(ToUtf8(q)) + ", " +
                          (multiWord ? Engine::LogText::Excerpt(words[1]) : std::string()) + ")");

    // Every occurrence of q along the path counts, each with whether it starts a word: the match
    // state is the automaton of q's failure function, so a mismatch falls back to the longest
    // border instead of forgetting a match that began inside the run.
    const std::vector<int> fail = FailureFunction(q);
    struct State {
        int matched = 0;
        bool found = false;
        bool atWordStart = false;
    };
    std::vector<char16_t> path(64);

    ScoreTable<long long> scores;
    std::vector<SearchItemPtr> collected;
    std::unordered_set<const SearchItem*> taken;

    auto collect = [&](TrieNode* node, bool wordStart) {
        if (node->_info < 0) return;
        const auto& entries = _wordInfo[static_cast<size_t>(node->_info)].entries;
        if (!multiWord) {
            // With priority 5, a display name matched at a word start scores 5 + 10000 × 100 =
            // 1000005, and a search text matched inside a word scores 5 + 1000 × 1 = 1005. A score
            // of 0 or less, possible with a strongly negative priority, is dropped.
            const long long m = wordStart ? 10000 : 1000;
            for (const auto& e : entries) {
                if (!e.Item) continue;
                long long score = e.Item->Priority() + m * e.Multiplier;
                if (score > 0) scores.Offer(e.Item, score);
            }
            return;
        }
        auto local = _localSearchIndices.find(node);
        if (local != _localSearchIndices.end()) {
            std::vector<SearchItemPtr> found;
            // This asks for matches at word starts whatever prefixMatching the caller passed.
            local->second->FindExactSubsting(words[1], found, true);
            for (const auto& item : found)
                if (!taken.count(item.get()) && (!hasW2 || SearchEngine::IsRelevant(*item, w2))) {
                    taken.insert(item.get());
                    collected.push_back(item);
                }
            return;
        }
        for (const auto& e : entries)
            if (e.Item && !taken.count(e.Item.get()) && SearchEngine::IsRelevant(*e.Item, w1)) {
                // taken spans the whole walk, so an item reached through several strings is listed
                // once, where it was first accepted.
                taken.insert(e.Item.get());
                collected.push_back(e.Item);
            }
    };

    WalkTrie(*_root, State{}, [&](TrieNode& node, int depth, State& out) {
        if (static_cast<size_t>(depth) >= path.size()) path.resize(path.size() * 2);
        const char16_t c = node._character;
        path[static_cast<size_t>(depth)] = c;
        while (out.matched > 0 && q[static_cast<size_t>(out.matched)] != c) out.matched = fail[static_cast<size_t>(out.matched - 1)];
        if (q[static_cast<size_t>(out.matched)] == c) ++out.matched;
        if (static_cast<size_t>(out.matched) == L) {
            out.found = true;
            // With "dip" on the path "big dip" the match ends at depth 7, start is 5 and path[4]
            // is the space, so it counts as a word start.
            const int start = depth - static_cast<int>(L) + 1;
            if (start == 1 || SearchCharacters::IsWhiteSpace(path[static_cast<size_t>(start - 1)])) out.atWordStart = true;
            // A border is shorter than L, so q[matched] stays in range at the next node.
            out.matched = fail[L - 1];
        }
        // Both flags pass down the path, so longer strings that go on after the match are
        // collected too.
        if (out.found && (!prefixMatching || out.atWordStart)) collect(&node, out.atWordStart);
        return true;
    });

    if (multiWord) {
        result = std::move(collected);
        return;
    }
    if (IsApplicationWide()) {
        auto earlier = [this](const SearchItemPtr& a, const SearchItemPtr& b) { return SearchItemComparison(*a, *b) < 0; };
        scores.Fill(result, _lastScores, &earlier);
    } else {
        scores.Fill(result, _lastScores);
    }
}

float SearchIndex::FindMaxSubstring(std::string_view word, std::vector<SearchItemPtr>& result) {
    result.clear();
    _lastScores.clear();
    if (word.empty()) return 0;
    UpdateIndex();
    const std::u16string q = PrepareString(ToUtf16(word));
    const size_t L = q.size();
    if (L == 0) return 0;

    // rows[d] belongs to the path's node at depth d, and rows[0] is the zero row above the first
    // one. Going depth first, children overwrite deeper rows only, so the parent's row is intact
    // for the next sibling.
    std::vector<std::vector<int>> rows(1, std::vector<int>(L, 0));
    ScoreTable<float> scores;

    // The state is the longest common piece along the path so far.
    WalkTrie(*_root, -1, [&](TrieNode& node, int depth, int& out) {
        // The walk goes down one level at a time, so one new row is enough. It must be added
        // before the references are taken, since growing rows may move its elements.
        if (rows.size() <= static_cast<size_t>(depth)) rows.emplace_back(L, 0);
        const auto& above = rows[static_cast<size_t>(depth - 1)];
        auto& row = rows[static_cast<size_t>(depth)];
        for (size_t j = 0; j < L; ++j) {
            row[j] = node._character != q[j] ? 0 : j == 0 ? 1 : above[j - 1] + 1;
            out = std::max(out, row[j]);
        }
        if (node._info >= 0) {
            // The shared length decides, and the fraction favours shorter strings among equals.
            // For the word "iss", the string "iss" scores 300 + 1/3 and "mission" 300 + 1/7.
            const float score = 1.0f / static_cast<float>(std::max<size_t>(L, static_cast<size_t>(depth))) + 100.0f * static_cast<float>(out);
            for (const auto& e : _wordInfo[static_cast<size_t>(node._info)].entries)
                if (e.Item) scores.Offer(e.Item, score);
        }
        return true;
    });
    if (scores.Empty()) return 0;
    scores.Fill(result, _lastScores);
    return scores.Highest();
}

void SearchIndex::FindMaxSubstring(const std::vector<std::string>& words, std::vector<SearchItemPtr>& result) {
    SearchItemPtr best;
    float bestScore = 0;
    std::vector<SearchItemPtr> found;
    for (const auto& word : words) {
        const float score = FindMaxSubstring(word, found);
        // The first word's item stays when a later one scores the same.
        if (!found.empty() && (!best || score > bestScore)) {
            best = found.front();
            bestScore = score;
        }
    }
    result.clear();
    // The calls above leave the scores of the last word, which needn't belong to the item chosen
    // here.
    _lastScores.clear();
    if (best) result.push_back(std::move(best));
}

float SearchIndex::FindMinDiff(std::string_view word, std::vector<SearchItemPtr>& result) {
    result.clear();
    _lastScores.clear();
    if (word.empty()) return 0;
    UpdateIndex();
    const std::u16string q = PrepareString(ToUtf16(word));
    const size_t L = q.size();
    if (L == 0) return 0;

    // Deletion and insertion cost 4, substitution 5 (Wagner and Fischer, 1974, with weights).
    std::vector<std::vector<float>> rows(1, std::vector<float>(L));
    // Against an empty path, the first j units of q cost j insertions, so rows[0] reads 0, 4, 8
    // and so on.
    for (size_t j = 0; j < L; ++j) rows[0][j] = 4.0f * static_cast<float>(j);
    ScoreTable<float> scores;
    // A start value this high keeps the pruning below waiting for a first distance. It is also
    // what comes back when the trie holds no strings.
    float best = 100000.0f;

    // The rows by depth are the state: the walk's own carries nothing.
    struct None {};
    WalkTrie(*_root, None{}, [&](TrieNode& node, int depth, None&) {
        if (rows.size() <= static_cast<size_t>(depth)) rows.emplace_back(L, 0.0f);
        const auto& above = rows[static_cast<size_t>(depth - 1)];
        auto& row = rows[static_cast<size_t>(depth)];
        const char16_t c = node._character;
        row[0] = above[0] + 4.0f;
        if (node._info >= 0) {
            const float d = above[L - 1];
            // The reciprocal turns a small distance into a high score, 0 into 1 and 4 into 0.2, so
            // the closest items come first.
            for (const auto& e : _wordInfo[static_cast<size_t>(node._info)].entries)
                if (e.Item) scores.Offer(e.Item, 1.0f / (d + 1.0f));
            best = std::min(best, d);
        }
        for (size_t j = 0; j + 1 < L; ++j)
            row[j + 1] = c == q[j] ? above[j] : std::min(above[j + 1] + 4.0f, std::min(above[j] + 5.0f, row[j] + 4.0f));
        float m = 100000.0f;
        for (float v : row) m = std::min(m, v);

        // A row that cannot come close to the best prunes the node's subtree only: the next
        // sibling's row comes from the parent's, which still holds.
        return m <= best + 1.0f;
    });
    scores.Fill(result, _lastScores);
    return best;
}

void SearchIndex::FillLocalSearchIndices() {
    UpdateIndex();
    // The local indexes are a snapshot of the sets as they stand now; a later item enters through
    // IndexItemInLocalIfNeed or the next call here.
    _localSearchIndices.clear();
    Engine::Log::Info("SearchIndex.FillLocalSearchIndices: global sets:" + std::to_string(_wordInfo.size()));
    size_t total = 0;
    for (const auto& info : _wordInfo) {
        // A set of exactly 300 entries still gets no local index.
        if (info.entries.size() <= BigSetSize) continue;
        auto local = std::make_unique<SearchIndex>();
        for (const auto& e : info.entries)
            if (e.Item) local->IndexOnce(e.Item);
        total += local->EndNodeCount();
        _localSearchIndices[info.node] = std::move(local);
    }
    Engine::Log::Info("SearchIndex.FillLocalSearchIndices: local sets:" + std::to_string(total));
}

void SearchIndex::IndexItemInLocalIfNeed(const SearchItemPtr& item, const TrieNode* node) {
    if (!IsApplicationWide() || !item) return;
    const auto* entries = EntriesOf(node);
    if (!entries || entries->size() <= BigSetSize) return;
    auto& local = _localSearchIndices[node];
    if (!local) {
        local = std::make_unique<SearchIndex>();
        for (const auto& e : *entries)
            if (e.Item) local->IndexOnce(e.Item);
    }
    // IndexOnce passes over an item it has already recorded, so it doesn't matter whether this one
    // was among the entries just copied.
    local->IndexOnce(item);
}

}  // namespace Tarq::Interface
