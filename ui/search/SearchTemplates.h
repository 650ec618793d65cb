#pragma once
// The search panel's object templates, built in code: the tab bar's check box
// ("Prefabs/Interface/CheckBox": "off" and "on" sprites of the icon strip, the "on" one at full
// colour, the "off" one greyed), the wait wheel ("Prefabs/Interface/WaitWheel"), the panel's
// shadow ("Prefabs/Interface/PanelShadow": a dark band outside the panel's left edge), the
// section header ("Prefabs/Interface/Header": a "title" text on a grey band), the result row
// ("Prefabs/Interface/ListItems/ListItemSimple": a list row with title, comment and a bottom
// separator), its detail marker ("Prefabs/Interface/ListItems/ListItemDetails": the chevron
// button of a group), the row icon ("Prefabs/Interface/Search/Icon") and the sort bar's buttons
// ("Prefabs/Interface/Search/SortLeft", "…/SortCenter", "…/SortRight").
//
// Load answers the packaged template of that path when the resources hold one, else the built-in
// one, so that a packaged file replaces a built-in template without a change here. Every object
// they make is on the layer named by the parent they are made under ("UI" without one).
// Main thread.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Vector2.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

class Sprite;

class SearchTemplates {
public:
    static constexpr const char* CheckBox = "Prefabs/Interface/CheckBox";
    static constexpr const char* WaitWheel = "Prefabs/Interface/WaitWheel";
    static constexpr const char* SortLeft = "Prefabs/Interface/Search/SortLeft";
    static constexpr const char* SortCenter = "Prefabs/Interface/Search/SortCenter";
    static constexpr const char* SortRight = "Prefabs/Interface/Search/SortRight";
    // The strip of tab icons (Textures/Interface/SearchIcons): icon i at (32 i, 0, 32, 32).
    static constexpr const char* IconsMaterial = "Materials/Interface/SearchIcons@1";
    static constexpr const char* PlainMaterial = "Materials/Interface/Plain@1";

    // A built-in template of a later layer (an application's rows and panels), answered by Load
    // like the toolkit's own; a second builder for a path replaces the first.
    static void Register(std::string path, Engine::ObjectTemplate::Builder builder);
    // None for a path that is neither packaged nor built in.
    static std::shared_ptr<Engine::ObjectTemplate> Load(std::string_view path);
    // The interface's text font (DejaVu Sans).
    static std::shared_ptr<SpriteFontDefinition> Font();

    // Pieces of built-in templates, here and in later layers: a plain rectangle of one colour
    // filling its parent, z further back (behind its siblings at the default); an empty text of
    // the interface's font, one line high (1.4 x its size) unless design gives a height.
    static Sprite& Shade(const std::string& name, Engine::GameObject& parent, Engine::Color colour, float z = 1);
    static SpriteText& Text(const std::string& name, Engine::GameObject& parent, float size, Engine::Color colour,
                            Control::anchor x = Control::BOTH_SIDE, Control::anchor y = Control::CENTER,
                            Engine::Vector2 design = {});
};

}  // namespace Tarq::Interface
