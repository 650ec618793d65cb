/*
 * Lays out a list row of title, comment and description texts with optional controls at either
 * side, and works out how tall the row must be. Setters change the content and raise _needLayout;
 * OnLayout takes that flag down and sets horizontal borders first, then vertical ones, because a
 * text's height depends on the width left to it. GetHeight can run the same two steps earlier,
 * when a floating height is asked for before the layout. A shared set of live rows lets one
 * orientation handler flag them together. Small variants show one of several detail controls, size
 * the row by a nested list, or swap an icon for a wheel.
 */
#include "ui/core/ListItem.h"

#include <algorithm>
#include <unordered_set>

#include "framework/Orientation.h"
#include "ui/core/Colored.h"
#include "ui/core/ListControl.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

namespace {

// A text counts only if it is non-empty and its own object is active, so a switched-off text takes
// no space in any layout below.
bool Present(const SpriteText* t) { return t && !t->Text().empty() && t->gameObject().activeSelf(); }
bool Shown(const Control* c) { return c && c->gameObject().activeSelf(); }

}  // namespace

namespace {

// The rows alive, and the one subscription to the orientation's change that lays them all out
// again: a row subscribing of its own would make a list of a hundred thousand rows quadratic (each
// subscription copies the signal's list of handlers).
struct LiveRows {
    std::unordered_set<ListItem*> rows;
    Engine::Ref<Orientation> subscribedTo;
    Engine::Connection changed;
};
LiveRows& Rows() {
    static auto* live = new LiveRows;  // rows may outlive static destruction at exit
    return *live;
}

}  // namespace

// Without an Orientation the row is never entered in the set, so an orientation change will not
// flag it.
void ListItem::Awake() {
    Button::Awake();
    Orientation* o = Orientation::Instance();
    if (!o) return;
    LiveRows& live = Rows();
    // The first row subscribes for all; later rows find the same Orientation and only insert
    // themselves. A different instance leads to a new subscription.
    if (live.subscribedTo.get() != o) {
        live.subscribedTo = o;
        live.changed = o->OrientationChanged.Subscribe([] {
            // Only raises the flag, so the work is left to each row's next OnLayout or GetHeight.
            for (ListItem* row : Rows().rows) row->_needLayout = true;
        });
    }
    live.rows.insert(this);
    // Leaves the rows when the row is destroyed (or its handle reset), as a subscription would.
    _orientation = Engine::Connection([this] { Rows().rows.erase(this); });
}

// Resetting the handle runs the erase above; otherwise the orientation handler would write through
// a pointer to a destroyed row.
void ListItem::OnDestroy() { _orientation.reset(); }

bool ListItem::HasTitle() const { return Present(_title); }
bool ListItem::HasComment() const { return Present(_comment); }
bool ListItem::HasDescription() const { return Present(_description); }

std::string ListItem::Title() const { return _title ? _title->Text() : std::string(); }
std::string ListItem::Comment() const { return _comment ? _comment->Text() : std::string(); }

void ListItem::SetTitle(const std::string& value) {
    if (!_title || _title->Text() == value) return;
    _title->SetText(value);
    _needLayout = true;
}

// An empty value also switches the text object off. HasComment then turns false and the next
// layout gives the title the whole cell. Setting the text it already has does nothing, not even to
// the active state.
void ListItem::SetComment(const std::string& value) {
    if (!_comment || _comment->Text() == value) return;
    _comment->SetActive(!value.empty());
    _comment->SetText(value);
    _needLayout = true;
}

void ListItem::SetDescription(const std::string& value) {
    if (!_description || _description->Text() == value) return;
    _description->SetActive(!value.empty());
    _description->SetText(value);
    _needLayout = true;
}

// Null just empties the slot: the control that was there is neither hidden nor destroyed here. A
// new one moves under the cell container, if there is one, and is anchored to the minimum side of
// axis 0, from which UpdateBordersX measures.
void ListItem::SetLeft(Control* value) {
    _left = value;
    if (value) {
        if (_cellContainer) value->gameObject().SetParent(&_cellContainer->gameObject());
        value->gameObject().SetName("Left");
        value->Anchor[0] = MIN_SIDE;
    }
    _needLayout = true;
}

