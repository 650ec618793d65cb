#pragma once
// The scrolling list: a sequence of sections, each a header followed by items, whose data source
// (a subclass, through IListControl) tells how many there are, how much space each takes along
// the list's axis (points) and makes their controls (cells) on demand.
//
// Only the cells that meet the visible band exist: every layout removes those that left it
// (switched off, then destroyed or handed back to the data source) and creates the ones that
// entered, placed by their content offset minus the scroll position. Headers may float: the top
// section's header stays pinned at the leading edge until the next one pushes it away.
//
// Motion: a drag moves the content with the finger, with a rubber band beyond the ends (each
// point of motion counts 0.5 - overshoot / V); a release heads for the landing point the release
// speed predicts (half a second's travel with the default friction 2), snapped to the nearest
// item start when discreteMagnet is set. The approach shrinks the remaining distance by e^(-4t)
// until 10 points remain, then runs linearly at 40 points per second and lands 0.25 s later.
// A list pulled beyond an end springs back once no gesture holds it.
//
// The cells are drawn through the list's own clipping panel, so they are cut at the list's edges
// and reached by touch only inside them. "now" is the engine's time since start. Main thread.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/Control.h"
#include "ui/core/IListControl.h"

namespace Tarq::Interface {

class ListControl : public Control, public IListControl {
public:
    using Key = std::pair<int, int>;

    Engine::Ref<ClippingPanel> clippingPanel;
    // 0 horizontal, 1 vertical; any other value is an error.
    int Dimension = 1;
    bool floatingHeader = true;
    std::map<int, Engine::Ref<Control>> visibleHeaders;
    std::vector<float> headerSpaces;
    std::vector<float> headerOffsets;
    std::map<Key, Engine::Ref<Control>> visibleItems;
    std::vector<std::vector<float>> itemSpaces;
    std::vector<std::vector<float>> itemOffsets;
    // 0: the content model must be rebuilt.
    float totalSpace = 0;
    float scrollPosition = 0;
    // Points per second.
    float scrollSpeed = 0;
    float targetPosition = 0;
    float scrollFriction = 2;
    float releasePosition = 0;
    // 0: no approach running.
    float releaseTime = 0;
    bool useWholePixelDisplacement = false;
    bool discreteMagnet = true;
    // Shrink the visible band at the leading and the trailing end.
    float minInset = 0;
    float maxInset = 0;

    // The data source (the base answers one empty section).
    int SectionCount() override { return 1; }
    int ItemCount(int section) override { return 0; }
    Control* CreateHeader(int section) override { return nullptr; }
    Control* CreateItem(int section, int index) override { return nullptr; }
    bool WillHeaderDestroy(Control* ctrl, int section) override { return true; }
    bool WillItemDestroy(Control* ctrl, int section, int index) override { return true; }
    float GetHeaderSpace(int section) override { return 0; }
    float GetItemSpace(int section, int index) override { return 0; }
    void OnItemClick(int section, int index) override {}
    void OnHeaderClick(int section) override {}
    void OnBesideClick() override {}

    virtual bool IsFirstItemInSection(int section, int index) { return index == 0; }
    virtual bool IsLastItemInSection(int section, int index) { return index + 1 == ItemCount(section); }
    // Where releases may snap to.
    virtual std::vector<float> listOffsets();
    // The landing point predicted from the position and speed.
    virtual float TargetPos(bool discrete);
    // A header's place relative to the leading edge of the band.
    virtual float HeaderPos(int s);
    // Removes the cells from (fromSection, fromItem) on; the next layout rebuilds the model.
    virtual void ResetContent(int fromSection, int fromItem);
    virtual void ResetContent() { ResetContent(0, 0); }

    // V: the length along the axis in points less both insets.
    float InsetedSize();
    float TotalSpace() const { return totalSpace; }
    const std::map<Key, Engine::Ref<Control>>& VisibleItems() const { return visibleItems; }
    bool CanScrollContent() { return totalSpace > InsetedSize(); }
    // Still on its way: gliding or springing back toward its target, or left beyond an end.
    bool IsMoving();
    // The smallest created item; (0, 0) when none.
    Key FirstVisibleItem() const;
    Control* GetItem(int section, int index) const;
    void UpdateVisibleItems(const std::function<void(Control*, Key)>& action);
    void ScrollToPos(float newPos, bool animated, bool discrete);
    void ScrollBySpace(float space, bool discrete) { ScrollToPos(scrollPosition + space, true, discrete); }
    void ScrollToItem(int section, int index, bool animated);
    void StopScrolling();
    // Only invalidates the model: the cells stay and are placed again.
    void SimpleResetContent() { totalSpace = 0; }
    // Limits to [0, M], M = max(0, totalSpace - V).
    float ClampPos(float pos);
    void SaveReleaseState();
    void CalculateOffsets();

    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float deltaY) override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() override { return Dimension == 1; }
    bool HasHorizontalRespond() override { return Dimension == 0; }
    // While the list still moves, a new touch goes to the list rather than to a cell.
    bool ScrollMousePriority() override;
    void OnLayout() override;
    void OnDisableImplTarq() override { StopScrolling(); }

protected:
    // The per-frame step: rebound and approach.
    void Update() override;

private:
    int Axis() const;
    float MaxPosition();
    float AxisStep(Engine::Vector2 delta);
    bool ItemInModel(Key key) const;
    void RemoveHeader(int section, Control* cell);
    void RemoveItem(Key key, Control* cell);
    void SetUpCell(Control* cell);
    void Place(Control* cell, float offset, float space);
    void RebuildModel();

    std::vector<int> headersToRemove;
    std::vector<Key> itemsToRemove;
};

}  // namespace Tarq::Interface
