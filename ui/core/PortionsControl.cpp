/*
 * Hands each child a left-anchored strip as wide as its portion, working from left to right.
 * OnLayout records the child list that it saw, and Update compares the live list with it and calls
 * Layout when they differ. Shares computed here are replaced when the number of children changes,
 * while given portions stay until SetPortions is called again; giving an empty vector brings the
 * equal shares back.
 */
#include "ui/core/PortionsControl.h"

#include <algorithm>
#include <cmath>

void PortionsControl::SetPortions(std::vector<float> portions) {
    _portions = std::move(portions);
    _isPortionsAutoset = false;
}

void PortionsControl::OnLayout() {
    const auto& children = gameObject().children();
    // Recorded before the early returns below; otherwise Update would ask for a new layout on
    // every call while the portions do not match.
    _children.assign(children.begin(), children.end());
    size_t n = children.size();
    if (_portions.empty() || (_isPortionsAutoset && _portions.size() != n)) {
        _portions.assign(n, n ? 1.0f / static_cast<float>(n) : 0.0f);
        _isPortionsAutoset = true;
    }
    // Given portions that do not match the children leave them where they were.
    if (_portions.empty() || n != _portions.size()) return;
    if (n == 1) {
        if (Control* c = GetComponent(children[0])) {
            c->Anchor = {BOTH_SIDE, BOTH_SIDE};
            c->BorderMin = c->BorderMax = Engine::Vector2();
        }
        return;
    }
    Engine::Vector2 row = size(true);
    float offset = 0;
    for (size_t i = 0; i < n; ++i) {
        Control* c = GetComponent(children[i]);
        if (!c) continue;
        float portion = _portions[i];
        float width = portion >= 1 ? portion : portion * row.x;
        // Whole widths, with the last child absorbing the fractions: three equal shares of 100.5
        // give 33, 33 and 100 - 66 = 34.
        float w = i + 1 == n ? std::trunc(row.x) - offset : std::trunc(width);
        c->Anchor = {MIN_SIDE, BOTH_SIDE};
        c->BorderMin = Engine::Vector2(offset, 0);
        c->BorderMax = Engine::Vector2(row.x - (offset + w), 0);
        c->DesignSize = Engine::Vector2(w, row.y);
        offset += w;
    }
}

void PortionsControl::Update() {
    const auto& children = gameObject().children();
    if (std::equal(children.begin(), children.end(), _children.begin(), _children.end())) return;
    Layout(this);
}
