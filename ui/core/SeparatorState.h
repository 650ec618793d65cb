#pragma once
// The separator lines of menu and list rows: what a row does with its top or bottom line.
namespace Tarq::Interface::Menu {

enum class SeparatorState {
    None = 0,         // hidden
    Bordered = 1,     // shown, inset by the row's default border on both sides
    LeftBorder = 2,   // shown, inset on the left only
    RightBorder = 3,  // shown, inset on the right only
    Full = 4,         // shown from edge to edge
};

}  // namespace Tarq::Interface::Menu
