#pragma once
// Little-endian reads from a window of a stream: a whole file, or one entry stored in place
// inside an archive file. Every read and skip is checked against the window's end first, so a
// header that claims more than the window holds makes a read fail instead of running past it.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Tarq::EngineRawLoader {

class BinaryReader {
public:
    // The window [start, start + length) of `in`; the reader stands at its start.
    BinaryReader(std::istream& in, uint64_t start, uint64_t length);

    uint64_t Length() const { return _length; }
    // Bytes read or skipped so far.
    uint64_t Position() const { return _position; }
    uint64_t Remaining() const { return _length - _position; }

    // False, with nothing read, when the window ends first or the stream fails.
    bool ReadUInt32(uint32_t& value);
    bool ReadBytes(uint64_t count, std::vector<uint8_t>& bytes);
    bool Skip(uint64_t count);

private:
    std::istream& _in;
    uint64_t _start;
    uint64_t _length;
    uint64_t _position = 0;
};

}  // namespace Tarq::EngineRawLoader
