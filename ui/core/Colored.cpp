/*
 * Replaces a tagged control's colour through the lookup the caller passes.
 */
#include "ui/core/Colored.h"

namespace Tarq::Interface {

void Colored::ColorizeByTag(const ColorByKey& colorByKey) {
    if (colorTag.empty() || !colorByKey) return;
    color = colorByKey(colorTag);
}

}  // namespace Tarq::Interface
