/* What a native plugin library gets from the engine, in C, so that a library written in any
 * language can copy pixels into engine textures. A library that exports
 *
 *     void ZandrelPluginLoad(const ZandrelPluginInterface* engine);
 *
 * is handed the interface once, when NativePlugin::Load loads it; it keeps the pointer (valid for
 * the whole run). Textures are named by their native handle (Texture::GetNativeTexturePtr), an
 * opaque value that is never reused, so that a stale handle is refused instead of followed.
 * Render-thread events (GL::IssuePluginEvent) call a ZandrelRenderEventFunction of the library
 * with the event's id; only while such an event runs may it copy pixels.
 *
 * CopyTexturePixels replaces level 0 of a 2D texture with `length` bytes of `pixels` in the
 * texture's own layout (rows bottom up, tightly packed) and sends the texture to the GPU (its
 * lower mip levels recomputed). Before any byte is copied it checks that an event is running on
 * the render thread, that the handle names a live 2D texture whose pixels are readable, that
 * width, height and format (TextureFormat's number: RGB24 is 2, RGBA32 3, Alpha8 0, R8 35) are the
 * texture's, and that `length` is exactly that level's size; otherwise it copies nothing, logs
 * why, and answers a negative code below. */
#ifndef ZANDREL_PLUGIN_INTERFACE_H
#define ZANDREL_PLUGIN_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZANDREL_PLUGIN_INTERFACE_VERSION 1

enum ZandrelCopyResult {
    ZANDREL_COPY_OK = 0,
    ZANDREL_COPY_NOT_IN_RENDER_EVENT = -1,
    ZANDREL_COPY_NO_TEXTURE = -2,
    ZANDREL_COPY_WRONG_SIZE = -3,
    ZANDREL_COPY_WRONG_LENGTH = -4,
    ZANDREL_COPY_NO_PIXELS = -5
};

typedef struct ZandrelPluginInterface {
    uint32_t version;
    int32_t (*CopyTexturePixels)(void* texture, int32_t width, int32_t height, int32_t format, const void* pixels,
                                 uint64_t length);
} ZandrelPluginInterface;

typedef void (*ZandrelPluginLoadFunction)(const ZandrelPluginInterface* engine);
typedef void (*ZandrelRenderEventFunction)(int32_t eventId);

#ifdef __cplusplus
}
#endif

#endif
