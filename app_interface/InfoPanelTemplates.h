#pragma once
// The info panel's object templates, built in code and drawn for the 667-point reference height:
// the panel ("Prefabs/Interface/InfoPanel/InfoPanel": a 44-point title row with the caption, six
// countdown digits in a band at its right (the hours part and its colon first), the all-passes
// button, the contents (clipped to the opened part) and the open/close arrow under them), a pass row
// ("Prefabs/Interface/InfoPanel/AppearanceItem": date, rise and set times and a bell toggle,
// 40 points high) and a crew row ("Prefabs/Interface/InfoPanel/PeopleItem": flag and name, 30
// points high). A packaged template of the same path replaces the built-in one. Main thread.
#include <memory>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"

namespace Tarq::Zandrel {

class InfoPanelTemplates {
public:
    static constexpr const char* Panel = "Prefabs/Interface/InfoPanel/InfoPanel";
    static constexpr const char* Row = "Prefabs/Interface/InfoPanel/AppearanceItem";
    static constexpr const char* People = "Prefabs/Interface/InfoPanel/PeopleItem";
    // The interface layer the contents are drawn on, clipped to the opened part of the panel.
    static constexpr const char* ContentsLayer = "InfoPanel";
    // Design widths of one countdown digit and of a colon.
    static constexpr float DigitWidth = 14;
    static constexpr float ColonWidth = 6;

    // None for a path that is neither packaged nor built in.
    static std::shared_ptr<Engine::ObjectTemplate> Load(std::string_view path);
};

}  // namespace Tarq::Zandrel
