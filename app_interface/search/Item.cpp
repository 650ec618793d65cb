/*
 * Takes name, comment and icon from its sky object when each is first asked for and keeps them,
 * and Initialize feeds the object's titles and search words to the index.
 */
#include "app_interface/search/Item.h"

#include "app/core/DataLoader.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "satellites/Satellite.h"

namespace Tarq::Zandrel::Search {

using Interface::SearchWordPriority;

Item::Item(std::shared_ptr<Sky::SkyObject> skyObject, bool accessible, bool selectable, bool searchable)
    : _skyObject(std::move(skyObject)) {
    set_isAccessible(accessible);
    set_isSelectable(selectable);
    set_isSearchable(searchable);
}

std::string Item::name() const {
    // An empty optional means not read yet. A name given through set_name fills it, so the object
    // is then not asked.
    if (!_name && _skyObject) _name = _skyObject->name();
    return _name.value_or("");
}

std::string Item::displayName() const {
    // The cast of a null object is null, so an item without one also gets the empty string.
    if (dynamic_cast<const Sky::Satellite*>(_skyObject.get())) return _skyObject->Title();
    return "";
}

std::string Item::comment() const {
    // A missing comment is kept as an empty string, so the object is asked only once.
    if (!_comment && _skyObject) _comment = _skyObject->Comment().value_or("");
    return _comment.value_or("");
}

std::shared_ptr<Engine::Texture> Item::itemImage() const {
    // The outer optional records that the lookup was made, and the pointer inside may be null. A
    // non-satellite's null is thus kept too, and the dereference below has a value.
    if (!_image) {
        const auto* satellite = dynamic_cast<const Sky::Satellite*>(_skyObject.get());
        _image = satellite ? SatelliteIcon(satellite->ModelId) : nullptr;
    }
    return *_image;
}

void Item::set_itemImage(std::shared_ptr<Engine::Texture> value) { _image = std::move(value); }

std::shared_ptr<Engine::Texture> Item::SatelliteIcon(const std::string& modelId) {
    const bool plain = DataLoader::IsPlainName(modelId);
    // An empty or unsuitable id asks for the default icon at the first load already.
    const std::string model = modelId.empty() || !plain ? "Default" : modelId;
    if (auto texture = Engine::Resources::Load<Engine::Texture2D>(IconFolder + model + "@2")) return texture;
    if (plain)
        if (auto texture = DataLoader::LoadIcon(modelId)) return texture;
    return Engine::Resources::Load<Engine::Texture2D>(DefaultIcon);
}

void Item::Initialize() {
    // Without an object not even the base class is initialised.
    if (!_skyObject || Initialized) return;
    SearchItem::Initialize();
    if (dynamic_cast<const Sky::Satellite*>(_skyObject.get())) {
        AddSearchString(_skyObject->Title(), SearchWordPriority::NameOfObject, true);
        AddSearchString(_skyObject->EnglishTitle(), SearchWordPriority::AlternativeNameOfObject, true);
    }
    for (const auto& text : _skyObject->Search()) AddSearchString(text, SearchWordPriority::NameOfObject, true);
}

}  // namespace Tarq::Zandrel::Search
