#pragma once
// The first-run introduction's template, built in code ("Intro/IntroMultipage"): a dark veil over
// the sky, a 375-point column of pages (the place, notifications and tracking questions, each a
// card of fixed height with its icon, title, description, buttons and result) drawn through a
// clip frame that fades the card out beside the column, and the "next" and "close" buttons under
// it; page and buttons stand together in the middle of the screen. A packaged template of the
// same path replaces the built-in one. Main thread.
#include <memory>
#include <string_view>

#include "engine/assets/ObjectTemplate.h"

namespace Tarq::Zandrel::Intro {

class IntroTemplates {
public:
    static constexpr const char* Multipage = "Intro/IntroMultipage";
    // The layer the pages are drawn on, by the clip frame's camera.
    static constexpr const char* SlidesLayer = "IntroSlides";
    // Points: the width of the column of pages and the band under it that holds next and close.
    static constexpr float ColumnWidth = 375;
    static constexpr float ButtonBand = 96;
    // A page, top to bottom: a margin, the pin, the title, a gap, the description (or the result),
    // a gap, the button row and a margin. Its height is fixed, so that the row, placed at a fifth
    // of it, rests a margin above the bottom on every screen.
    static constexpr float Margin = 32, IconSize = 96, TitleTop = 140, TitleHeight = 30, CardGap = 16, TextHeight = 88,
                           TextGap = 18, ButtonHeight = 44;
    static constexpr float TitleBottom = TitleTop + TitleHeight;
    static constexpr float PageHeight = TitleBottom + CardGap + TextHeight + TextGap + ButtonHeight + Margin;
    // The row's border in the template: a fifth of the page, less the margin the row rests at.
    static constexpr float RowBorder() { return PageHeight / 5 - Margin; }
    // The card's upper piece reaches from the description's upper edge to the page's top.
    static constexpr float CardTopHeight() { return TitleBottom + CardGap; }

    // None for a path that is neither packaged nor built in.
    static std::shared_ptr<Engine::ObjectTemplate> Load(std::string_view path);
};

}  // namespace Tarq::Zandrel::Intro
