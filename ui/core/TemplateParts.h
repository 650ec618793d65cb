#pragma once
// The pieces the built-in interface templates are made of in code (the toolkit's and the
// application's rows and panels): a named child with one control on it, laid on the layer of its
// parent, or on "UI" under the template's root (whose objects stand on the default layer); and a
// sprite of a packaged material's picture.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/assets/Resources.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {
class Sprite;
}

namespace Tarq::Interface::TemplateParts {

// Puts the node `steps` depth steps nearer the eye than its earlier siblings. The interface draws
// in the order of its tree, and the touch dispatch takes the nearest of the controls under a
// finger: a part drawn over others (a later sibling that covers them) stands nearer, so that it is
// hit first and the dispatch's tie rule (the first registered) decides only true ties.
inline void Above(Engine::GameObject& node, float steps = 1) {
    Engine::Vector3 p = node.transform().localPosition();
    p.z = -steps;
    node.transform().SetLocalPosition(p);
}

inline int LayerUnder(Engine::GameObject& parent) {
    return parent.name() == "[template]" || parent.layer() == 0 ? Engine::LayerMask::NameToLayer("UI") : parent.layer();
}

template <typename T>
T& Node(const std::string& name, Engine::GameObject& parent, Control::anchor x, Control::anchor y,
        Engine::Vector2 size = {}) {
    auto& o = Engine::GameObject::Create(name, &parent);
    o.SetLayer(LayerUnder(parent));
    T& c = o.template AddComponent<T>();
    c.Anchor = {x, y};
    c.DesignSize = size;
    return c;
}

// A sprite (or sprite kind S) of the material's picture, uv its size in texels, tinted.
template <typename S = Sprite>
S& Picture(const std::string& name, Engine::GameObject& parent, std::string_view material, Engine::Vector2 uv,
           Engine::Color colour, Control::anchor x = Control::BOTH_SIDE, Control::anchor y = Control::BOTH_SIDE,
           Engine::Vector2 size = {}) {
    auto& s = Node<S>(name, parent, x, y, size);
    s.SetMaterial(Engine::Resources::Load<Engine::Material>(std::string(material)), true);
    s.uv_width = uv.x;
    s.uv_height = uv.y;
    s.color = colour;
    return s;
}

}  // namespace Tarq::Interface::TemplateParts
