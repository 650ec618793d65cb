#include "engine/render/ImageConversion.h"

#include <png.h>
#include <setjmp.h>
#include <stdio.h>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cstring>

#include "engine/render/JpegLimits.h"

namespace Engine {

namespace {

void FlipRows(std::vector<uint8_t>& pixels, int height, size_t rowBytes) {
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

std::string Declared(int64_t w, int64_t h) {
    return "the image says it is " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

// The declared size against the limits: no side beyond MaxSide, no more than MaxPixels, and the
// decoded pixels (channels bytes each) within MaxDecodedBytes.
bool SizeAllowed(int64_t w, int64_t h, int channels, std::string* error) {
    if (w <= 0 || h <= 0 || w > ImageConversion::MaxSide || h > ImageConversion::MaxSide ||
        w * h > ImageConversion::MaxPixels) {
        if (error) *error = Declared(w, h) + ", which is refused";
        return false;
    }
    if (w * h * channels > ImageConversion::MaxDecodedBytes) {
        if (error)
            *error = Declared(w, h) + ", more than the " + std::to_string(ImageConversion::MaxDecodedBytes >> 20) +
                     " MB of pixels allowed";
        return false;
    }
    return true;
}

std::string MoreThanItsBytesHold(int64_t w, int64_t h, size_t bytes) {
    return Declared(w, h) + ", more than its " + std::to_string(bytes) + " bytes can hold";
}

// The least a PNG's rows inflate to: the pixels at the file's own bit depth and channels (IHDR,
// which libpng has checked once png_image_begin_read succeeded: bit depth at byte 24, colour
// type at 25), without the filter bytes.
uint64_t PngPixelBytes(const std::vector<uint8_t>& bytes, uint32_t w, uint32_t h) {
    static const uint64_t channels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type 0, 2, 3, 4 and 6
    const uint64_t bitDepth = bytes[24], colourType = bytes[25];
    const uint64_t bitsPerPixel = bitDepth * (colourType < 7 ? channels[colourType] : 1);
    return uint64_t(w) * h * std::max<uint64_t>(bitsPerPixel, 1) / 8;
}

// Deflate codes a match of at most 258 bytes in no fewer than 2 bits, so its output is at most
// 1032 times its input (zlib's technical details, "Maximum compression factor"); a PNG carries
// no preset dictionary.
constexpr uint64_t MaxDeflateRatio = 1032;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back here.
struct JpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool corrupt = false;
};

void JpegErrorExit(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    longjmp(e->jump, 1);
}

// A warning (level -1) means corrupt or cut data, which libjpeg would fill in with grey: the
// file is refused instead.
void JpegWarning(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* e = reinterpret_cast<JpegError*>(info->err);
    if (!e->corrupt) (*info->err->format_message)(info, e->message);
    e->corrupt = true;
}

// The whole libjpeg decode in a frame that holds no C++ object, so that the error jump skips no
// destructor. `out` is sized by the callback before the pixels are written.
struct JpegJob {
    const uint8_t* data;
    size_t length;
    int width = 0, height = 0, channels = 0;
    uint8_t* (*allocate)(void* owner, size_t bytes);
    void* owner;
    char message[JMSG_LENGTH_MAX] = {0};
    // Refused from its header alone: beyond the limits, or more than its bytes can hold.
    bool tooLarge = false, tooShort = false;
    // libjpeg's buffers would have passed JpegLimits::MaxWorkMemory.
    bool outOfMemory = false;
};

bool RunJpegDecode(JpegJob* job) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.emit_message = JpegWarning;
    if (setjmp(error.jump)) {
        std::memcpy(job->message, error.message, sizeof job->message);
        job->outOfMemory = error.base.msg_code == JERR_NO_BACKING_STORE;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    JpegLimits::LimitWorkMemory(info);
    jpeg_mem_src(&info, job->data, static_cast<unsigned long>(job->length));
    jpeg_read_header(&info, TRUE);
    if (info.num_components == 1) info.out_color_space = JCS_GRAYSCALE;
    else info.out_color_space = JCS_RGB;
    // Checked before libjpeg sets up its buffers or a row is allocated.
    job->width = static_cast<int>(info.image_width);
    job->height = static_cast<int>(info.image_height);
    job->channels = info.num_components == 1 ? 1 : 3;
    const int64_t w = info.image_width, h = info.image_height;
    if (w <= 0 || h <= 0 || w > ImageConversion::MaxSide || h > ImageConversion::MaxSide ||
        w * h > ImageConversion::MaxPixels || w * h * job->channels > ImageConversion::MaxDecodedBytes) {
        job->tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!JpegLimits::HoldsItsBlocks(info, job->length)) {
        job->tooShort = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    if (error.corrupt) {  // a multi-scan file is read whole by jpeg_start_decompress
        std::memcpy(job->message, error.message, sizeof job->message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.output_width != info.image_width || info.output_height != info.image_height ||
        info.output_components != job->channels) {
        std::strcpy(job->message, "an unexpected decoded layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(job->channels);
    uint8_t* out = job->allocate(job->owner, rowBytes * static_cast<size_t>(h));
    // Cut or corrupt data is refused at its first row: libjpeg would fill the rest with grey.
    while (info.output_scanline < info.output_height && !error.corrupt) {
        JSAMPROW row = out + static_cast<size_t>(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (!error.corrupt) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (error.corrupt) std::memcpy(job->message, error.message, sizeof job->message);
    return !error.corrupt;
}

struct JpegEncodeJob {
    const uint8_t* pixels;  // rows top down
    int width, height, channels, quality;
    unsigned char* out = nullptr;
    unsigned long outLength = 0;
};

bool RunJpegEncode(JpegEncodeJob* job) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job->out, &job->outLength);
    info.image_width = static_cast<JDIMENSION>(job->width);
    info.image_height = static_cast<JDIMENSION>(job->height);
    info.input_components = job->channels;
    info.in_color_space = job->channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job->quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    size_t rowBytes = static_cast<size_t>(job->width) * static_cast<size_t>(job->channels);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(job->pixels) + static_cast<size_t>(info.next_scanline) * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<DecodedImage> ImageConversion::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return DecodePng(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes, error);
    if (error) *error = "neither a PNG nor a JPEG file (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
}

std::optional<DecodedImage> ImageConversion::DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        if (error) *error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    const bool grey = (image.format & PNG_FORMAT_FLAG_COLOR) == 0 && (image.format & PNG_FORMAT_FLAG_ALPHA) == 0 &&
                      (image.format & PNG_FORMAT_FLAG_COLORMAP) == 0;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Before the pixels are allocated (and libpng inflates a row): the declared size against the
    // limits and against what the file's bytes can inflate to.
    if (!SizeAllowed(image.width, image.height, grey ? 1 : alpha ? 4 : 3, error)) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (PngPixelBytes(bytes, image.width, image.height) > MaxDeflateRatio * bytes.size()) {
        if (error) *error = "PNG: " + MoreThanItsBytesHold(image.width, image.height, bytes.size());
        png_image_free(&image);
        return std::nullopt;
    }
    DecodedImage out;
    image.format = grey ? PNG_FORMAT_GRAY : alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    out.channels = grey ? 1 : alpha ? 4 : 3;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    FlipRows(out.pixels, out.height, static_cast<size_t>(out.width) * static_cast<size_t>(out.channels));
    return out;
}

std::optional<DecodedImage> ImageConversion::DecodeJpeg(const std::vector<uint8_t>& bytes, std::string* error) {
    DecodedImage out;
    JpegJob job;
    job.data = bytes.data();
    job.length = bytes.size();
    job.owner = &out.pixels;
    job.allocate = [](void* owner, size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(owner);
        v->assign(n, 0);
        return v->data();
    };
    if (!RunJpegDecode(&job)) {
        if (!error) return std::nullopt;
        if (job.tooLarge)
            SizeAllowed(job.width, job.height, job.channels, error);
        else if (job.tooShort)
            *error = "JPEG: " + MoreThanItsBytesHold(job.width, job.height, bytes.size());
        else if (job.outOfMemory)
            *error = "JPEG: decoding it would take more than " + std::to_string(JpegLimits::MaxWorkMemory >> 20) + " MB";
        else
            *error = std::string("JPEG: ") + job.message;
        return std::nullopt;
    }
    out.width = job.width;
    out.height = job.height;
    out.channels = job.channels;
    FlipRows(out.pixels, out.height, static_cast<size_t>(out.width) * static_cast<size_t>(out.channels));
    return out;
}

std::vector<uint8_t> ImageConversion::EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // A negative stride writes the rows from the last (the top) to the first.
    png_int_32 stride = -static_cast<png_int_32>(width * channels);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> ImageConversion::EncodeJpeg(int width, int height, int channels, const std::vector<uint8_t>& pixels,
                                                 int quality) {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return {};
    std::vector<uint8_t> topDown = pixels;
    FlipRows(topDown, height, static_cast<size_t>(width) * static_cast<size_t>(channels));
    JpegEncodeJob job{topDown.data(), width, height, channels, quality};
    bool ok = RunJpegEncode(&job);
    std::vector<uint8_t> out;
    if (ok && job.out != nullptr) out.assign(job.out, job.out + job.outLength);
    free(job.out);
    return out;
}

}  // namespace Engine
