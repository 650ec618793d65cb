/*
 * Queues plugin callbacks and runs them when the renderer calls RunPluginEvents, and gives plugins
 * a function that copies pixels into a texture during such a callback. Load hands that function
 * over in TheInterface. A plugin names its texture by a handle, which TextureOf looks up in a
 * locked table filled by RegisterPluginTexture and emptied by UnregisterPluginTexture.
 */
#include "engine/render/NativePlugin.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// The format numbers PluginInterface.h gives plugins.
static_assert(static_cast<int>(TextureFormat::Alpha8) == 0 && static_cast<int>(TextureFormat::RGB24) == 2 &&
              static_cast<int>(TextureFormat::RGBA32) == 3 && static_cast<int>(TextureFormat::R8) == 35);

namespace {

// This queue has no lock, unlike the handle table, so issuing and running must stay on one thread.
struct Events {
    std::vector<std::pair<void (*)(int), int>> pending;
    bool running = false;
};

Events& TheEvents() {
    static Events events;
    return events;
}

// Handles to textures: textures may be made on any thread, so the table has its lock.
struct Handles {
    std::mutex mutex;
    std::unordered_map<int, Texture2D*> live;
};

Handles& TheHandles() {
    static Handles* handles = new Handles();  // outlives every texture, statics included
    return *handles;
}

// True on the render thread while an event runs.
thread_local bool inEvent = false;

// Logs the reason and returns the code unchanged, so each check in CopyTexturePixels is a single
// return.
int32_t Refuse(int32_t code, const std::string& why) {
    Log::Error("Plugin texture copy refused: " + why);
    return code;
}

// Plugins call this through TheInterface. The checks run from context to texture, shape, length
// and pointer, and the first that fails decides the code. Nothing is written until all have
// passed, so a refused copy leaves the old pixels in place.
int32_t CopyTexturePixels(void* handle, int32_t width, int32_t height, int32_t format, const void* pixels,
                          uint64_t length) {
    if (!inEvent) return Refuse(ZANDREL_COPY_NOT_IN_RENDER_EVENT, "not inside a render event");
    Texture2D* texture = NativePlugin::TextureOf(handle);
    if (texture == nullptr) return Refuse(ZANDREL_COPY_NO_TEXTURE, "the handle names no live 2D texture");
    if (!texture->isReadable()) return Refuse(ZANDREL_COPY_NO_TEXTURE, "the texture's pixels are no longer readable");
    const auto ownFormat = static_cast<int32_t>(texture->format());
    if (width != texture->width() || height != texture->height() || format != ownFormat)
        return Refuse(ZANDREL_COPY_WRONG_SIZE, std::to_string(width) + " x " + std::to_string(height) + " format " +
                                                   std::to_string(format) + " given for a " + std::to_string(texture->width()) +
                                                   " x " + std::to_string(texture->height()) + " texture of format " +
                                                   std::to_string(ownFormat));
    // The length must match exactly, not just suffice: a 4 x 3 RGB24 level takes 36 bytes.
    if (length != texture->LevelLength(0))
        return Refuse(ZANDREL_COPY_WRONG_LENGTH, std::to_string(length) + " bytes given, the texture's level holds " +
                                                     std::to_string(texture->LevelLength(0)));
    if (pixels == nullptr) return Refuse(ZANDREL_COPY_NO_PIXELS, "no pixels given");
    if (!texture->SetPixelData(static_cast<const uint8_t*>(pixels), static_cast<size_t>(length), 0))
        return Refuse(ZANDREL_COPY_WRONG_LENGTH, "the texture did not take the pixels");
    // Only level 0 was written; the argument is true when the texture has more levels.
    texture->Apply(texture->mipmapCount() > 1);
    return ZANDREL_COPY_OK;
}

const ZandrelPluginInterface TheInterface = {ZANDREL_PLUGIN_INTERFACE_VERSION, &CopyTexturePixels};

}  // namespace

std::shared_ptr<NativeLibrary> NativePlugin::Load(const std::string& name, std::string* error) {
    return NativeLibrary::Load(name, error, "ZandrelPluginLoad", &TheInterface);
}

const ZandrelPluginInterface& NativePlugin::Interface() { return TheInterface; }

// The handle is an instance id carried in a pointer and is never dereferenced, so one whose
// texture has been unregistered simply finds no entry.
Texture2D* NativePlugin::TextureOf(void* nativeTexture) {
    const auto id = reinterpret_cast<uintptr_t>(nativeTexture);
    // Checked before the cast to int, which could otherwise cut a large value down to some live
    // texture's id.
    if (id == 0 || id > static_cast<uintptr_t>(INT32_MAX)) return nullptr;
    auto& h = TheHandles();
    std::lock_guard lock(h.mutex);
    auto it = h.live.find(static_cast<int>(id));
    return it == h.live.end() ? nullptr : it->second;
}

// Only queues the call. A null function is logged here and never reaches the queue.
void GL::IssuePluginEvent(void (*callback)(int eventId), int eventId) {
    if (callback == nullptr) {
        Log::Error("GL.IssuePluginEvent: no event function");
        return;
    }
    TheEvents().pending.emplace_back(callback, eventId);
}

// Takes the untyped pointer that a plugin's exported getter returns; null passes through to the
// check in the other overload.
void GL::IssuePluginEvent(void* callback, int eventId) {
    IssuePluginEvent(reinterpret_cast<void (*)(int)>(callback), eventId);
}

namespace Detail {

void RunPluginEvents() {
    auto& events = TheEvents();
    // A callback that leads back here returns at once, so events do not nest.
    if (events.running) return;
    std::vector<std::pair<void (*)(int), int>> now;
    // Taking the whole queue first lets a callback issue events without disturbing the loop; they
    // land in pending for the next run.
    now.swap(events.pending);
    events.running = true;
    // The flag is thread-local, so a copy tried from another thread while events run is still
    // refused.
    inEvent = true;
    for (const auto& [callback, id] : now) callback(id);
    inEvent = false;
    events.running = false;
}

void RegisterPluginTexture(int instanceId, Texture2D* texture) {
    auto& h = TheHandles();
    std::lock_guard lock(h.mutex);
    h.live[instanceId] = texture;
}

void UnregisterPluginTexture(int instanceId) {
    auto& h = TheHandles();
    std::lock_guard lock(h.mutex);
    h.live.erase(instanceId);
}

}  // namespace Detail

}  // namespace Engine
