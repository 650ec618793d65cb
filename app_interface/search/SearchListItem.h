#pragma once
// The row of the satellite search: a list row with a second comment line (the NORAD line) beside
// the same borders as the title, and a pressed state that can be switched off.
#include <string>

#include "ui/core/ListItem.h"

namespace Tarq::Interface {
class SpriteText;
}

namespace Tarq::Zandrel::Search {

class SearchListItem : public Interface::ListItem {
public:
    Interface::SpriteText* _subComment = nullptr;
    float _titleBorder = 0, _commentBorder = 0, _subCommentBorder = 0;

    std::string NoradId() const;
    // Shows the line exactly when the value is not empty; the same text again changes nothing.
    void SetNoradId(const std::string& value);
    bool IsSelectable() const { return pressed != nullptr || pressedControl != nullptr; }
    // false: a touch shows no pressed state; true gives back the look put aside.
    void SetIsSelectable(bool value);
    // Times the row asked for a new layout (tests).
    int LayoutRequests() const { return _layoutRequests; }

    void UpdateBordersX() override;
    void UpdateBordersY() override;

private:
    Engine::GameObject* _prevPressed = nullptr;
    Control* _prevPressedControl = nullptr;
    int _layoutRequests = 0;
};

}  // namespace Tarq::Zandrel::Search
