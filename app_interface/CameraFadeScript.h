#pragma once
// A coloured quad over part of the screen, drawn after its camera's frame: the fade between view
// modes. Its owner animates the colour's alpha, sets Rect and switches the component on only
// while the fade shows. Transparent black draws nothing; any other colour draws, also a red with
// alpha 0. The material is a private copy of the one given at creation (by default the
// interface's "Interface/CameraFade"). Main thread.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Tarq {

class CameraFadeScript : public Engine::Component, public Engine::CameraEvents {
public:
    Engine::Color color = Engine::Color::clear();
    // x, y, width, height in screen fractions from the bottom left.
    Engine::Rect Rect{0, 0, 1, 1};
    // The template's material; replaced by a copy at creation.
    std::shared_ptr<Engine::Material> _material;

    const Engine::Material* MaterialInUse() const { return _material.get(); }
    void OnPostRender() override;

protected:
    void Awake() override;

private:
    Engine::Color _lastColor = Engine::Color::clear();
};

}  // namespace Tarq
