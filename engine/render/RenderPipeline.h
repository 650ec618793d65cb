#pragma once
// How a frame is drawn, and which types to use.
//
// The scene says what is drawn; the renderer draws it with OpenGL ES 3 (GraphicsDevice), offscreen
// into framebuffer objects, the screen being one of them. Once installed (Install, as the
// application does at start), each frame after the updates and the frame's tasks, and before the
// end-of-frame tasks, the screen is cleared to black and every enabled Camera of an active object
// renders, in ascending depth:
//   1. its CameraEvents hear OnPreCull;
//   2. it takes the enabled Renderers of active objects whose layer is in its culling mask;
//      each renderer's RenderObjectEvents hear OnWillRenderObject;
//   3. its target (targetTexture, or the screen) is bound at its pixel rectangle and cleared by
//      its clear flags; OnPreRender;
//   4. every (renderer, submesh, material) is drawn in ascending render queue of the material
//      (Material::renderQueue, else its shader's), and within one queue in the renderers' creation
//      order (an orthographic camera's, an interface's: in the order of the object tree, a later
//      sibling over an earlier one, a child over its parent), then submesh order: exactly as the
//      queues say, nothing is sorted by distance;
//   5. OnPostRender (GL and Graphics::DrawMeshNow draw onto the camera's target here); with
//      ImageEffects on the camera, the picture went to a temporary target of the camera's pixel
//      rectangle and now passes through each effect's OnRenderImage to the camera's own target,
//      where the last effect's blit lands in that rectangle.
// After the cameras, CamerasRendered is raised (the immediate-mode GUI draws then).
// A draw's uniforms come from the material, else from the global values of Shader, else from
// the shader's declared defaults; the renderer adds the matrices, the camera, the time and the
// Lights (see Shader.h for their names).
//
// Types: a scene object draws through a MeshFilter (its Mesh) and a MeshRenderer (one Material
// per submesh; shared materials, or the renderer's own copies). A Material names its Shader
// (Shader::Find by name, our GLSL sources with their declared properties) and holds its values.
// Texture2D holds pictures (formats, mips, PNG and JPEG, compressed data), RenderTexture is a
// GPU target (temporaries from GetTemporary). Camera components see from their transform; Light
// components light what declares lights. Graphics (Blit, DrawTexture, DrawMeshNow) and GL
// (immediate quads and lines) draw at once into the active target. ScreenCapture writes the
// screen's picture. Everything runs on the main thread.
#include "engine/core/Signal.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class Camera;

class RenderPipeline {
public:
    // Puts the rendering of the cameras into the frame loop (once; again does nothing).
    static void Install();
    static void Uninstall();
    static bool installed();
    // Renders every enabled camera now, as the frame loop does.
    static void RenderFrame();
    // Renders one camera now (Camera::Render).
    static void RenderCamera(Camera& camera);
    // The screen's picture: Screen::width() x Screen::height(), 8-bit RGBA with depth and stencil,
    // made at first need and resized with the screen.
    static RenderTexture& screen();
    // The screen's anti-aliasing (RenderTexture::SetAntiAliasing), kept when it is resized; 4 at
    // first (where the device can). Changing it starts the screen's picture again.
    static void SetScreenAntiAliasing(int samples);
    // The samples last asked for (what the device grants may be fewer).
    static int screenAntiAliasing();
    // Frames rendered by RenderFrame since start.
    static long framesRendered();
    // Raised by RenderFrame after every camera has drawn (also without a GPU, when nothing was
    // drawn), with the screen as the active target: the immediate-mode GUI draws over the
    // cameras' pictures here.
    static Signal<>& CamerasRendered();
};

}  // namespace Engine