void ListItem::SetRight(Control* value) {
    _right = value;
    if (value) {
        if (_cellContainer) value->gameObject().SetParent(&_cellContainer->gameObject());
        value->gameObject().SetName("Right");
        value->Anchor[0] = MAX_SIDE;
    }
    _needLayout = true;
}

std::string ListItem::TextColorTag() const { return _title ? _title->colorTag : std::string(); }
void ListItem::SetTextColorTag(const std::string& tag) {
    if (_title) _title->colorTag = tag;
}
std::string ListItem::CommentColorTag() const { return _comment ? _comment->colorTag : std::string(); }
void ListItem::SetCommentColorTag(const std::string& tag) {
    if (_comment) _comment->colorTag = tag;
}
// The cast yields null for a missing control as well as for one that is not Colored; reading then
// gives an empty tag and setting does nothing.
std::string ListItem::NormalColorTag() const {
    auto* c = dynamic_cast<Colored*>(normalControl);
    return c ? c->colorTag : std::string();
}
void ListItem::SetNormalColorTag(const std::string& tag) {
    if (auto* c = dynamic_cast<Colored*>(normalControl)) c->colorTag = tag;
}

// A border insets the line at that end: LeftBorder starts it _defaultBorder in and runs it to the
// right edge. None only hides the separator and leaves its borders as they were.
void ListItem::UpdateSeparator(Control* separator, Menu::SeparatorState state) {
    using Menu::SeparatorState;
    if (!separator) return;
    separator->SetActive(state != SeparatorState::None);
    switch (state) {
        case SeparatorState::None: break;
        case SeparatorState::Bordered: separator->BorderMin.x = separator->BorderMax.x = _defaultBorder; break;
        case SeparatorState::LeftBorder:
            separator->BorderMin.x = _defaultBorder;
            separator->BorderMax.x = 0;
            break;
        case SeparatorState::RightBorder:
            separator->BorderMin.x = 0;
            separator->BorderMax.x = _defaultBorder;
            break;
        case SeparatorState::Full: separator->BorderMin.x = separator->BorderMax.x = 0; break;
    }
}

float ListItem::GetHeight() {
    if (!_floatingItemHeight) return _customHeight;
    // The flag stays raised on purpose of order: OnLayout still has to apply the styles and lay
    // out once more.
    if (_needLayout) {
        UpdateBordersX();
        UpdateBordersY();
    }
    float h = _cellContainer ? _cellContainer->DesignSize.y : 0;
    if (HasDescription() && _descriptionContainer) h += _descriptionContainer->DesignSize.y;
    return h;
}

// Zero means "keep the present height". With a floating height the stored value matters only as
// the minimum that _minCellHeight switches on.
void ListItem::UpdateHeight(float height) {
    _customHeight = height != 0 ? height : DesignSize.y;
    _needLayout = true;
}

void ListItem::OnLayout() {
    if (!_needLayout) return;
    // Lowered before the work, so that a setter called during it can still ask for another layout.
    _needLayout = false;
    UIUtils::ChangeStyleRecursively(&gameObject());
    UpdateBordersX();
    UpdateBordersY();
}

void ListItem::UpdateBordersX() {
    if (_ignoreHorizontalLayout) return;
    if (_left) _left->BorderMin.x = _defaultBorder;
    if (_right) _right->BorderMax.x = _defaultBorder;
    // With a border of 10, a control 40 wide and a space of 5, the texts start at 55; with the
    // control hidden or absent they start at 10. The description below ignores the side controls.
    const float left = Shown(_left) ? _left->DesignSize.x + _left->BorderMin.x + _leftControlSpace : _defaultBorder;
    const float right =
        Shown(_right) ? _right->DesignSize.x + _right->BorderMax.x + _rightControlSpace : _defaultBorder;
    for (SpriteText* t : {_title, _comment})
        if (t) {
            t->BorderMin.x = left;
            t->BorderMax.x = right;
        }
    if (_description) _description->BorderMin.x = _description->BorderMax.x = _defaultBorder;
}

