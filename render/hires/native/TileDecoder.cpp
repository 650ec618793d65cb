// The native tile decoder "ZARezoredEvoriv": decodes tile JPEG files with libjpeg-turbo on a
// worker thread of each loader and copies the pixels into engine textures on the render thread.
//
// Contract with its caller: every __loadImageData is answered by exactly one data callback (from
// the loader's worker thread) with the decoded size and a format code (1: one channel, 8 bits;
// 3: RGB, 8 bits each); every upload prepared with __prepareLoadImageTexture is answered by one
// texture callback (from the render event). A file that is missing, too large, not a JPEG,
// truncated or of an unsupported layout is answered with a small grey placeholder image instead,
// so that the caller's serial queue always moves on. Sizes are checked before anything is
// allocated or copied: the header's size against the limits, every decoded row against the
// header, and the buffer against the texture (the engine's copy refuses any mismatch again); a
// header that claims more blocks than the file's bits can code is a lie (JpegLimits.h).
// The pixels are kept bottom row first, the layout of the engine's textures.
// jpeglib.h needs size_t and FILE first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/JpegLimits.h"
#include "engine/render/PluginInterface.h"

namespace {

constexpr int32_t FormatOneChannel = 1;   // the one-channel 8-bit code
constexpr int32_t FormatRgb = 3;          // the RGB code
constexpr int32_t EngineAlpha8 = 0;       // the engine's own numbers of those layouts
constexpr int32_t EngineRgb24 = 2;
constexpr int MaxSide = 8192;             // tile images are far smaller
constexpr long MaxFileBytes = 64L << 20;
constexpr int PlaceholderSide = 4;

using DataCallback = void (*)(int32_t, int32_t, int32_t, int32_t);
using TextureCallback = void (*)(int32_t);

struct Image {
    int32_t width = 0, height = 0, format = FormatRgb;
    std::vector<uint8_t> pixels;
};

Image Placeholder() {
    Image image;
    image.width = image.height = PlaceholderSide;
    image.pixels.assign(static_cast<size_t>(PlaceholderSide) * PlaceholderSide * 3, 128);
    return image;
}

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void OnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
// Warnings (a truncated file, corrupt data) count; they are not printed.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

std::vector<uint8_t> ReadFile(const std::string& path, bool& ok) {
    ok = false;
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && size <= MaxFileBytes && std::fseek(f, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
        }
    }
    std::fclose(f);
    return bytes;
}

// The decoded file, or the placeholder.
Image Decode(const std::string& path) {
    bool read = false;
    const std::vector<uint8_t> bytes = ReadFile(path, read);
    if (!read) return Placeholder();
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    // Everything setjmp may return to lives outside this frame's registers.
    auto image = std::make_unique<Image>();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return Placeholder();
    }
    jpeg_create_decompress(&info);
    Engine::JpegLimits::LimitWorkMemory(info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width < 1 || info.image_height < 1 ||
        info.image_width > MaxSide || info.image_height > MaxSide ||
        !Engine::JpegLimits::HoldsItsBlocks(info, bytes.size())) {
        jpeg_destroy_decompress(&info);
        return Placeholder();
    }
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const int channels = gray ? 1 : 3;
    if (static_cast<int>(info.output_components) != channels || info.output_width != info.image_width ||
        info.output_height != info.image_height) {
        jpeg_destroy_decompress(&info);
        return Placeholder();
    }
    image->width = static_cast<int32_t>(info.output_width);
    image->height = static_cast<int32_t>(info.output_height);
    image->format = gray ? FormatOneChannel : FormatRgb;
    const size_t row = static_cast<size_t>(image->width) * channels;
    image->pixels.resize(row * static_cast<size_t>(image->height));
    while (info.output_scanline < info.output_height) {
        // Bottom row first: the file's top row goes last.
        JSAMPROW target = image->pixels.data() + row * (info.output_height - 1 - info.output_scanline);
        if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
    }
    const bool complete = info.output_scanline == info.output_height;
    if (complete) jpeg_finish_decompress(&info);
    const bool clean = complete && errors.base.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    if (!clean) return Placeholder();
    return std::move(*image);
}

struct Loader {
    DataCallback onData = nullptr;
    TextureCallback onTexture = nullptr;
    std::deque<std::string> queue;
    bool stopping = false;
    std::condition_variable wake;
    std::thread worker;
    // The last decode, waiting for its upload.
    std::unique_ptr<Image> decoded;
};

