#include "sky/catalogue/Meteor.h"

#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

std::string Meteor::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Other/MeteorShower");
}

const std::vector<std::string>& Meteor::Search() const {
    if (!search) {
        const std::string t = Title();
        // A one-letter prefix and a hyphen ("a-Capricornids") are not searched for.
        if (t.find('-') == 1) search = std::vector<std::string>{t.substr(2)};
        else search = std::vector<std::string>{t};
    }
    return *search;
}

}  // namespace Tarq::Sky
