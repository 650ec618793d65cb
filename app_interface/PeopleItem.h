#pragma once
// One crew entry of the info panel: the person's name and the flag of their country
// ("Textures/Interface/flags128/iso3166_" + code). The name is shown as plain text: a downloaded
// name is data, so tag-like parts of it ("<b>") stay visible characters. Main thread.
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {
class Sprite;
class SpriteText;
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class PeopleItem : public Interface::Control {
public:
    static constexpr const char* FlagsFolder = "Textures/Interface/flags128";

    Interface::SpriteText* text = nullptr;
    Interface::Sprite* icon = nullptr;

    Interface::SpriteText* Text() const { return text; }
    void Set(const std::string& name, const std::string& iso);
    void OnLayout() override;

private:
    std::optional<Engine::Vector2> _lastSize;
};

}  // namespace Tarq::Zandrel
