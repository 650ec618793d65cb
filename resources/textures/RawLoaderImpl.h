#pragma once
// The texture-file worker: picks the file (path + ".dds" before path + ".pvr"), decodes the level
// for the desired size on a thread of its own (one new thread per decode; the queue starts a
// decode only after the previous one has reported), and fills the texture on the main thread.
//
// A file is read from the file system, or in place from a package: for a package address the
// entry must exist and be stored uncompressed, and its bytes are read straight from the archive
// file at the entry's data offset. Every failure (no file, no entry, a compressed entry, a
// header the readers refuse, a file that is not square, a short file) is logged and reported as
// a failed decode, so the queue moves on.
//
// The decoded level passes from the worker to the main thread through one slot (`image`), which
// is enough because one decode runs at a time.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "resources/textures/IRawLoaderImpl.h"
#include "resources/textures/RawReader.h"

namespace Tarq::EngineRawLoader {

class RawLoaderImpl : public IRawLoaderImpl {
public:
    enum class SOURCETYPE : int32_t { DDS = 0, PVR = 1, UNKNOWN = 2 };

    RawLoaderImpl();
    // Waits for a decode still running.
    ~RawLoaderImpl() override;

    bool FileExists(const std::string& textureName) override;
    void LoadTextureData(const TextureLoadItem& item) override;
    void LoadTextureDataSynch(const TextureLoadItem& item) override;
    bool LoadTexture(Engine::Texture2D& texture, bool mipmap, bool sync) override;
    void FreeTexture(Engine::Texture2D*) override {}
    void Reset() override;
    void RegisterOnRawDataLoadedCallback(OnRawDataLoadedCallback callback) override;
    void RegisterOnRawTextureLoadedCallback(OnRawTextureLoadedCallback callback) override;

    // Which file a path without extension names.
    SOURCETYPE SourceOf(const std::string& path);

private:
    void Decode(std::string path, SOURCETYPE source, int level);
    void ReportData(bool sync, int width, int height, int format);

    std::mutex _mutex;  // the slot and the callbacks
    std::unique_ptr<RawReader> _image;
    OnRawDataLoadedCallback _dataLoadedCallback;
    OnRawTextureLoadedCallback _textureLoadedCallback;
    std::thread _thread;
};

}  // namespace Tarq::EngineRawLoader
