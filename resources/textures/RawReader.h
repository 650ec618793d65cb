#pragma once
// What the texture-file worker asks of a file reader: parse the header, read the one mip level
// that fits a desired texture size, and name the texture format of its bytes.
//
// The level chosen is the largest whose width is not above the desired size (a desired size above
// the file's width gives the full-size level); the larger levels are skipped by seeking, never
// read, and only the chosen level's bytes are allocated. Every size the header gives is checked
// against the file's length (64-bit) before anything is skipped or allocated; a file too short,
// a header that is not the format's, or a format the reader does not know is refused with the
// reason in error(). Used on the worker thread; touches nothing but its reader.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureFormat.h"
#include "resources/textures/BinaryReader.h"

namespace Tarq::EngineRawLoader {

class RawReader {
public:
    virtual ~RawReader() = default;

    // Reads and checks the header; the reader then stands just after it.
    virtual bool Parse(BinaryReader& reader) = 0;
    // Reads the level for texSize (the reader standing just after the header) into ImageData.
    virtual bool ReadDataLevel(BinaryReader& reader, int texSize) = 0;
    virtual Engine::TextureFormat TexFormat() const = 0;
    const std::vector<uint8_t>& ImageData() const { return _imageData; }
    // The file's full width and height in pixels (0 before a successful Parse).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The width of the level ReadDataLevel read (0 before).
    int LevelWidth() const { return _levelWidth; }
    // Why the last call failed.
    const std::string& error() const { return _error; }
    void Clear() { _imageData.clear(); }

protected:
    bool Fail(std::string reason) {
        _error = std::move(reason);
        return false;
    }
    // Checks the header's size against the engine's limits.
    bool CheckSize(const char* who, uint32_t width, uint32_t height);
    // The level walk both formats share: skips the levels wider than min(texSize, width) and
    // reads the next one, level bytes by the format's block layout.
    bool ReadLevel(BinaryReader& reader, const char* who, int texSize, uint32_t width, uint32_t height);

    std::vector<uint8_t> _imageData;
    int _levelWidth = 0;
    std::string _error;
};

}  // namespace Tarq::EngineRawLoader
