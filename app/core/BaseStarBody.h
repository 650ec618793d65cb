#pragma once
// A star drawn as a body: the Sun's close-up surfaces ("Sun2", "Corona", "Prominences") coloured
// for the star's spectral type. The globe takes the three detail colours, the corona and the
// prominences their own colour (StarColorSettings). A colour-mode change of the style leaves the
// colours alone: a star's colour is its own, not the style's. Main thread.
#include "app/core/StarColorSettings.h"
#include "render/bodies/SolarBody.h"
#include "sky/SkyUtils.h"

namespace Tarq::Mirosa {

class BaseStarBody : public Sky::Bodies::SolarBody {
public:
    using ColorSettings = StarColorSettings;

    // The body's initialisation, then the colours of spectralType.
    void Init(Sky::SolarObject* solarObject, std::unique_ptr<Sky::Bodies::IBodyProvider> bodyObject,
              Sky::Bodies::TransparentSorter* sorter) override;
    // colorSettings = the row of spectralType, written into the surfaces the body has.
    void SpectralTypeUpdated();
    void ColorModeChanged() override {}

    Sky::SkyUtils::SpectralType spectralType = Sky::SkyUtils::SpectralType::G;
    ColorSettings colorSettings = ColorSettings::ForType(Sky::SkyUtils::SpectralType::G);
};

}  // namespace Tarq::Mirosa
