/*
 * Derives a constellation's framing and brightness from its figure scale and the screen shape, and
 * supplies its texts. Comment and Search keep their first result in the object, so a later change
 * of language does not reach texts already cached.
 */
#include "sky/catalogue/Constellation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Screen.h"
#include "sky/SkyText.h"
#include "sky/SkyUtils.h"
#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

double Constellation::targetFov() const {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    // A screen side of zero would divide by zero, so the aspect falls back to 1.
    const double aspect = std::min(w, h) > 0 ? std::max(w, h) / std::min(w, h) : 1.0;
    // With scale 1 and an aspect of 2, the half extent is 10 x 1.5 x 2 = 30 at distance 40, giving
    // about 73.7 degrees.
    return 2.0 * std::atan2(RadiusInScene() * 1.5 * aspect, MagicDistance) * 180.0 / std::numbers::pi;
}

std::string Constellation::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Constellations/" + tag());
}

MathLib::Vector3D Constellation::imageDirection() const { return SkyUtils::RaDecToWorld(imageRa, imageDec); }

float Constellation::ScaleBrightness(double currentUniversalFov) const {
    const double f = targetFov();
    // Rises linearly from 0 at a third of the target field to 1 at two thirds: for a target of 60
    // degrees, a field of 30 gives (30 - 20) / (40 - 20) = 0.5.
    return static_cast<float>(std::clamp((currentUniversalFov - f / 3) / (f / 1.5 - f / 3), 0.0, 1.0));
}

std::string Constellation::GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                                          const INavigator& navigator) const {
    // Answered before CommonValue, so this key is empty whatever the shared lookup would return.
    if (key == "CONSTELLATION") return {};
    if (auto v = CommonValue(key, JD, navigator)) return *v;
    if (key == "CONSTELLATION_LATIN_NAME") return SkyText::Localize(latinName);
    if (key == "CONSTELLATION_STAR_COUNT") return std::to_string(numberOfStars);
    return {};
}

std::optional<std::string> Constellation::Comment() const {
    if (!comment) {
        const std::string key = "syn_" + tag();
        std::string synonyms = SkyText::Localize(key, "name");
        // Getting the key itself back means there is no text; the cache then stays empty and the
        // next call looks it up again.
        if (synonyms != key) comment = synonyms;
    }
    return comment;
}

const std::vector<std::string>& Constellation::Search() const {
    if (!search) {
        std::vector<std::string> words{Title()};
        if (auto c = Comment()) words.push_back(*c);
        search = std::move(words);
    }
    return *search;
}

}  // namespace Tarq::Sky
