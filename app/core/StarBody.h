#pragma once
// A catalogue star as a body host: BaseStarBody on a star instead of a solar object. The host
// has no solar object; its provider answers for the star (its scene position, its turn of
// SkyObjectExtensions::GetLocalRotation, its size on screen in the viewer). It is drawn at the
// star surfaces' size (StarSurface::BaseStarSize) and loads the level of detail of the star
// surfaces' rule. The object templates "Prefabs/Solar/Star" and "Prefabs/Solar/StarLow" carry it
// (RegisterStarComponents). Main thread.
#include "app/core/BaseStarBody.h"
#include "engine/core/Transform.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Mirosa {

class StarBody : public BaseStarBody {
public:
    // The star, its colour as the body's main colour, the parent, the spectral type from its
    // B−V index; then the body's initialisation and the colours.
    void Init(const Sky::Star* star, Engine::Transform* parent, Sky::Bodies::TransparentSorter* sorter);
    // The star's size on screen in the current viewer (0 without one).
    float PixelSize() const;
    // Uniform scale BaseStarSize, the star's turn at the clock's date, then the surfaces' matrix.
    void UpdateTransformation() override;
    void UpdateScale() override;
    int LODNumber() const override;

    const Sky::Star* skyObject = nullptr;
};

// The star host ("StarBody") for object templates, with the surfaces it shows; idempotent.
void RegisterStarComponents();

}  // namespace Tarq::Mirosa
