/*
 * Turns menu text into a JSON root, and one list's section array into items ready to show. Both
 * ways of making a description end in Parse, which keeps the root only if it is an object. Build
 * works separately on an array its caller picks out, with the controller making each item and the
 * builder passed on for its row.
 */
#include "menus/menu/MenuDescription.h"

#include "engine/core/JsonText.h"
#include "framework/Utils.h"
#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

JsonMenuDescription::JsonMenuDescription(const std::string& path) { Parse(Utils::LoadTextFromStreamingAssets(path)); }

std::unique_ptr<JsonMenuDescription> JsonMenuDescription::FromText(const std::optional<std::string>& text) {
    // std::make_unique cannot reach the private default constructor, hence the plain new.
    std::unique_ptr<JsonMenuDescription> d(new JsonMenuDescription());
    d->Parse(text);
    return d;
}

void JsonMenuDescription::Parse(const std::optional<std::string>& text) {
    _djson.reset();
    if (!text) return;
    nlohmann::json root = Engine::JsonText::TryParse(*text);
    if (root.is_object()) _djson = std::move(root);
}

ListDescription ListDescription::Build(const std::string& name, const nlohmann::json& sections,
                                       IMenuController& controller, IMenuBuilder& builder, Engine::GameObject* parent) {
    std::vector<SectionDescription> out;
    if (sections.is_array()) {
        for (const auto& s : sections) {
            // A section that is not an object is skipped: the file is the application's, but one
            // faulty entry need not take the whole list down.
            if (!s.is_object()) continue;
            // A section whose "items" is missing or not an array is still added, with no items, so
            // its name is kept.
            std::vector<std::unique_ptr<IMenuItem>> items;
            auto it = s.find("items");
            if (it != s.end() && it->is_array())
                for (const auto& d : *it) {
                    std::unique_ptr<IMenuItem> item = controller.CreateItem(d);
                    // Items the factory declines leave no gap, so an item's index can be lower
                    // than its index in the JSON.
                    if (!item) continue;
                    item->Init(&controller, &builder, parent);
                    items.push_back(std::move(item));
                }
            out.emplace_back(MenuControllerBase::GetString(s, "name"), std::move(items));
        }
    }
    return ListDescription(name, std::move(out));
}

}  // namespace Tarq::Interface::Menu
