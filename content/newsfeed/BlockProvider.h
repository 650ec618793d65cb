#pragma once
// Finds the packaged template of the view for a Markdown block: "TextBlock", "HeaderBlock<level>",
// "OrderedListBlock" or "UnorderedListBlock" in the folder of the screen kind. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/markdown/MarkdownParser.h"
#include "content/newsfeed/InfoBlock.h"
#include "engine/assets/ObjectTemplate.h"

namespace Tarq::Interface::NewsFeed {

class BlockProvider {
public:
    enum class PrefabType : int32_t { NewsFeed = 0, InfoCard = 1, Quizzes = 2 };

    // The template, or none: a block of no known kind is logged, a missing template is not.
    static std::shared_ptr<Engine::ObjectTemplate> Prefab(const Markdown::IBlock* block, PrefabType type);
    static std::optional<std::string> PrefabName(const Markdown::IBlock* block);
    static std::string PrefabPrefix(PrefabType type);
    // A view of the block under the parent, made inactive from its template; none without one.
    static InfoBlock* Create(const Markdown::IBlock* block, PrefabType type, Engine::GameObject* parent);
};

}  // namespace Tarq::Interface::NewsFeed
