/*
 * Paints one flat-coloured quad over what a camera has just rendered. Awake gives the component a
 * material of its own and reads its starting colour; OnPostRender then passes a changed colour on
 * to that material before it decides whether to draw.
 */
#include "app_interface/CameraFadeScript.h"

#include "app_interface/AppInterfaceShaders.h"
#include "engine/render/GL.h"
#include "engine/render/Shader.h"

namespace Tarq {

namespace {

// Compared with squared distances, so colours less than about 0.00001 apart count as equal.
constexpr float Threshold = 9.999999439624929e-11f;

float SquaredDistance(const Engine::Color& a, const Engine::Color& b) {
    const Engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

void CameraFadeScript::Awake() {
    if (!_material) {
        Zandrel::AppInterfaceShaders::Register();
        _material = std::make_shared<Engine::Material>(Engine::Shader::Find("Interface/CameraFade"));
    }
    // Copied even when a template was supplied, so later SetColor calls leave the template's
    // colour alone.
    _material = std::make_shared<Engine::Material>(*_material);
    _lastColor = _material->GetColor("_Color");
}

void CameraFadeScript::OnPostRender() {
    if (SquaredDistance(color, _lastColor) >= Threshold) {
        _lastColor = color;
        _material->SetColor("_Color", _lastColor);
    }
    // Leaving here, before PushMatrix, keeps the matrix push and pop paired.
    if (SquaredDistance(_lastColor, Engine::Color::clear()) < Threshold || !_material->SetPass(0)) return;
    Engine::GL::PushMatrix();
    Engine::GL::LoadOrtho();
    Engine::GL::Begin(Engine::GL::QUADS);
    Engine::GL::Vertex3(Rect.x, Rect.y, 0);
    Engine::GL::Vertex3(Rect.x + Rect.width, Rect.y, 0);
    Engine::GL::Vertex3(Rect.x + Rect.width, Rect.y + Rect.height, 0);
    Engine::GL::Vertex3(Rect.x, Rect.y + Rect.height, 0);
    Engine::GL::End();
    Engine::GL::PopMatrix();
}

}  // namespace Tarq
