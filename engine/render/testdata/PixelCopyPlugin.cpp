// A native plugin for the tests, built as a library of its own and loaded at run time: it keeps
// pixels as a decoder would, and copies them into the texture named for an event id when that
// render event comes.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/PluginInterface.h"

namespace {

const ZandrelPluginInterface* engine = nullptr;

struct Prepared {
    void* texture;
    int32_t width, height, format;
    std::vector<uint8_t> pixels;
};
std::map<int32_t, Prepared> prepared;  // by event id
std::map<int32_t, int32_t> results;

void OnRenderEvent(int32_t eventId) {
    auto it = prepared.find(eventId);
    if (it == prepared.end()) return;
    const Prepared p = std::move(it->second);
    prepared.erase(it);
    results[eventId] = engine->CopyTexturePixels(p.texture, p.width, p.height, p.format, p.pixels.data(), p.pixels.size());
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ZandrelPluginLoad(const ZandrelPluginInterface* e) { engine = e; }

__attribute__((visibility("default"))) uint32_t EngineInterfaceVersion() { return engine ? engine->version : 0; }

// The next render event with `eventId` copies these pixels into the texture.
__attribute__((visibility("default"))) void PreparePixels(int32_t eventId, void* texture, int32_t width, int32_t height,
                                                          int32_t format, const uint8_t* pixels, uint64_t length) {
    prepared[eventId] = {texture, width, height, format, std::vector<uint8_t>(pixels, pixels + length)};
}

__attribute__((visibility("default"))) void* GetRenderEventFunc() { return reinterpret_cast<void*>(&OnRenderEvent); }

// What the copy of the last event with that id answered; 1 while none ran.
__attribute__((visibility("default"))) int32_t LastResult(int32_t eventId) {
    auto it = results.find(eventId);
    return it == results.end() ? 1 : it->second;
}

// A copy outside any render event.
__attribute__((visibility("default"))) int32_t CopyNow(void* texture, int32_t width, int32_t height, int32_t format,
                                                       const uint8_t* pixels, uint64_t length) {
    return engine->CopyTexturePixels(texture, width, height, format, pixels, length);
}
}
