/*
 * Maps a spectral type to its fixed row of colours, returned by value, so a caller may change its
 * copy without touching the table.
 */
#include "app/core/StarColorSettings.h"

namespace Tarq::Mirosa {

StarColorSettings StarColorSettings::ForType(Sky::SkyUtils::SpectralType type) {
    using T = Sky::SkyUtils::SpectralType;
    using V = Engine::Vector3;
    using C = Engine::Color;
    // Each row is filled by position, in the order the struct declares its fields. Swapping two
    // fields of the same type there would still compile and exchange their colours.
    switch (type) {
        case T::K:
            // The prominence colour here is the corona's times its own alpha: 0.45 × 0.25 =
            // 0.1125. The F and A rows do not follow this.
            return {V(16, 4, 0.8f), V(0, 0, 0), V(7, 2, 0.4f), C(1, 0.45f, 0, 1), C(0.25f, 0.1125f, 0, 0.25f)};
        case T::G:
            return {V(14, 4, 0.8f), V(0.05f, 0.05f, 0), V(7, 2, 0.4f), C(1, 0.45f, 0, 1), C(0.25f, 0.1125f, 0, 0.25f)};
        case T::F:
            return {V(11, 15, 12), V(0.2f, 0.02f, 0), V(1.8f, 1.1f, 1), C(1, 0.8157f, 0.698f, 1),
                    C(0.25f, 0.25f, 0.201f, 0.25f)};
        case T::A:
            return {V(5, 5, 5), V(0, 0.1f, 0.3f), V(1.1f, 1.8f, 3), C(0.2941f, 0.5922f, 1, 1),
                    C(0.1392f, 0.1794f, 0.248f, 0.25f)};
        case T::B:
            return {V(1, 5, 5), V(0, 0, 1), V(0.4f, 0.8f, 2), C(0.2588f, 0.4745f, 1, 1), C(0.0647f, 0.1186f, 0.25f, 0.25f)};
        case T::O:
            return {V(1, 3, 1), V(0, 0, 14), V(0.4f, 1, 2), C(0.0941f, 0.3412f, 1, 1), C(0.0235f, 0.0853f, 0.25f, 0.25f)};
        // Takes M and whatever has no case above, so every input gets a row.
        default:
            return {V(1, 3, 0.3f), V(1, 0, 0), V(0.9f, 0.7f, 0.1f), C(1, 0.3f, 0, 1), C(0.3333f, 0.1f, 0, 0.3333f)};
    }
}

}  // namespace Tarq::Mirosa
