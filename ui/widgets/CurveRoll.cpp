/*
 * Moves items along a subclass's curve and lets them glide to rest on a whole item. OnMove and
 * OnSlide turn pointer positions into progress along the curve and change scrollPosition; Update
 * then plays the glide, and OnLayout makes, places and gives up items for the position reached.
 * The glide is computed from the position and speed saved by StartGlide, not from the last frame,
 * so a new speed needs a new StartGlide. scrollTime is the time since then, and a negative value
 * means at rest.
 */
#include "ui/widgets/CurveRoll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface {

namespace {

float Squared(Engine::Vector2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

Control* CurveRoll::GetItem(int index) const {
    auto it = visibleItems.find(index);
    return it == visibleItems.end() ? nullptr : it->second;
}

// An item for which WillItemDestroy returns false stays alive but still leaves the map, so the
// next layout asks CreateItem for that index again.
void CurveRoll::ResetContent() {
    for (auto& [index, item] : visibleItems)
        if (item && WillItemDestroy(item, index)) Engine::GameObject::Destroy(&item->gameObject());
    visibleItems.clear();
}

void CurveRoll::StartGlide() {
    releasePosition = scrollPosition;
    releaseSpeed = scrollSpeed;
    scrollTime = 0;
}

void CurveRoll::ScrollToItem(int index, bool animated) {
    if (animated) {
        // A glide covers speed / friction in all, so going from 0 to item 2 takes a speed of 2 × 5
        // = 10.
        scrollSpeed = (index - scrollPosition) * scrollFriction;
        StartGlide();
    } else {
        scrollPosition = static_cast<float>(index);
        scrollSpeed = 0;
        // Without this a running glide would overwrite the new position at the next Update.
        scrollTime = -1;
    }
}

void CurveRoll::StopScrolling() {
    scrollSpeed = 0;
    scrollPosition = std::floor(scrollPosition + 0.5f);  // halves go up
    // With speed 0 the next Update settles at once on the rounded position.
    StartGlide();
}

Engine::Vector2 CurveRoll::CurvePoint(float t) {
    // position() is the control's centre measured from the screen's centre, hence half the size
    // off and half the screen added.
    const Engine::Vector2 corner = position() - size() / 2;
    const Engine::Vector2 screen(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    return corner + CurveOffset(t) * PixelScale() + screen;
}

// Searches from coarse to fine: steps of 0.1 over the whole range, then steps ten times smaller
// around the best point so far. It ends once a step is under one pixel of the diagonal: with a
// diagonal of 500 the steps are worth 50, 5 and 0.5 pixels, so three levels do.
float CurveRoll::NearestProgress(Engine::Vector2 pos) {
    const float diagonal = std::sqrt(Squared(size()));
    float best = 0.5f;
    for (int level = 0; level <= 4; ++level) {
        const float span = std::pow(10.0f, -static_cast<float>(level)), step = span / 10;
        const float from = std::clamp(best - span, -0.5f, 1.5f), to = std::clamp(best + span, -0.5f, 1.5f);
        float bestDistance = INFINITY, found = best;
        for (int i = 0;; ++i) {
            const float t = from + step * static_cast<float>(i);
            // The small allowance keeps the end point in the search when rounding puts t just past
            // it.
            if (t > to + step * 1e-3f) break;
            const float d = Squared(CurvePoint(t) - pos);
            if (d < bestDistance) {
                bestDistance = d;
                found = t;
            }
        }
        best = found;
        if (step * diagonal < 1) break;
    }
    return best;
}

void CurveRoll::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    // Old minus new, because a higher scrollPosition lowers an item's progress. A finger going
    // from 0.3 to 0.5 with five items takes 1 off, which moves each item forward by 0.2.
    const float d = (NearestProgress(pos - deltaPos) - NearestProgress(pos)) * static_cast<float>(VisibleCount);
    scrollPosition += d;
    const float dt = Engine::Time::deltaTime();
    // An event without movement or elapsed time keeps the last speed, which OnSlide may fall back
    // on.
    if (d != 0 && dt != 0) scrollSpeed = d / dt;
    StartGlide();
}

void CurveRoll::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) {
    const float diff = NearestProgress(pos - deltaPos) - NearestProgress(pos);
    const float v = deltaTime != 0 && diff != 0 ? diff * static_cast<float>(VisibleCount) / deltaTime : scrollSpeed;
    // From 1.2 at speed 7 the glide would end at 1.2 + 1.4 = 2.6, so the target is 3 and the speed
    // becomes 1.8 × 5 = 9.
    const float target = std::floor(scrollPosition + v / scrollFriction + 0.5f);
    scrollSpeed = (target - scrollPosition) * scrollFriction;  // the glide ends exactly on it
    StartGlide();
}

void CurveRoll::Update() {
    if (MouseManager::ScrolledControl() == this || scrollTime < 0) return;
    // A long frame advances the glide by 0.025 s at most, so it does not jump.
    scrollTime += std::min(Engine::Time::deltaTime(), 0.025f);
    scrollSpeed = releaseSpeed * std::exp(-scrollFriction * scrollTime);
    const float length = std::max(1.0f, (size().x + size().y) / PixelScale());
    // Roughly points per second along the curve: a 300 by 160 roll with five items stops below
    // about 0.0054 items per second, when only about 0.001 of an item is left to go.
    if (std::abs(scrollSpeed) * length / static_cast<float>(VisibleCount) < 0.5f) {
        scrollSpeed = 0;
        scrollPosition = releasePosition + releaseSpeed / scrollFriction;
        scrollTime = -1;
    } else {
        scrollPosition = releasePosition + releaseSpeed / scrollFriction * (1 - std::exp(-scrollFriction * scrollTime));
    }
}

void CurveRoll::OnLayout() {
    const float n = static_cast<float>(VisibleCount);
    const int first = static_cast<int>(std::floor(scrollPosition));
    std::vector<int> inView;
    // One index more than VisibleCount, since a roll between two items shows part of an extra one:
    // at position 0.5 with five places, items 0 to 5 are in view.
    for (int k = first; k <= first + VisibleCount; ++k) {
        const float progress = (static_cast<float>(k) + 0.5f - scrollPosition) / n;
        if (!(progress > -0.5f / n && progress < 1 + 0.5f / n)) continue;
        inView.push_back(k);
        Control* item = GetItem(k);
        if (!item) {
            item = CreateItem(k);
            if (!item) continue;
            item->gameObject().SetParent(&gameObject());
            item->gameObject().SetLayer(gameObject().layer());
            visibleItems[k] = item;
        }
        item->Anchor = {MIN_SIDE, MIN_SIDE};
        item->DesignSize = CurveSize(progress);
        // Taking off half the item's size puts its centre, not its corner, on the curve.
        item->BorderMin = CurveOffset(progress) - item->expected_size(this, true) / 2;
        if (auto* aware = dynamic_cast<ICurveRollItem*>(item)) aware->VisualProgressDidChanged(progress);
    }
    for (auto it = visibleItems.begin(); it != visibleItems.end();) {
        if (std::find(inView.begin(), inView.end(), it->first) != inView.end()) {
            ++it;
            continue;
        }
        if (it->second && WillItemDestroy(it->second, it->first)) Engine::GameObject::Destroy(&it->second->gameObject());
        it = visibleItems.erase(it);
    }
}

bool CurveRoll::HitTest(Engine::Vector2 pos) {
    const float p = PixelScale(), margin = ColliderMargin * p;
    const Engine::Vector2 screen(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    const Engine::Vector2 c = position() + screen, half = size() / 2 + Engine::Vector2(margin, margin);
    // This cheap box check spares the curve search for positions well outside.
    if (std::abs(pos.x - c.x) > half.x || std::abs(pos.y - c.y) > half.y) return false;
    const float t = NearestProgress(pos);
    const float distance = std::sqrt(Squared(CurvePoint(t) - pos));
    // Treats the item size at t as a circle with half its diagonal as radius: 60 by 80 points at
    // scale 1 reach 50 pixels, plus the margin.
    return distance - std::sqrt(Squared(CurveSize(t))) * p / 2 < margin;
}

void CurveRoll::OnClick(Engine::Vector2 pos) {
    const Engine::Vector2 screen(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    int best = 0;
    float bestDistance = INFINITY;
    // Needed beside best, because 0 is also a real index; with no items in view no click is
    // reported.
    bool found = false;
    for (auto& [index, item] : visibleItems) {
        if (!item) continue;
        const float d = Squared(item->position() + screen - pos);
        if (d < bestDistance) {
            bestDistance = d;
            best = index;
            found = true;
        }
    }
    if (found) OnItemClick(best);
}

}  // namespace Tarq::Interface
