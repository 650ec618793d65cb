#pragma once
// A rectangle of one colour on the interface's layer, sized and placed in pixels about its
// object (the strip's background, its altitude and time lines). Main thread.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarq::Zandrel {

class PlainRect : public Engine::Component {
public:
    // A new object under parent with the rectangle of `size` pixels centred at `centre`.
    static PlainRect& Create(const std::string& name, Engine::GameObject& parent, Engine::Color color);
    void Place(Engine::Vector2 centre, Engine::Vector2 size, float z = 0);
    void SetAlpha(float alpha);
    void SetColor(Engine::Color color);

private:
    Engine::MeshRenderer* _renderer = nullptr;
    std::unique_ptr<Engine::Material> _material;
};

}  // namespace Tarq::Zandrel
