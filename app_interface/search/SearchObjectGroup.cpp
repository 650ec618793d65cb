/*
 * Lets a whole group appear in lists as one sky object: the title is looked up on first use and
 * kept, the magnitude is fixed, and the icon path follows from the type and the pixel scale alone.
 */
#include "app_interface/search/SearchObjectGroup.h"

#include "framework/Localization.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Zandrel {

SearchObjectGroup::SearchObjectGroup(std::string name, Sky::SkyObjectType type) : _type(type) { SetName(std::move(name)); }

std::string SearchObjectGroup::Title() const {
    // The cached text outlives a later change of language; a new group object would read the table
    // again.
    if (!_title) _title = Localization::Localize(tag(), "name");
    return *_title;
}

// Larger magnitudes mean fainter objects, so this value sorts last when the brightest come first.
// Sun, date and navigator play no part.
float SearchObjectGroup::GetMagnitude(const Sky::SkyObject*, double, const Sky::INavigator&) { return 99.9f; }

std::string SearchObjectGroup::GroupIconResource(Sky::SkyObjectType type) {
    using T = Sky::SkyObjectType;
    struct Icon {
        const char* path;
        bool hasDouble;
    };
    auto icon = [type]() -> std::optional<Icon> {
        switch (type) {
            case T::Asteroid: return Icon{"Textures/Interface/Search/Asteroids/Asteroid", true};
            case T::Comet: return Icon{"Textures/Interface/Search/Other/Comet", true};
            case T::Dwarf: return Icon{"Textures/Interface/Search/Dwarfs/Dwarf", true};
            case T::MeteorShower: return Icon{"Textures/Interface/Search/Other/MeteorShower", true};
            case T::Satellite: return Icon{"Textures/Interface/Search/Other/Satellites", false};
            case T::Mission: return Icon{"Textures/Interface/Search/Missions/Mission", false};
            case T::None: return Icon{"Textures/Interface/Search/Other/Search", true};
            // A star or a planet, for example, ends here and gets an empty path.
            default: return std::nullopt;
        }
    }();
    if (!icon) return "";
    // At scale 2 a comet's path gains "@2x", while a satellite's stays plain because its entry has
    // no double-size picture.
    return icon->hasDouble ? Sky::CatalogueText::WithPixelSuffix(icon->path) : icon->path;
}

std::string SearchObjectGroup::IconResource() const { return GroupIconResource(_type); }

}  // namespace Tarq::Zandrel