void ListItem::UpdateBordersY() {
    if (_ignoreVerticalLayout) return;
    if (_floatingItemHeight)
        FloatingHeightLayout();
    else
        FixedLayout();
}

// Undoes what an earlier FixedLayout may have left behind, such as a single-line comment or a
// title with a vertical limit, so each layout starts from the same state. Must run before texts
// are measured, since the borders set here enter their heights.
void ListItem::PrepareLayout() {
    for (SpriteText* t : {_title, _comment, _description})
        if (t) {
            t->multiline = true;
            t->HasVerticalLimit = false;
        }
    const bool title = HasTitle(), comment = HasComment();
    if (title && !comment) {
        _title->Anchor = {BOTH_SIDE, BOTH_SIDE};
        _title->BorderMin.y = _title->BorderMax.y = _spaceBeforeTitle;
        _title->SetExpectedWidth(0);
    } else if (title && comment) {
        _title->Anchor = {BOTH_SIDE, MAX_SIDE};
        _title->BorderMax.y = _spaceBeforeTitle;
        _title->BorderMin.y = _spaceAfterTitle;
        _title->SetExpectedWidth(0);
        _comment->Anchor = {BOTH_SIDE, MIN_SIDE};
        _comment->BorderMax.y = 0;
        _comment->BorderMin.y = _spaceAfterComment;
        _comment->SetExpectedWidth(0);
    }
    if (HasDescription()) {
        _description->Anchor = {BOTH_SIDE, BOTH_SIDE};
        _description->BorderMax.y = _spaceBeforeDescription;
        _description->BorderMin.y = _spaceAfterDescription;
    }
}

// Zero stands for no parent or no width yet; the layouts stop on it rather than wrap texts to a
// meaningless width.
float ListItem::ParentWidth() {
    Control* p = parent();
    return p ? p->size(true).x : 0;
}

float ListItem::FullHeight(const SpriteText* t) { return t ? t->DesignSize.y + t->BorderMax.y + t->BorderMin.y : 0; }

// Stacks the cell, of height e, above the description, of height d: each container's border leaves
// room for the other. With e = 56 and d = 30 the row becomes 86 high.
void ListItem::ApplyHeights(float e, float d) {
    if (_cellContainer) {
        _cellContainer->DesignSize.y = e;
        _cellContainer->BorderMin.y = d;
    }
    if (HasDescription() && _descriptionContainer) {
        _descriptionContainer->DesignSize.y = d;
        _descriptionContainer->BorderMax.y = e;
    }
    DesignSize.y = d + e;
}

void ListItem::FloatingHeightLayout() {
    const float w = ParentWidth();
    if (w == 0) return;
    PrepareLayout();
    SpriteText* title = HasTitle() ? _title : nullptr;
    SpriteText* comment = HasComment() ? _comment : nullptr;
    SpriteText* description = HasDescription() ? _description : nullptr;
    for (SpriteText* t : {title, comment, description})
        if (t) t->SetExpectedWidth(w - t->BorderMin.x - t->BorderMax.x);
    const float a = FullHeight(title);
    // The comment's top border now spans the title, so b already covers both and must not be added
    // to a. Title 8 + 20 + 4 gives a = 32; a comment of 16 with 8 below gives b = 32 + 16 + 8 =
    // 56, the cell height.
    if (title && comment) comment->BorderMax.y = a;
    const float b = FullHeight(comment);
    const float d = FullHeight(description);
    float e = comment ? b : a;
    if (_minCellHeight) e = std::max(e, _customHeight);
    ApplyHeights(e, d);
}

