#pragma once
// The first-run introduction's template, built in code and drawn for the 667-point reference
// height ("Intro/IntroMultipage"): a dark veil over the sky, a 375-point column of pages (the
// place, notifications and tracking questions, each with its icon, title, description, buttons and
// result) and the "next" and "close" buttons under it. A packaged template of the same path
// replaces the built-in one. Main thread.
#include <memory>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"

namespace Tarq::Zandrel::Intro {

class IntroTemplates {
public:
    static constexpr const char* Multipage = "Intro/IntroMultipage";
    // Points: the width of the column of pages and the band under it that holds next and close.
    static constexpr float ColumnWidth = 375;
    static constexpr float ButtonBand = 96;

    // None for a path that is neither packaged nor built in.
    static std::shared_ptr<Engine::ObjectTemplate> Load(std::string_view path);
};

}  // namespace Tarq::Zandrel::Intro
