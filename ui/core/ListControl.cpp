/*
 * Turns the data source's sizes into running offsets and shows the part of them around
 * scrollPosition. CalculateOffsets stores the sums, OnLayout makes, places and drops cells from
 * them, and the input and ScrollTo methods set position, speed and target, then call
 * SaveReleaseState. From that saved position and time Update works out where the list stands now,
 * rather than adding up steps. A totalSpace of 0 marks the offsets as stale, so an empty list
 * recalculates them at each layout.
 */
#include "ui/core/ListControl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface {
namespace {

float Now() { return Engine::Time::time(); }

float Along(Engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

void SetLayerRecursively(Engine::GameObject& node, int layer) {
    node.SetLayer(layer);
    for (Engine::GameObject* child : node.children()) SetLayerRecursively(*child, layer);
}

}  // namespace

int ListControl::Axis() const {
    if (Dimension != 0 && Dimension != 1)
        throw std::out_of_range("ListControl.Dimension must be 0 or 1, not " + std::to_string(Dimension));
    return Dimension;
}

float ListControl::InsetedSize() { return Along(size(true), Axis()) - minInset - maxInset; }

// Not below 0, because clamp in ClampPos needs an upper limit that is not under its lower one.
float ListControl::MaxPosition() { return std::max(0.0f, totalSpace - InsetedSize()); }

float ListControl::ClampPos(float pos) { return std::clamp(pos, 0.0f, MaxPosition()); }

bool ListControl::IsMoving() {
    return std::fabs(scrollPosition - ClampPos(targetPosition)) > 0.01f || ClampPos(scrollPosition) != scrollPosition;
}

// Restarts the approach: Update measures time and distance from these two values, so this has to
// follow a change of scrollPosition, not precede it.
void ListControl::SaveReleaseState() {
    releasePosition = scrollPosition;
    releaseTime = Now();
}

// Screen y grows upwards while content offsets grow downwards.
float ListControl::AxisStep(Engine::Vector2 delta) {
    // A positive step moves further into the content. At a pixel scale of 2, a drag of 20 pixels
    // up on a vertical list, or 20 to the left on a horizontal one, gives +10.
    int axis = Axis();
    float d = Along(delta, axis) / PixelScale();
    return axis == 0 ? -d : d;
}

// Cells can outlast the model they were made for, so their keys are tested here before they index
// the offsets.
bool ListControl::ItemInModel(Key key) const {
    auto [s, i] = key;
    return s >= 0 && s < static_cast<int>(itemOffsets.size()) && i >= 0 &&
           i < static_cast<int>(itemOffsets[static_cast<size_t>(s)].size());
}

ListControl::Key ListControl::FirstVisibleItem() const {
    return visibleItems.empty() ? Key{0, 0} : visibleItems.begin()->first;
}

Control* ListControl::GetItem(int section, int index) const {
    auto it = visibleItems.find({section, index});
    return it == visibleItems.end() ? nullptr : it->second.get();
}

void ListControl::UpdateVisibleItems(const std::function<void(Control*, Key)>& action) {
    std::vector<std::pair<Key, Engine::Ref<Control>>> items(visibleItems.begin(), visibleItems.end());
    for (auto& [key, cell] : items)
        if (Control* c = cell.get()) action(c, key);
}

// Each offset is the sum of the spaces before it: a header of 20 with two items of 50 gives header
// offset 0, item offsets 20 and 70 and a totalSpace of 120. Only the target is clamped to the new
// length; scrollPosition is left to the caller and to Update.
void ListControl::CalculateOffsets() {
    totalSpace = 0;
    headerSpaces.clear();
    headerOffsets.clear();
    itemSpaces.clear();
    itemOffsets.clear();
    int sections = SectionCount();
    for (int s = 0; s < sections; ++s) {
        float header = GetHeaderSpace(s);
        headerSpaces.push_back(header);
        headerOffsets.push_back(totalSpace);
        totalSpace += header;
        int count = std::max(0, ItemCount(s));
        auto& spaces = itemSpaces.emplace_back();
        auto& offsets = itemOffsets.emplace_back();
        spaces.reserve(static_cast<size_t>(count));
        offsets.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            float space = GetItemSpace(s, i);
            spaces.push_back(space);
            offsets.push_back(totalSpace);
            totalSpace += space;
        }
    }
    targetPosition = ClampPos(targetPosition);
}

