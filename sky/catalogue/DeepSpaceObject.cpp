/*
 * Supplies a deep-sky object's texts, search words and visibility factor, each worked out on first
 * request and then kept. Search calls Title and Comment and so fills their caches too; tag,
 * objectType and dimension must therefore be set before the first request.
 */
#include "sky/catalogue/DeepSpaceObject.h"

#include "sky/FormatUtils.h"
#include "sky/SkyText.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

// The scale is read once, at construction: at 1.5 the minimum is 30 pixels.
DeepSpaceObject::DeepSpaceObject() : _minPixelSize(20.0f * CatalogueText::PixelScale()) {}

std::string DeepSpaceObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/DSO/" + tag());
}

std::string DeepSpaceObject::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                            const INavigator& navigator) const {
    if (auto v = CommonValue(key, JD, navigator)) return *v;
    if (key == "DISTANCE_FROM_SUN") return FormatUtils::FormatDistancePC(distance());
    if (key == "DSO_TYPE") return SkyText::Localize("Mtype" + std::to_string(objectType), "name");
    return {};
}

float DeepSpaceObject::MinVisibleKoef() const {
    // Zero marks a factor not yet computed. A minimum of 40 pixels and a dimension of 8 give 5.
    if (_minVisibleKoef == 0) _minVisibleKoef = _minPixelSize / dimension;
    return _minVisibleKoef;
}

std::string DeepSpaceObject::Title() const {
    if (!title) {
        const std::string key = "name_" + tag();
        std::string t = SkyText::Localize(key, "name");
        // Localize hands the key back when it has no entry; the tag then serves as the title
        // rather than the raw key.
        title = (t == key || t == tag()) ? tag() : t;
    }
    return *title;
}

std::optional<std::string> DeepSpaceObject::Comment() const {
    if (!comment) comment = SkyText::Localize("Mtype" + std::to_string(objectType), "name");
    return comment;
}

const std::vector<std::string>& DeepSpaceObject::Search() const {
    if (!search) {
        const std::string t = tag();
        std::vector<std::string> words{Title(), Comment().value_or(""), t};
        // rfind with position 0 matches only a prefix. "M31" adds "31" and "M 31"; "NGC224" adds
        // "224" and "NGC 224".
        if (t.rfind("M", 0) == 0) {
            words.push_back(t.substr(1));
            words.push_back("M " + t.substr(1));
        } else if (t.rfind("NGC", 0) == 0) {
            words.push_back(t.substr(3));
            words.push_back("NGC " + t.substr(3));
        }
        search = std::move(words);
    }
    return *search;
}

}  // namespace Tarq::Sky
