/*
 * Turns WAVE bytes into mono float samples and back. Reading walks the chunks once, remembers the
 * format fields and the data, and checks and decodes them only after the walk, so the two chunks
 * may come in either order. The little-endian helpers build and split numbers by shifts, whatever
 * the machine's own byte order. Refused input yields null with the cause in the caller's string.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

// The caller keeps at + bytes within the view. The cast to uint8_t stops a char of 0x80 or more
// from spreading its sign into the higher bits. The bytes 0x34 0x12 give 0x1234.
uint32_t LE(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

void PutLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// One sample of the given encoding at `at`, in [-1, 1].
float Sample(std::string_view b, size_t at, int format, int bits) {
    if (format == 3) {
        const uint32_t raw = LE(b, at, 4);
        float f;
        std::memcpy(&f, &raw, 4);
        // NaN and infinities become silence, because a single NaN would spoil the sum over the
        // channels.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        // Eight-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives
        // 127/128.
        case 8: return (static_cast<float>(static_cast<uint8_t>(b[at])) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(LE(b, at, 2))) / 32768.0f;
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(LE(b, at, 4))) / 2147483648.0);
    }
}

}  // namespace

AudioClip::AudioClip(int frequency, std::vector<float> samples) : _frequency(frequency), _samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view b, std::string& reason) {
    // RIFF WAVE: "RIFF" size "WAVE", then chunks (id, 32-bit length, body padded to even length);
    // "fmt " holds format, channels, rate, byte rate, block align and bits, "data" the frames.
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        reason = "not a RIFF WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t length = LE(b, at + 4, 4);
        // The loop condition ensures at + 8 <= size, so this subtraction cannot wrap around.
        if (length > b.size() - at - 8) {
            reason = "the chunk \"" + std::string(id) + "\" runs past the end";
            return nullptr;
        }
        const std::string_view body = b.substr(at + 8, length);
        if (id == "fmt ") {
            if (length < 16) {
                reason = "the format chunk is cut short";
                return nullptr;
            }
            format = static_cast<int>(LE(body, 0, 2));
            channels = static_cast<int>(LE(body, 2, 2));
            rate = LE(body, 4, 4);
            bits = static_cast<int>(LE(body, 14, 2));
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
        // An odd body is followed by one pad byte: a length of 3 moves on by 8 + 3 + 1 = 12.
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
    const bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 32);
    const bool floating = format == 3 && bits == 32;
    // Passing this check also means that the frame size below is not zero, so the division by it
    // is defined.
    if (!haveData || channels < 1 || rate < 1 || rate > 384000 || !(integer || floating)) {
        reason = haveData ? "not PCM of 8, 16 or 32 bits at a sample rate up to 384 kHz" : "no data chunk";
        return nullptr;
    }
    const size_t bytesPerSample = static_cast<size_t>(bits / 8), frame = bytesPerSample * static_cast<size_t>(channels);
    // Bytes after the last whole frame are dropped: 7 bytes of 16-bit mono give 3 frames.
    const size_t frames = data.size() / frame;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += Sample(data, i * frame + static_cast<size_t>(c) * bytesPerSample, format, bits);
        samples[i] = sum / static_cast<float>(channels);
    }
    return std::make_shared<AudioClip>(static_cast<int>(rate), std::move(samples));
}

std::string AudioClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // integer PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, static_cast<uint32_t>(_frequency), 4);
    PutLE(out, static_cast<uint32_t>(_frequency) * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (float s : _samples) {
        // Scaling by 32767 keeps +1 within int16_t. Reading divides by 32768, so 1.0 comes back as
        // 32767/32768.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLE(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
    }
    return out;
}

}  // namespace Engine
