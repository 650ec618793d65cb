#include "app_interface/PeopleItem.h"

#include "app_interface/SatellitePeople.h"
#include "engine/core/Log.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {

void PeopleItem::Set(const std::string& name, const std::string& iso) {
    if (text) {
        // A downloaded name is data, never markup.
        text->SetRichText(false);
        text->SetText(name);
    }
    if (!icon) return;
    // The pictures are named by the code in lower case; a code that is not two letters has none.
    const std::optional<std::string> code = SatellitePeople::FlagName(iso);
    icon->gameObject().SetActive(code.has_value());
    if (code) icon->SetTexture(FlagsFolder, "iso3166_" + *code);
    else Engine::Log::Warning("PeopleItem.Set: no flag for the country \"" + iso + "\"");
}

void PeopleItem::OnLayout() {
    const Engine::Vector2 now = size(true);
    if (_lastSize) {
        const Engine::Vector2 d = now - *_lastSize;
        if (d.x * d.x + d.y * d.y < 1e-10f) return;
    }
    _lastSize = now;
    if (text) {
        Control* p = text->parent();
        const float width = (p ? p->size(true).x : now.x) - text->BorderMin.x - text->BorderMax.x;
        text->SetExpectedWidth(width);
    }
}

}  // namespace Tarq::Zandrel
