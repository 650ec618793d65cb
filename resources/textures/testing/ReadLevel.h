#pragma once
// Tests only: a texture file's bytes through one reader, as the worker reads them (Parse, then
// ReadDataLevel for a desired size).
#include <sstream>
#include <string>

#include "resources/textures/BinaryReader.h"

namespace Tarq::EngineRawLoader::Testing {

template <typename Reader>
struct ReadResult {
    bool parsed = false, read = false;
    Reader image;
    uint64_t position = 0;  // where the reader stood afterwards
};

template <typename Reader>
ReadResult<Reader> ReadLevel(const std::string& file, int texSize) {
    std::istringstream in(file);
    BinaryReader reader(in, 0, file.size());
    ReadResult<Reader> r;
    r.parsed = r.image.Parse(reader);
    if (r.parsed) r.read = r.image.ReadDataLevel(reader, texSize);
    r.position = reader.Position();
    return r;
}

}  // namespace Tarq::EngineRawLoader::Testing
