/*
 * Maps a parsed Markdown block to a template path and makes its view. Create goes through Prefab,
 * which joins the folder from PrefabPrefix with the name from PrefabName; a failure at any step
 * ends in a null result.
 */
#include "content/newsfeed/BlockProvider.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tarq::Interface::NewsFeed {

// Decided by the block's runtime type. A null block fails every cast and ends as nullopt, like an
// unknown kind. The header level goes into the name unchecked, so an unsupported level shows up
// later as a template that is not found.
std::optional<std::string> BlockProvider::PrefabName(const Markdown::IBlock* block) {
    if (dynamic_cast<const Markdown::TextBlock*>(block)) return "TextBlock";
    if (auto* header = dynamic_cast<const Markdown::HeaderBlock*>(block)) return "HeaderBlock" + std::to_string(header->Level);
    if (dynamic_cast<const Markdown::OrderedListBlock*>(block)) return "OrderedListBlock";
    if (dynamic_cast<const Markdown::UnorderedListBlock*>(block)) return "UnorderedListBlock";
    return std::nullopt;
}

std::string BlockProvider::PrefabPrefix(PrefabType type) {
    switch (type) {
        case PrefabType::InfoCard:
            return "Prefabs/Interface/InfoCard/Blocks";
        case PrefabType::Quizzes:
            return "Prefabs/Interface/Quizzes/Blocks";
        default:
            return "Prefabs/Interface/NewsFeed/Blocks";
    }
}

std::shared_ptr<Engine::ObjectTemplate> BlockProvider::Prefab(const Markdown::IBlock* block, PrefabType type) {
    auto name = PrefabName(block);
    if (!name) {
        Engine::Log::Error("BlockProvider.Prefab: Unknown Markdown block type");
        return nullptr;
    }
    return Engine::Resources::Load<Engine::ObjectTemplate>(PrefabPrefix(type) + "/" + *name);
}

InfoBlock* BlockProvider::Create(const Markdown::IBlock* block, PrefabType type, Engine::GameObject* parent) {
    auto prefab = Prefab(block, type);
    if (!prefab) return nullptr;
    Engine::GameObject* node = prefab->Instantiate(parent);
    if (!node) return nullptr;
    auto* view = node->GetComponent<InfoBlock>();
    if (!view) {
        // The name can be dereferenced: a template was found, so PrefabName had a value.
        Engine::Log::Error("BlockProvider.Create: the template of " + *PrefabName(block) + " holds no block view");
        Engine::GameObject::Destroy(node);
        return nullptr;
    }
    // Handed over inactive, so the caller can fill it with Init before it shows.
    node->SetActive(false);
    return view;
}

}  // namespace Tarq::Interface::NewsFeed
