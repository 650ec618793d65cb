#pragma once
// Callbacks waiting for something that is loading, by key: the first request of a key starts the
// load, later ones only join the list, and the delivery takes the list (in the order the callbacks
// were added) and clears it. Null keys (K{}) and empty callbacks are ignored. Main thread.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Tarq {

template <typename K, typename Callback>
class CompletionMap {
public:
    bool HasCompletions(const K& key) const { return key != K{} && pathToCompletionList.contains(key); }

    void AddCompletion(const K& key, Callback callback) {
        if (key == K{} || !callback) return;
        pathToCompletionList[key].push_back(std::move(callback));
    }

    std::optional<std::vector<Callback>> GetAndClearCompletions(const K& key) {
        if (key == K{}) return std::nullopt;
        auto it = pathToCompletionList.find(key);
        if (it == pathToCompletionList.end()) return std::nullopt;
        std::vector<Callback> list = std::move(it->second);
        pathToCompletionList.erase(it);
        return list;
    }

private:
    std::unordered_map<K, std::vector<Callback>> pathToCompletionList;
};

}  // namespace Tarq
