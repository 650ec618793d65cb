#pragma once
// The interface's tests: controls at pixel scale 1 on the test screen, plain sprites to see them
// by, and the frame drawn offscreen and written as a picture.
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Zandrel::Testing {

class InterfaceTest : public Interface::Testing::TextTest {
protected:
    // A child control of type T with the given anchors, on the interface layer.
    template <typename T = Interface::Control>
    T& Child(Engine::GameObject& parent, const std::string& name, Interface::Control::anchor x,
             Interface::Control::anchor y) {
        Engine::GameObject& node = Engine::GameObject::Create(name, &parent);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        T& c = node.template AddComponent<T>();
        c.Anchor = {x, y};
        c.forcedScale = 1;
        return c;
    }
    // A plain fill of its parent in `colour`: the white centre of the interface's disc picture.
    Interface::Sprite& Plain(Engine::GameObject& parent, const std::string& name, Engine::Color colour) {
        Interface::Sprite& s = Child<Interface::Sprite>(parent, name, Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE);
        s.color = colour;
        s.SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Mask@1"), true);
        s.uv_left = s.uv_top = 12;
        s.uv_width = s.uv_height = 8;
        return s;
    }
    const Engine::RenderTexture& Draw(const std::string& name) {
        Engine::RenderPipeline::RenderFrame();
        const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
        Engine::Testing::SavePicture(screen, name);
        return screen;
    }
    static bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.04f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
};

}  // namespace Tarq::Zandrel::Testing