float ListControl::HeaderPos(int s) {
    auto index = static_cast<size_t>(s);
    float p = headerOffsets[index] - scrollPosition;
    if (!floatingHeader) return p;
    // With headers at 0 and 200, each 30 long, and scrollPosition 180, the first header would be
    // at -180, is held at 0, then limited to 200 - 180 - 30 = -10: the next one has pushed it 10
    // points out.
    p = std::max(p, 0.0f);
    if (index + 1 < headerOffsets.size()) p = std::min(p, headerOffsets[index + 1] - scrollPosition - headerSpaces[index]);
    return p;
}

// With floating headers the items are summed before their own header, which gives each item's
// offset less that header's space, so the item stops just below the pinned header instead of
// behind it. A header of 20 and two items of 50 give 0, 50 and 100, while the items' offsets are
// 20 and 70.
std::vector<float> ListControl::listOffsets() {
    std::vector<float> offsets;
    float sum = 0;
    bool items = InsetedSize() < totalSpace;
    for (size_t s = 0; s < headerSpaces.size(); ++s) {
        if (!floatingHeader) {
            offsets.push_back(sum);
            sum += headerSpaces[s];
        }
        if (items)
            for (float space : itemSpaces[s]) {
                offsets.push_back(sum);
                sum += space;
            }
        if (floatingHeader) {
            offsets.push_back(sum);
            sum += headerSpaces[s];
        }
    }
    return offsets;
}

float ListControl::TargetPos(bool discrete) {
    if (totalSpace == 0) return 0;
    std::vector<float> L = listOffsets();
    if (L.empty()) return 0;
    float M = MaxPosition();
    // The friction must not be 0. From position 100 a speed of 300 with friction 2 predicts 250.
    float q = scrollPosition + scrollSpeed / scrollFriction;
    if (q <= 0 || q >= M) return ClampPos(q);
    if (!discrete) return q;
    // Narrows to the two neighbours around q, which relies on ascending offsets. A tie takes the
    // later one: 250 between 200 and 300 gives 300.
    size_t lo = 0, hi = L.size() - 1;
    while (hi > lo + 1) {
        size_t mid = (lo + hi) / 2;
        if (q < L[mid])
            hi = mid;
        else
            lo = mid;
    }
    float nearest = q - L[lo] < L[hi] - q ? L[lo] : L[hi];
    return std::min(nearest, M);
}

// A data source that answers false keeps the cell, switched off, and may hand it out again later;
// SetUpCell then switches it on. The map entry goes in either case.
void ListControl::RemoveHeader(int section, Control* cell) {
    if (cell) {
        cell->gameObject().SetActive(false);
        if (WillHeaderDestroy(cell, section)) Engine::GameObject::Destroy(&cell->gameObject());
    }
    visibleHeaders.erase(section);
}

void ListControl::RemoveItem(Key key, Control* cell) {
    if (cell) {
        cell->gameObject().SetActive(false);
        if (WillItemDestroy(cell, key.first, key.second)) Engine::GameObject::Destroy(&cell->gameObject());
    }
    visibleItems.erase(key);
}

void ListControl::SetUpCell(Control* cell) {
    Engine::GameObject& node = cell->gameObject();
    node.SetParent(&gameObject());
    // The whole subtree takes the panel's layer so that the panel's camera draws it; OnLayout
    // makes the panel before it sets up cells.
    SetLayerRecursively(node, clippingPanel->layer());
    node.SetActive(true);
}

void ListControl::Place(Control* cell, float offset, float space) {
    if (useWholePixelDisplacement) offset = WholePixel(offset);
    // Vertical lists measure from the top, horizontal ones from the left. Only fields along the
    // axis are written, so the cell's own anchoring across it is kept.
    if (Axis() == 1) {
        cell->Anchor[1] = MAX_SIDE;
        cell->BorderMax.y = offset + minInset;
        cell->DesignSize.y = space;
    } else {
        cell->Anchor[0] = MIN_SIDE;
        cell->BorderMin.x = offset + minInset;
        cell->DesignSize.x = space;
    }
}

