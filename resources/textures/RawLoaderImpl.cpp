/*
 * Decodes one texture file on a thread and hands the result over in two steps. LoadTextureData
 * finds the file and starts Decode, which opens it as a stream with a byte window, lets the DDS or
 * PVR reader parse it, puts the reader into _image and reports the size. The main thread then
 * calls LoadTexture to take the image out and fill a texture, or Reset to drop it. The mutex
 * guards _image and the two callbacks, while _thread is touched only by the caller's side.
 */
#include "resources/textures/RawLoaderImpl.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/ZipArchive.h"
#include "engine/render/Texture2D.h"
#include "framework/Utils.h"
#include "resources/textures/DDSImage.h"
#include "resources/textures/PVRImage.h"

namespace Tarq::EngineRawLoader {

namespace {

// The stream and window a texture file is read from.
struct OpenedFile {
    // A plain file uses the whole length from offset 0; a package entry uses its own part of the
    // archive file.
    std::ifstream stream;
    uint64_t start = 0;
    uint64_t length = 0;
};

bool OpenPlain(const std::string& file, OpenedFile& into, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    into.stream.open(file, std::ios::binary);
    // Both are checked: the size can fail without an exception through ec, and a file whose size
    // is known may still refuse to open.
    if (ec || !into.stream) {
        error = "cannot open " + file;
        return false;
    }
    into.length = size;
    return true;
}

// An entry of a package, read in place: it must be stored uncompressed.
bool OpenInPackage(const std::string& address, OpenedFile& into, std::string& error) {
    const auto parts = Engine::ZipArchive::ParseAddress(address);
    if (!parts) {
        error = "not a package address: " + address;
        return false;
    }
    std::string why;
    auto archive = Engine::ZipArchive::Open(parts->archivePath, &why);
    if (!archive) {
        error = "cannot open the package " + parts->archivePath + ": " + why;
        return false;
    }
    const auto entry = archive->Find(parts->entry);
    if (!entry) {
        Engine::Log::Error("zEntry not found");
        error = "no entry " + parts->entry + " in " + parts->archivePath;
        return false;
    }
    if (!entry->stored) {
        error = "the entry " + parts->entry + " of " + parts->archivePath +
                " is compressed; texture files are read in place and must be stored";
        return false;
    }
    archive.reset();
    into.stream.open(parts->archivePath, std::ios::binary);
    if (!into.stream) {
        error = "cannot open " + parts->archivePath;
        return false;
    }
    // From here the entry reads like a file of its own: the reader gets its first byte and its
    // length, so a level that runs past the entry counts as a short file even though the archive
    // goes on.
    into.start = entry->dataOffset;
    into.length = entry->size;
    return true;
}

bool IsPackageAddress(const std::string& path) { return path.find('!') != std::string::npos; }

}  // namespace

RawLoaderImpl::RawLoaderImpl() { Engine::Log::Info("RawLoaderImpl.Native __createQLoader"); }

RawLoaderImpl::~RawLoaderImpl() {
    // A std::thread destroyed while joinable ends the program, and the running decode still uses
    // the members, so the wait comes before they are destroyed.
    if (_thread.joinable()) _thread.join();
}

bool RawLoaderImpl::FileExists(const std::string& textureName) { return Utils::IsFileExists(textureName); }

RawLoaderImpl::SOURCETYPE RawLoaderImpl::SourceOf(const std::string& path) {
    if (FileExists(path + ".dds")) return SOURCETYPE::DDS;
    if (FileExists(path + ".pvr")) return SOURCETYPE::PVR;
    return SOURCETYPE::UNKNOWN;
}

void RawLoaderImpl::LoadTextureData(const TextureLoadItem& item) {
    const SOURCETYPE source = SourceOf(item.filePath);
    if (source == SOURCETYPE::UNKNOWN) {
        Engine::Log::Error("File not found: " + item.filePath);
        // This report comes on the calling thread, before LoadTextureData returns. The callback
        // must therefore cope with being called from inside the request; the queue does so by
        // posting it.
        ReportData(false, 0, 0, 0);
        return;
    }
    // The previous decode has reported already: its thread is ending, if not ended.
    if (_thread.joinable()) _thread.join();
    // The path is copied into the thread, since the caller's item may be gone before the decode
    // ends. Assigning over a thread that is still joinable would end the program, hence the join
    // above.
    _thread = std::thread(&RawLoaderImpl::Decode, this, item.filePath, source, item.desiredSize);
}

void RawLoaderImpl::Decode(std::string path, SOURCETYPE source, int level) {
    const std::string file = path + (source == SOURCETYPE::DDS ? ".dds" : ".pvr");
    std::unique_ptr<RawReader> image;
    if (source == SOURCETYPE::DDS) image = std::make_unique<DDSImage>();
    else image = std::make_unique<PVRImage>();

    OpenedFile opened;
    std::string error;
    bool ok = IsPackageAddress(file) ? OpenInPackage(file, opened, error) : OpenPlain(file, opened, error);
    if (ok) {
        BinaryReader reader(opened.stream, opened.start, opened.length);
        ok = image->Parse(reader);
        // The report below carries one side for both width and height, so a file of 512 x 256
        // could not be described by it.
        if (ok && image->Width() != image->Height()) {
            error = "texture files must be square, this one is " + std::to_string(image->Width()) + " x " +
                    std::to_string(image->Height());
            ok = false;
        } else if (ok) {
            ok = image->ReadDataLevel(reader, level);
        }
        // The reader's reason is used only where none was set here, so the message about the
        // square size is kept.
        if (!ok && error.empty()) error = image->error();
    }
    opened.stream.close();
    if (!ok) {
        Engine::Log::Error("RawLoaderImpl: " + file + ": " + error);
        ReportData(false, 0, 0, 0);
        return;
    }
    const int size = image->LevelWidth();
    const int format = static_cast<int>(image->TexFormat());
    {
        // The image must be in place before the report goes out, because the report is what makes
        // the main thread come for it.
        std::lock_guard lock(_mutex);
        _image = std::move(image);
    }
    ReportData(false, size, size, format);
}

void RawLoaderImpl::ReportData(bool sync, int width, int height, int format) {
    OnRawDataLoadedCallback callback;
    {
        std::lock_guard lock(_mutex);
        // The callback is copied under the lock and called after it is released, so it may call
        // back into this object without a deadlock.
        callback = _dataLoadedCallback;
    }
    if (callback) callback(sync, width, height, format);
}

void RawLoaderImpl::LoadTextureDataSynch(const TextureLoadItem& item) {
    Engine::Log::Info("RawLoaderImpl.Native __loadDataSynch: " + item.filePath);
}

bool RawLoaderImpl::LoadTexture(Engine::Texture2D& texture, bool, bool sync) {
    std::unique_ptr<RawReader> image;
    OnRawTextureLoadedCallback callback;
    {
        std::lock_guard lock(_mutex);
        // Moving the image out empties the slot, so it fills one texture only; a second call finds
        // nothing and returns false.
        image = std::move(_image);
        callback = _textureLoadedCallback;
    }
    const bool filled = image && texture.LoadRawTextureData(image->ImageData());
    if (filled) texture.Apply(false);
    // Called after a failed fill too: the queue waits for this report to end its request and would
    // otherwise stand still.
    if (callback) callback(sync);
    return filled;
}

void RawLoaderImpl::Reset() {
    // Frees a decoded level that no request wants any more.
    std::lock_guard lock(_mutex);
    _image.reset();
}

void RawLoaderImpl::RegisterOnRawDataLoadedCallback(OnRawDataLoadedCallback callback) {
    std::lock_guard lock(_mutex);
    _dataLoadedCallback = std::move(callback);
}

void RawLoaderImpl::RegisterOnRawTextureLoadedCallback(OnRawTextureLoadedCallback callback) {
    std::lock_guard lock(_mutex);
    _textureLoadedCallback = std::move(callback);
}

}  // namespace Tarq::EngineRawLoader