void ListItem::FixedLayout() {
    // A title alone needs no measuring: PrepareLayout has already stretched it over the cell.
    if (_customHeight == 0 || !HasTitle()) return;
    PrepareLayout();
    if (!HasComment()) return;
    const float w = ParentWidth();
    if (w == 0) return;
    _title->SetExpectedWidth(w - _title->BorderMin.x - _title->BorderMax.x);
    _comment->SetExpectedWidth(w - _comment->BorderMin.x - _comment->BorderMax.x);
    const float tb = _title->BorderMax.y + _title->DesignSize.y;
    const float cs = _comment->DesignSize.y;
    const float cb = _comment->BorderMin.y;
    const float H = _customHeight;
    // Too tight, or an exact fit: the comment drops to one line and the title gets the rest. With
    // H = 50, tb = 28, cs = 32 and cb = 6, 66 does not fit; a one-line comment of 16 makes below
    // 22 and leaves the title 28.
    if (H <= tb + cs + cb) {
        _comment->multiline = false;
        _comment->SetExpectedWidth(0);
        _comment->SetExpectedWidth(w - _comment->BorderMin.x - _comment->BorderMax.x);
        const float below = WholePixel(_comment->DesignSize.y + cb);
        _title->Anchor[1] = CENTER;
        _title->HasVerticalLimit = true;
        _title->BorderMax.y = 0;
        _title->BorderMin.y = below;
        _title->DesignSize.y = WholePixel(H - below);
        return;
    }
    // A nonzero outer space pins its text to that edge. If both are set, the positions from
    // PrepareLayout stand; if one is, the other text stretches over the remaining height.
    const bool before = _spaceBeforeTitle != 0, after = _spaceAfterComment != 0;
    if (before && after) return;
    if (after) {
        _title->BorderMin.y = WholePixel(cs + cb);
        _title->Anchor[1] = BOTH_SIDE;
    } else if (before) {
        _comment->BorderMax.y = WholePixel(tb);
        _comment->Anchor[1] = BOTH_SIDE;
    } else {
        // Both outer spaces are zero here, so the free height is split into equal gaps above,
        // between and below: H = 60 with texts of 20 and 16 gives 24 / 3 = 8.
        const float g = WholePixel((H - (tb + cs + cb)) / 3);
        _title->BorderMax.y = g;
        _comment->BorderMin.y = g;
    }
}

// The type doubles as the index into detailsControls. An index without a control gives a zero
// size, but only None switches the whole control off.
void ListItemDetails::SetCurrentType(ItemDetailsType type) {
    _currentType = type;
    for (size_t i = 0; i < detailsControls.size(); ++i)
        if (detailsControls[i]) detailsControls[i]->SetActive(static_cast<int>(i) == type);
    const size_t k = static_cast<size_t>(type);
    Control* shown = k < detailsControls.size() ? detailsControls[k] : nullptr;
    DesignSize = shown ? shown->DesignSize : Engine::Vector2{};
    SetActive(type != None);
}

// Acts on the control of the current type, so call it after SetCurrentType; a later change of type
// does not carry the handler over. It is dropped if that control is missing or has no Button.
void ListItemDetails::SetOnDetailClick(std::function<void(Button*)> handler) {
    const size_t k = static_cast<size_t>(_currentType);
    Control* shown = k < detailsControls.size() ? detailsControls[k] : nullptr;
    if (!shown) return;
    if (auto* button = shown->gameObject().GetComponent<Button>()) button->OnButtonClick = {std::move(handler)};
}

void ListItemNested::FloatingHeightLayout() {
    const float w = ParentWidth();
    if (w == 0) return;
    PrepareLayout();
    SpriteText* description = HasDescription() ? _description : nullptr;
    if (description) description->SetExpectedWidth(w - description->BorderMin.x - description->BorderMax.x);
    // A list not yet given its choices has no rows, and maybe no source to answer for row 0.
    const int count = _nestedList ? _nestedList->ItemCount(0) : 0;
    // Takes row 0's space for every row of section 0, so the rows must be equally high: 5 rows of
    // 40 give 200. Headers and the minimum cell height do not count.
    const float e = count > 0 ? _nestedList->GetItemSpace(0, 0) * static_cast<float>(count) : 0;
    ApplyHeights(e, FullHeight(description));
}

void LoadMoreListItem::Awake() {
    ListItem::Awake();
    // Goes through SetLeft so that the picture is anchored and the texts make room for it at the
    // next layout.
    SetLeft(_pictureControl);
}

void LoadMoreListItem::StartWait() {
    if (_icon) _icon->SetActive(false);
    if (_wheel) _wheel->SetActive(true);
}

}  // namespace Tarq::Interface
