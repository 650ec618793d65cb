#pragma once
// Native plugins: libraries outside the system, loaded by name, called through their exported
// functions, and called back on the render thread through plugin events, where they copy pixels
// into engine textures through the interface of PluginInterface.h.
//
//   auto decoder = NativePlugin::Load("ZARezoredEvoriv");
//   decoder->Function<void(int, int, void*)>("__prepareLoadImageTexture")(index, id, texture.GetNativeTexturePtr());
//   GL::IssuePluginEvent(decoder->Function<void*()>("GetRenderEventFunc")(), texture.GetInstanceID());
//
// The render thread is the frame's drawing: the events issued (main thread) run in the order
// issued at the start of the next frame's drawing, before any camera renders
// (RenderPipeline::RenderFrame), also where no GPU is. An event issued while events run waits for
// the next frame.
#include <memory>
#include <string>

#include "engine/platform/NativeLibrary.h"
#include "engine/render/PluginInterface.h"

namespace Engine {

class Texture2D;

class NativePlugin {
public:
    // The library (NativeLibrary::Load), handed the engine's interface on its first load when it
    // exports "ZandrelPluginLoad".
    static std::shared_ptr<NativeLibrary> Load(const std::string& name, std::string* error = nullptr);
    // The interface plugins get.
    static const ZandrelPluginInterface& Interface();
    // The 2D texture a native handle names; null when none does (any more).
    static Texture2D* TextureOf(void* nativeTexture);
};

}  // namespace Engine

namespace Engine::Detail {
// The renderer: runs the events issued so far (the frame's drawing, on the render thread).
void RunPluginEvents();
// Texture2D keeps the table of live handles.
void RegisterPluginTexture(int instanceId, Texture2D* texture);
void UnregisterPluginTexture(int instanceId);
}  // namespace Engine::Detail
