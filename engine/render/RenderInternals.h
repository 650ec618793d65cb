#pragma once
// Inside the renderer only: what its files share besides the GL backend.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/TextureFormat.h"

namespace Engine {
class GLBackend;
class RenderTexture;
struct ViewValues;
}  // namespace Engine

namespace Engine::Detail {

// Binds RenderTexture::active() (the screen when null) with the depth buffer Graphics paired
// with it; null without a GPU.
GLBackend* BindActiveTarget();
void SetDepthTarget(RenderTexture* color, RenderTexture* depth);
// GL's matrices with the lights of the scene, for immediate drawing.
ViewValues ImmediateView();
// The scene's lights and ambient colour as shader values (matrices left as identity).
ViewValues CameraLights();

// The global value of a property id, null when none was set.
const MaterialProperty* GlobalProperty(int id);
// A test's answer to whether the device takes a compressed format, when one was given.
std::optional<bool> CompressedOverride(TextureFormat format);
// Registers the engine's own shaders (once).
void RegisterEngineShaders();
// While a camera's last image effect runs, blits into the camera's own target (the screen when
// null) land in the camera's pixel rectangle, as the picture would have without effects; a null
// rectangle ends that.
void SetEffectDestination(const RenderTexture* target, const Rect* pixels);
// The rectangle blits into `target` land in now, null for the whole target.
const Rect* EffectDestination(const RenderTexture* target);

}  // namespace Engine::Detail
