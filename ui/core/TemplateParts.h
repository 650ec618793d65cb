#pragma once
// The pieces the built-in interface templates are made of in code (the toolkit's and the
// application's rows and panels): a named child with one control on it, laid on the layer of its
// parent, or on "UI" under the template's root (whose objects stand on the default layer).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/LayerMask.h"
#include "ui/core/Control.h"

namespace Tarq::Interface::TemplateParts {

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

}  // namespace Tarq::Interface::TemplateParts