// Rebuilds the model keeping the content under the leading edge where it was: the first created
// item keeps the fraction of it that had scrolled past the edge.
void ListControl::RebuildModel() {
    // The fraction has to come from the old offsets, which outlast the zeroing of totalSpace until
    // CalculateOffsets replaces them. At position 120 an item at 100 with space 50 has 0.4
    // scrolled off; if it is now at 200 with space 100, the position becomes 240. If the item
    // dropped out of the model, the position is left alone.
    bool hadItem = !visibleItems.empty();
    Key first = FirstVisibleItem();
    float fraction = 0;
    if (hadItem && ItemInModel(first)) {
        float offset = itemOffsets[static_cast<size_t>(first.first)][static_cast<size_t>(first.second)];
        float space = itemSpaces[static_cast<size_t>(first.first)][static_cast<size_t>(first.second)];
        if (space > 0) fraction = (scrollPosition - offset) / space;
    }
    CalculateOffsets();
    if (!hadItem || !ItemInModel(first)) return;
    float offset = itemOffsets[static_cast<size_t>(first.first)][static_cast<size_t>(first.second)];
    float space = itemSpaces[static_cast<size_t>(first.first)][static_cast<size_t>(first.second)];
    scrollPosition = ClampPos(offset + fraction * space);
    float snap = ClampPos(fraction > 0.5f ? offset + space : offset);
    scrollSpeed = scrollFriction * (snap - scrollPosition);
    SaveReleaseState();
}