struct Upload {
    int32_t loaderIndex;
    void* texture;
};

const ZandrelPluginInterface* engine = nullptr;
std::mutex mutex;  // guards everything below
std::map<int32_t, std::shared_ptr<Loader>> loaders;
std::map<int32_t, Upload> uploads;   // by object id
std::map<int32_t, void*> frees;      // by object id

void Work(int32_t index, std::shared_ptr<Loader> loader) {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex);
            loader->wake.wait(lock, [&] { return loader->stopping || !loader->queue.empty(); });
            if (loader->stopping) return;
            path = std::move(loader->queue.front());
            loader->queue.pop_front();
        }
        auto image = std::make_unique<Image>(Decode(path));
        DataCallback callback;
        int32_t width = image->width, height = image->height, format = image->format;
        {
            std::lock_guard lock(mutex);
            if (loader->stopping) return;
            loader->decoded = std::move(image);
            callback = loader->onData;
        }
        if (callback) callback(index, width, height, format);
    }
}

std::shared_ptr<Loader> Find(int32_t index) {
    auto it = loaders.find(index);
    return it == loaders.end() ? nullptr : it->second;
}

void OnRenderEvent(int32_t objectId) {
    TextureCallback callback = nullptr;
    int32_t loaderIndex = 0;
    {
        std::lock_guard lock(mutex);
        if (auto f = frees.find(objectId); f != frees.end()) {
            frees.erase(f);
            uploads.erase(objectId);  // nothing is held past the upload; a pending one is dropped
            return;
        }
        auto u = uploads.find(objectId);
        if (u == uploads.end()) return;
        const Upload upload = u->second;
        uploads.erase(u);
        std::shared_ptr<Loader> loader = Find(upload.loaderIndex);
        if (!loader) return;
        loaderIndex = upload.loaderIndex;
        callback = loader->onTexture;
        std::unique_ptr<Image> image = std::move(loader->decoded);
        if (image && engine) {
            const size_t channels = image->format == FormatOneChannel ? 1 : 3;
            const size_t expected = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * channels;
            // The engine checks the texture's size and the length again before it copies.
            if (image->pixels.size() == expected)
                engine->CopyTexturePixels(upload.texture, image->width, image->height,
                                          image->format == FormatOneChannel ? EngineAlpha8 : EngineRgb24,
                                          image->pixels.data(), image->pixels.size());
        }
    }
    if (callback) callback(loaderIndex);
}

}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void ZandrelPluginLoad(const ZandrelPluginInterface* e) { engine = e; }

EXPORT void __createImageLoader(int32_t loaderIndex) {
    std::lock_guard lock(mutex);
    if (Find(loaderIndex)) return;
    auto loader = std::make_shared<Loader>();
    loader->worker = std::thread(Work, loaderIndex, loader);
    loaders[loaderIndex] = loader;
}

EXPORT void __setOnImageDataLoadedCallback(int32_t index, DataCallback f) {
    std::lock_guard lock(mutex);
    if (auto loader = Find(index)) loader->onData = f;
}

EXPORT void __setOnImageTextureLoadedCallback(int32_t index, TextureCallback f) {
    std::lock_guard lock(mutex);
    if (auto loader = Find(index)) loader->onTexture = f;
}

EXPORT void __loadImageData(int32_t index, const char* name) {
    std::lock_guard lock(mutex);
    auto loader = Find(index);
    if (!loader || !name) return;
    loader->queue.emplace_back(name);
    loader->wake.notify_one();
}

EXPORT void __prepareLoadImageTexture(int32_t loaderIndex, int32_t objectId, void* texture) {
    std::lock_guard lock(mutex);
    uploads[objectId] = {loaderIndex, texture};
}

EXPORT void __prepareFreeImageTexture(int32_t objectId, void* texture) {
    std::lock_guard lock(mutex);
    frees[objectId] = texture;
}

EXPORT void* GetRenderEventFunc() { return reinterpret_cast<void*>(&OnRenderEvent); }

EXPORT void __destroy(int32_t index) {
    std::shared_ptr<Loader> loader;
    {
        std::lock_guard lock(mutex);
        loader = Find(index);
        if (!loader) return;
        loaders.erase(index);
        loader->stopping = true;
        loader->wake.notify_one();
    }
    // A decode in progress finishes first; its result is dropped.
    if (loader->worker.joinable()) loader->worker.join();
}
