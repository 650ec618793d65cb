#pragma once
// The colours of a star drawn as a body, by spectral type: the three detail colours of its
// surface, the corona's colour (alpha always 1) and the prominences' colour. Types other than
// O, B, A, F, G and K take the M row.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "sky/SkyUtils.h"

namespace Tarq::Mirosa {

struct StarColorSettings {
    Engine::Vector3 detailColor;
    Engine::Vector3 detail2Color;
    Engine::Vector3 activityColor;
    Engine::Color coronaColor;
    Engine::Color prominenceColor;

    static StarColorSettings ForType(Sky::SkyUtils::SpectralType type);
    // The type from the B−V colour index, then its row.
    static StarColorSettings ForBV(float bv) { return ForType(Sky::SkyUtils::SpectralTypeByBV(bv)); }
};

}  // namespace Tarq::Mirosa
