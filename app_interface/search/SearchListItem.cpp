/*
 * Extends the list row by a NORAD line and a removable pressed look. SetNoradId changes the text
 * and marks the row through _needLayout; the two UpdateBorders methods then work out where the
 * lines go, the widths in the second resting on the side borders set by the first.
 */
#include "app_interface/search/SearchListItem.h"

#include "engine/core/GameObject.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {

namespace {
// A missing control and a switched-off one count the same: neither takes room in the row.
bool Shown(const Interface::Control* control) { return control && control->gameObject().activeSelf(); }
}  // namespace

std::string SearchListItem::NoradId() const { return _subComment ? _subComment->Text() : ""; }

void SearchListItem::SetNoradId(const std::string& value) {
    // This return also skips SetActive, so a line with no text must start switched off, as MakeRow
    // leaves it.
    if (!_subComment || value == _subComment->Text()) return;
    _subComment->gameObject().SetActive(!value.empty());
    _subComment->SetText(value);
    _needLayout = true;
    ++_layoutRequests;
}

void SearchListItem::SetIsSelectable(bool value) {
    if (value == IsSelectable()) return;
    // The looks are moved, not copied, between the two pairs of fields. A row that had neither
    // look stays unselectable even after true.
    if (value) {
        pressed = _prevPressed;
        pressedControl = _prevPressedControl;
        _prevPressed = nullptr;
        _prevPressedControl = nullptr;
    } else {
        _prevPressed = pressed;
        _prevPressedControl = pressedControl;
        pressed = nullptr;
        pressedControl = nullptr;
    }
}

void SearchListItem::UpdateBordersX() {
    ListItem::UpdateBordersX();
    if (!_subComment) return;
    // A shown control takes its width, its outer border and a gap; otherwise the default border
    // applies.
    const float left = Shown(_left) ? _left->DesignSize.x + _left->BorderMin.x + _leftControlSpace : _defaultBorder;
    const float right = Shown(_right) ? _right->DesignSize.x + _right->BorderMax.x + _rightControlSpace : _defaultBorder;
    _subComment->BorderMin.x = left;
    _subComment->BorderMax.x = right;
}

void SearchListItem::UpdateBordersY() {
    if (_customHeight == 0 || !HasTitle()) {
        ListItem::UpdateBordersY();
        return;
    }
    PrepareLayout();
    // The three-line placement needs both lower lines; with one missing, what PrepareLayout set up
    // stands.
    if (!gameObject().transform().parent() || !HasComment() || !Shown(_subComment) || _subComment->Text().empty()) return;
    const float w = ParentWidth();
    for (Interface::SpriteText* t : {_title, _comment, _subComment}) {
        t->multiline = false;
        // In a 360 wide parent, borders of 16 and 104 leave 240 for the text.
        t->SetExpectedWidth(w - t->BorderMin.x - t->BorderMax.x);
    }
    _title->BorderMax.y = _titleBorder;
    _comment->BorderMin.y = _commentBorder;
    _subComment->BorderMax.y = _subCommentBorder;
}

}  // namespace Tarq::Zandrel::Search
