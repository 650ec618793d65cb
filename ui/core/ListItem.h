#pragma once
// The standard row of lists and menus: a tappable cell with a title, an optional comment under
// it, an optional description block below the cell, optional left and right accessories and top
// and bottom separator lines. The row arranges its texts between the accessories and takes
// either a fixed height (_customHeight) or the height of its wrapped texts (_floatingItemHeight).
// Setters mark the arrangement stale; the next layout restyles the row and arranges it again,
// as does a turn of the screen. Sizes in points. Main thread.
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "ui/core/SeparatorState.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class SpriteText;
class ListControl;

class ListItem : public Button {
public:
    Control* _cellContainer = nullptr;
    Control* _descriptionContainer = nullptr;
    SpriteText* _title = nullptr;
    SpriteText* _comment = nullptr;
    SpriteText* _description = nullptr;
    Control* _separatorTop = nullptr;
    Control* _separatorBottom = nullptr;
    float _defaultBorder = 0;
    float _leftControlSpace = 0, _rightControlSpace = 0;
    float _spaceBeforeTitle = 0, _spaceAfterTitle = 0, _spaceAfterComment = 0;
    float _spaceBeforeDescription = 0, _spaceAfterDescription = 0;
    bool _floatingItemHeight = false;
    bool _minCellHeight = false;
    bool _ignoreHorizontalLayout = false, _ignoreVerticalLayout = false;
    Control* _left = nullptr;
    Control* _right = nullptr;
    bool _needLayout = true;
    float _customHeight = 0;

    bool HasTitle() const;
    bool HasComment() const;
    bool HasDescription() const;
    virtual Control* Left() const { return _left; }
    virtual void SetLeft(Control* value);
    virtual Control* Right() const { return _right; }
    virtual void SetRight(Control* value);
    virtual std::string Title() const;
    virtual void SetTitle(const std::string& value);
    virtual std::string Comment() const;
    virtual void SetComment(const std::string& value);
    void SetDescription(const std::string& value);
    std::string TextColorTag() const;
    void SetTextColorTag(const std::string& tag);
    std::string CommentColorTag() const;
    void SetCommentColorTag(const std::string& tag);
    // None when the normal look is not a coloured control.
    std::string NormalColorTag() const;
    void SetNormalColorTag(const std::string& tag);
    void UpdateTopSeparator(Menu::SeparatorState state) { UpdateSeparator(_separatorTop, state); }
    void UpdateBottomSeparator(Menu::SeparatorState state) { UpdateSeparator(_separatorBottom, state); }

    virtual float GetHeight();
    // 0: the row's design height.
    virtual void UpdateHeight(float height);
    virtual void UpdateBordersX();
    virtual void UpdateBordersY();
    virtual void PrepareLayout();
    virtual void FloatingHeightLayout();
    void OnLayout() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The row's parent width in points; 0 without a parent.
    float ParentWidth();
    // Height plus both vertical borders; 0 for no text.
    static float FullHeight(const SpriteText* text);
    // Sets the containers' and the row's heights from the cell's height e and the description's d.
    void ApplyHeights(float e, float d);

private:
    void UpdateSeparator(Control* separator, Menu::SeparatorState state);
    void FixedLayout();
    Engine::Connection _orientation;
};

// One of several detail markers (a group arrow, a selectable group mark) beside a row.
class ListItemDetails : public Control {
public:
    enum ItemDetailsType { None = 0, Group = 1, SelectableGroup = 2 };

    std::vector<Control*> detailsControls;

    ItemDetailsType CurrentType() const { return _currentType; }
    void SetCurrentType(ItemDetailsType type);
    // Replaces the click handlers of the shown marker's button.
    void SetOnDetailClick(std::function<void(Button*)> handler);

private:
    ItemDetailsType _currentType = None;
};

// A row that hosts a nested choice list; its cell is as high as the list's rows together.
class ListItemNested : public ListItem {
public:
    ListControl* _nestedList = nullptr;

    void FloatingHeightLayout() override;
};

// The row that asks for more content and shows a wait wheel meanwhile.
class LoadMoreListItem : public ListItem {
public:
    Control* _pictureControl = nullptr;
    Control* _icon = nullptr;
    Control* _wheel = nullptr;

    void StartWait();

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
