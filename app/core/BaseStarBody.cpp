/*
 * Copies one row of star colours into the surfaces that the body has. Init sets up the body first,
 * because the surfaces are looked up by name; after a later change of spectralType,
 * SpectralTypeUpdated has to be called again.
 */
#include "app/core/BaseStarBody.h"

#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/ProminencesSurface.h"

namespace Tarq::Mirosa {

void BaseStarBody::Init(Sky::SolarObject* obj, std::unique_ptr<Sky::Bodies::IBodyProvider> provider,
                        Sky::Bodies::TransparentSorter* sorter) {
    SolarBody::Init(obj, std::move(provider), sorter);
    SpectralTypeUpdated();
}

void BaseStarBody::SpectralTypeUpdated() {
    colorSettings = ColorSettings::ForType(spectralType);
    // A missing surface and one of another type both give null here, and the step is skipped.
    if (auto* globe = dynamic_cast<Sky::NewStarSurface*>(GetSurface("Sun2"))) {
        globe->detailColor = colorSettings.detailColor;
        globe->detail2Color = colorSettings.detail2Color;
        globe->activityColor = colorSettings.activityColor;
        globe->UpdateColors();
    }
    if (auto* corona = dynamic_cast<Sky::CoronaSurface*>(GetSurface("Corona"))) corona->mainColor = colorSettings.coronaColor;
    if (auto* prominences = dynamic_cast<Sky::ProminencesSurface*>(GetSurface("Prominences")))
        prominences->mainColor = colorSettings.prominenceColor;
}

}  // namespace Tarq::Mirosa
