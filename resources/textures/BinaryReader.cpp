/*
 * Keeps a position relative to the window and moves the stream along with it, so reads follow one
 * another without seeking; the constructor and Skip alone seek.
 */
#include "resources/textures/BinaryReader.h"

namespace Tarq::EngineRawLoader {

BinaryReader::BinaryReader(std::istream& in, uint64_t start, uint64_t length) : _in(in), _start(start), _length(length) {
    _in.seekg(static_cast<std::streamoff>(_start));
}

bool BinaryReader::ReadUInt32(uint32_t& value) {
    if (Remaining() < 4) return false;
    unsigned char b[4];
    if (!_in.read(reinterpret_cast<char*>(b), 4)) return false;
    _position += 4;
    // The lowest byte comes first, whatever the machine's own order: 7C 00 00 00 gives 124.
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool BinaryReader::ReadBytes(uint64_t count, std::vector<uint8_t>& bytes) {
    // Checked before the resize, so an oversized count fails without allocating.
    if (Remaining() < count) return false;
    bytes.resize(static_cast<size_t>(count));
    if (count && !_in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count))) {
        bytes.clear();
        return false;
    }
    _position += count;
    return true;
}

bool BinaryReader::Skip(uint64_t count) {
    if (Remaining() < count) return false;
    _position += count;
    // Seeks from the stream's beginning: a window starting at 100 with position 128 goes to 228.
    _in.seekg(static_cast<std::streamoff>(_start + _position));
    return static_cast<bool>(_in);
}

}  // namespace Tarq::EngineRawLoader
