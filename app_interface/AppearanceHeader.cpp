/*
 * Places four column titles at the lefts that AppearanceItem::PlaceColumns works out, the same sum
 * the rows use, and leaves the date title where the template puts it.
 */
#include "app_interface/AppearanceHeader.h"

#include "app_interface/AppearanceItem.h"

namespace Tarq::Zandrel {

AppearanceHeader::AppearanceHeader() {
    Anchor = {BOTH_SIDE, MAX_SIDE};
    DesignSize = {320, 42};
}

void AppearanceHeader::OnLayout() {
    if (!_needLayout || !date || !date->parent()) return;
    const float W = date->parent()->size(true).x;
    // A missing title counts as zero wide, yet the gap beside it is still kept.
    const float widths[5] = {date->DesignSize.x, beginTime ? beginTime->DesignSize.x : 0,
                             endTime ? endTime->DesignSize.x : 0, magnitude ? magnitude->DesignSize.x : 0,
                             maxAltitude ? maxAltitude->DesignSize.x : 0};
    const auto placed = AppearanceItem::PlaceColumns(W, widths, [this](double x) { return WholePixel(x); });
    // Without a width the flag stays set, so the next layout tries again.
    if (!placed) return;
    _needLayout = false;
    const std::pair<Control*, float> columns[] = {
        {beginTime, placed->begin}, {endTime, placed->end}, {magnitude, placed->magnitude}, {maxAltitude, placed->maxAltitude}};
    for (const auto& [c, left] : columns)
        if (c) {
            c->Anchor[0] = MIN_SIDE;
            c->BorderMin.x = left;
        }
}

}  // namespace Tarq::Zandrel