void ListControl::OnLayout() {
    if (!clippingPanel) {
        Engine::GameObject& node = Engine::GameObject::Create("ClippingPanel", &gameObject());
        clippingPanel = &node.AddComponent<ClippingPanel>();
        clippingPanel->Anchor = {BOTH_SIDE, BOTH_SIDE};
        gameObject().SetLayer(clippingPanel->layer());
    }
    if (totalSpace == 0) RebuildModel();

    const float V = InsetedSize();
    const int sections = static_cast<int>(headerSpaces.size());

    // Cells that left the band or the model.
    headersToRemove.clear();
    // Keys are collected first because removing a cell erases from the map being walked.
    for (const auto& [s, cell] : visibleHeaders) {
        bool gone = s >= sections;
        if (!gone) {
            float p = HeaderPos(s);
            // The band reaches from -minInset to V + maxInset. With V 300 and insets 10 and 20, a
            // header goes once it ends at -10 or before, or starts at 320 or later.
            gone = p + headerSpaces[static_cast<size_t>(s)] <= -minInset || p >= V + maxInset;
        }
        if (gone) headersToRemove.push_back(s);
    }
    for (int s : headersToRemove) RemoveHeader(s, visibleHeaders[s].get());
    itemsToRemove.clear();
    for (const auto& [key, cell] : visibleItems) {
        bool gone = !ItemInModel(key);
        if (!gone) {
            auto s = static_cast<size_t>(key.first), i = static_cast<size_t>(key.second);
            float r = itemOffsets[s][i] - scrollPosition;
            gone = r + itemSpaces[s][i] <= -minInset || r >= V + maxInset;
        }
        if (gone) itemsToRemove.push_back(key);
    }
    for (const Key& key : itemsToRemove) RemoveItem(key, visibleItems[key].get());

    // Headers that meet the band.
    for (int s = 0; s < sections; ++s) {
        float p = HeaderPos(s), h = headerSpaces[static_cast<size_t>(s)];
        if (p + h <= -minInset) continue;
        if (p >= V + maxInset) break;
        auto it = visibleHeaders.find(s);
        if (it == visibleHeaders.end()) {
            // A null cell is entered too, so the data source is not asked again at each layout
            // while the header stays in the band.
            Control* cell = CreateHeader(s);
            it = visibleHeaders.emplace(s, Engine::Ref<Control>(cell)).first;
            if (cell) SetUpCell(cell);
        }
        if (Control* cell = it->second.get()) Place(cell, p, h);
    }

    // Items that meet the band; the ones before it are skipped by a search over their ends.
    for (int s = 0; s < sections; ++s) {
        const auto& offsets = itemOffsets[static_cast<size_t>(s)];
        const auto& spaces = itemSpaces[static_cast<size_t>(s)];
        // The 0.001 makes creating slightly stricter than removing, so an item made here is not
        // dropped by the removal test at the same scroll position.
        auto beforeBand = [&](size_t i) { return spaces[i] + offsets[i] - scrollPosition <= 0.001f - minInset; };
        size_t lo = 0, hi = offsets.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (beforeBand(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        for (size_t i = lo; i < offsets.size(); ++i) {
            float r = offsets[i] - scrollPosition;
            if (beforeBand(i)) continue;
            if (r >= V - 0.001f + maxInset) break;
            Key key{s, static_cast<int>(i)};
            auto it = visibleItems.find(key);
            if (it == visibleItems.end()) {
                Control* cell = CreateItem(key.first, key.second);
                it = visibleItems.emplace(key, Engine::Ref<Control>(cell)).first;
                if (cell) SetUpCell(cell);
            }
            if (Control* cell = it->second.get()) Place(cell, r, spaces[i]);
        }
    }
}

void ListControl::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    float V = InsetedSize();
    if (V >= totalSpace) {
        targetPosition = scrollPosition = 0;
        return;
    }
    float M = MaxPosition();
    // At 40 points beyond an end with V 400 the factor is 0.5 - 0.1 = 0.4, so a drag of 10 points
    // moves the content by 4.
    float step = AxisStep(deltaPos);
    // Rubber band beyond the ends.
    if (scrollPosition < 0)
        step *= V == 0 ? 0.5f : std::max(0.0f, 0.5f - (-scrollPosition) / V);
    else if (scrollPosition > M)
        step *= V == 0 ? 0.5f : std::max(0.0f, 0.5f - (scrollPosition - M) / V);
    float dt = Engine::Time::deltaTime();
    if (step != 0 && dt != 0) scrollSpeed = step / dt;
    scrollPosition += step;
    // With target and release position equal, Update holds the list where the finger put it.
    targetPosition = scrollPosition;
    SaveReleaseState();
}

void ListControl::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {
    if (totalSpace <= InsetedSize()) return;
    float step = AxisStep(deltaPos);
    // A release without a step of its own falls back on the speed of the last drag step, unless
    // that is over 0.1 s old.
    if (deltaTime != 0 && step != 0)
        scrollSpeed = step / deltaTime;
    else if (Now() - releaseTime > 0.1f)
        scrollSpeed = 0;  // the finger rested before lifting
    float T = TargetPos(discreteMagnet);
    // Restated so that the prediction lands on T: from 100 to 300 with friction 2 the speed
    // becomes 400, and 100 + 400 / 2 is 300 again.
    scrollSpeed = (T - scrollPosition) * scrollFriction;
    targetPosition = T;
    SaveReleaseState();
}

bool ListControl::ScrollMousePriority() { return std::fabs(scrollPosition - targetPosition) > 1; }

void ListControl::Update() {
    float now = Now();
    if (totalSpace <= InsetedSize()) {
        scrollPosition = scrollSpeed = releasePosition = 0;
        releaseTime = now;
    }
    if (MouseManager::ScrolledControl() == this) return;
    float M = MaxPosition();
    if (releaseTime > 0) {
        // Rebound: pulled beyond an end and still heading away, the approach restarts here.
        bool out = scrollPosition < 0 || scrollPosition > M;
        // The signed way back: 30 at position -30, and -30 at M + 30. Giving the speed the sign of
        // b lets the next frame pass the test below; otherwise the clock would restart each frame
        // and the list would not get back.
        float b = scrollPosition < 0 ? -scrollPosition : M - scrollPosition;
        if (out && (scrollSpeed >= 0) != (b > 0)) {
            scrollSpeed = b * scrollFriction;
            SaveReleaseState();
        }
        float t = now - releaseTime;
        // A target that a drag left beyond an end is held only while the gesture holds the list;
        // once it is let go without a release, the list springs back.
        bool inRange = ClampPos(targetPosition) == targetPosition;
        if (targetPosition == releasePosition && (inRange || MouseManager::Holds(this))) {
            scrollPosition = targetPosition;
        } else {
            float T = ClampPos(targetPosition);
            targetPosition = T;
            float R = releasePosition;
            float D = std::fabs(T - R);
            float c = 0;
            // Nothing left to travel (a stop clamped the list onto its target): landed.
            if (D > 0) {
                // e is the time at which 10 points remain, g the fraction left then. For D = 100,
                // e is about 0.58 s and g is 0.1; from there c falls by 0.4 a second and reaches 0
                // at about 0.83 s.
                float e = std::log(D / 10) / 4;
                float g = std::exp(-4 * e);
                c = t <= e ? std::exp(-4 * t) : g - 4 * g * (t - e);
            }
            if (c <= 1e-5f) {
                scrollSpeed = 0;
                scrollPosition = ClampPos(T);
                releaseTime = 0;
            } else {
                scrollPosition = T - c * (T - R);
            }
        }
    }
    // With no approach running nothing else would bring back a position left outside, for instance
    // by content that got shorter.
    if (releaseTime == 0 && (scrollPosition < 0 || scrollPosition > M)) {
        scrollPosition = ClampPos(scrollPosition);
        scrollSpeed = 0;
    }
}

void ListControl::ScrollToPos(float newPos, bool animated, bool discrete) {
    if (totalSpace == 0) CalculateOffsets();
    float n = ClampPos(newPos);
    if (animated) {
        // Chosen so that TargetPos, which adds speed / friction, predicts n: from 50 to 250 with
        // friction 2 the speed is 400.
        scrollSpeed = (n - scrollPosition) * scrollFriction;
    } else {
        scrollPosition = n;
        scrollSpeed = 0;
    }
    targetPosition = TargetPos(discrete);
    if (discrete) scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    SaveReleaseState();
}

void ListControl::ScrollToItem(int section, int index, bool animated) {
    if (totalSpace == 0) CalculateOffsets();
    // An item outside the model scrolls to the start. Otherwise the header's space is taken off so
    // that the item rests below a pinned header: offset 170 with a header of 20 gives 150.
    float target = 0;
    if (ItemInModel({section, index}))
        target = ClampPos(itemOffsets[static_cast<size_t>(section)][static_cast<size_t>(index)] -
                          headerSpaces[static_cast<size_t>(section)]);
    if (animated) {
        scrollSpeed = (target - scrollPosition) * scrollFriction;
    } else {
        scrollPosition = target;
        scrollSpeed = 0;
    }
    targetPosition = target;
    SaveReleaseState();
}

void ListControl::StopScrolling() {
    scrollSpeed = 0;
    scrollPosition = ClampPos(scrollPosition);
    SaveReleaseState();
}

void ListControl::ResetContent(int fromSection, int fromItem) {
    headersToRemove.clear();
    // The section's header stays unless the reset starts at its first item: (1, 3) keeps header 1
    // and items 0 to 2 of that section.
    for (const auto& [s, cell] : visibleHeaders)
        if (s > fromSection || (s == fromSection && fromItem == 0)) headersToRemove.push_back(s);
    for (int s : headersToRemove) RemoveHeader(s, visibleHeaders[s].get());
    itemsToRemove.clear();
    for (const auto& [key, cell] : visibleItems)
        if (key.first > fromSection || (key.first == fromSection && key.second >= fromItem))
            itemsToRemove.push_back(key);
    for (const Key& key : itemsToRemove) RemoveItem(key, visibleItems[key].get());
    // The old offsets stay in place for RebuildModel to read.
    totalSpace = 0;
}

void ListControl::OnClick(Engine::Vector2 pos) {
    float M = MaxPosition();
    float limit = ClickLimit();
    // A tap on a list in fast motion, or pulled well past an end, reaches no cell. During an
    // approach scrollSpeed keeps its starting value until the list lands.
    if ((ScrollMousePriority() && std::fabs(scrollSpeed) > 50) || scrollPosition < -limit ||
        scrollPosition > M + limit) {
        StopScrolling();
        return;
    }
    int axis = Axis();
    // Tap positions count from the bottom left corner, cell positions from the screen's centre: on
    // a screen 600 wide, x 450 becomes 150.
    float c = axis == 0 ? pos.x - static_cast<float>(Engine::Screen::width()) / 2
                        : pos.y - static_cast<float>(Engine::Screen::height()) / 2;
    auto contains = [&](Control* cell) {
        float centre = Along(cell->position(), axis), half = Along(cell->size(false), axis) / 2;
        return centre - half < c && c < centre + half;
    };
    // Headers go first because a floating one can lie over items. Both loops return right after
    // the handler, which may reset the content and so change the map being walked.
    for (const auto& [s, cell] : visibleHeaders)
        if (Control* h = cell.get(); h && contains(h)) {
            OnHeaderClick(s);
            return;
        }
    for (const auto& [key, cell] : visibleItems)
        if (Control* item = cell.get(); item && contains(item)) {
            OnItemClick(key.first, key.second);
            return;
        }
    OnBesideClick();
}

void ListControl::OnWheel(float deltaY) {
    float h = Along(size(true), Axis());
    if (totalSpace <= h) return;
    // At a pixel scale of 2 a deltaY of -20 moves the content on by 30 points. Without a frame
    // time the speed is 0, so the target comes from the new position alone.
    float d = -3 * deltaY / PixelScale();
    float dt = Engine::Time::deltaTime();
    float speed = d != 0 && dt > 0 ? 2 * d / dt : 0;
    scrollPosition = std::clamp(scrollPosition + d, 0.0f, std::max(0.0f, totalSpace - h));
    scrollSpeed = speed;
    targetPosition = TargetPos(discreteMagnet);
    SaveReleaseState();
}

}  // namespace Tarq::Interface
