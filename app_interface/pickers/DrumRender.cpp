#include "app_interface/pickers/DrumRender.h"

namespace Tarq::Interface {

void DrumRender::OnEnable() {
    Control::OnEnable();
    MakeTexture();
}

// The sprite has its size in pixels only once laid out: a texture is made at the first frame that
// knows it.
void DrumRender::Update() {
    if (!texture) MakeTexture();
}

void DrumRender::MakeTexture() {
    if (texture || !sprite || !cam) return;
    const Engine::Vector2 pixels = sprite->size(false);
    const int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
    if (w <= 0 || h <= 0) return;
    texture = std::make_shared<Engine::RenderTexture>(w, h, 24, Engine::RenderTextureFormat::ARGB32);
    texture->Create();
    cam->targetTexture = texture.get();
    sprite->SetTexture(texture, true);
    texture->Clear(Engine::Color::clear());
}

}  // namespace Tarq::Interface
