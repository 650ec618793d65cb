#include "engine/render/ImageConversion.h"

#include <gtest/gtest.h>
#include <zlib.h>

// jpeglib.h needs size_t and FILE first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

void PutBE(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
}

// The PNG with its IHDR saying width x height, its CRC made right again, so that only the size lies.
std::vector<uint8_t> PngClaiming(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    PutBE(png, 16, width, 4);
    PutBE(png, 20, height, 4);
    PutBE(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);  // over "IHDR" and its 13 bytes
    return png;
}

// The JPEG with its frame header (SOF0 or SOF2) saying width x height.
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> jpeg, uint32_t width, uint32_t height) {
    for (size_t i = 2; i + 9 < jpeg.size(); i += 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3])) {
        EXPECT_EQ(jpeg[i], 0xFF);
        if (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2) {
            PutBE(jpeg, i + 5, height, 2);
            PutBE(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// A progressive JPEG of flat grey, three components at full resolution.
std::vector<uint8_t> ProgressiveJpeg(int side) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &out, &length);
    info.image_width = info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(side) * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + length);
    free(out);
    return bytes;
}

TEST(ImageConversionTest, AHeaderThatClaimsMoreThanTheLimitsOrTheBytesIsRefusedBeforeDecoding) {
    const std::vector<uint8_t> png = ImageConversion::EncodePng(1, 1, 4, {10, 20, 30, 255});
    const std::vector<uint8_t> grey = ImageConversion::EncodeJpeg(16, 16, 1, std::vector<uint8_t>(256, 90));
    const std::vector<uint8_t> colour = ImageConversion::EncodeJpeg(16, 16, 3, std::vector<uint8_t>(768, 90));
    // Padded after its end: enough bytes for the blocks its header claims, but the coefficients
    // of a progressive 8192 x 8192 picture would take 400 MB of libjpeg's buffers.
    std::vector<uint8_t> padded = JpegClaiming(ProgressiveJpeg(16), 8192, 8192);
    padded.resize(400000, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    } cases[] = {
        {"a PNG claiming 16384 x 16384 RGBA (1 GB)", PngClaiming(png, 16384, 16384),
         "the image says it is 16384 x 16384 pixels, more than the 256 MB of pixels allowed"},
        {"a PNG claiming 4096 x 4096 RGBA (64 MB) in a few bytes", PngClaiming(png, 4096, 4096),
         "PNG: the image says it is 4096 x 4096 pixels, more than its " + std::to_string(png.size()) +
             " bytes can hold"},
        {"a PNG claiming more than a side may have", PngClaiming(png, 40000, 1),
         "the image says it is 40000 x 1 pixels, which is refused"},
        {"a colour JPEG claiming 16088 x 16088 (776 MB)", JpegClaiming(colour, 16088, 16088),
         "the image says it is 16088 x 16088 pixels, more than the 256 MB of pixels allowed"},
        {"a grey JPEG claiming 16000 x 16000 (256 MB) in a few bytes", JpegClaiming(grey, 16000, 16000),
         "JPEG: the image says it is 16000 x 16000 pixels, more than its " + std::to_string(grey.size()) +
             " bytes can hold"},
        {"a padded progressive JPEG", padded, "JPEG: decoding it would take more than 256 MB"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ImageConversion::Decode(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// The bounds hold for the most compressible pictures there are: flat ones.
TEST(ImageConversionTest, FlatPicturesCompressedAsFarAsTheyGoStillDecode) {
    const std::vector<uint8_t> png = ImageConversion::EncodePng(2048, 2048, 1, std::vector<uint8_t>(2048 * 2048, 0));
    const std::vector<uint8_t> jpeg = ImageConversion::EncodeJpeg(1024, 1024, 1, std::vector<uint8_t>(1024 * 1024, 0));
    const std::vector<uint8_t> progressive = ProgressiveJpeg(512);
    for (const auto* bytes : {&png, &jpeg, &progressive}) {
        std::string error;
        auto image = ImageConversion::Decode(*bytes, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_GE(image->width, 512);
        EXPECT_EQ(image->pixels.size(), size_t(image->width) * size_t(image->height) * size_t(image->channels));
        EXPECT_NEAR(image->pixels[image->pixels.size() / 2], bytes == &progressive ? 128 : 0, 2);
    }
    // Cut short past its header: the first corrupt row ends the decode with libjpeg's reason.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 3 / 4));
    std::string error;
    EXPECT_FALSE(ImageConversion::Decode(cut, &error));
    EXPECT_EQ(error.rfind("JPEG: ", 0), 0u) << error;
    EXPECT_NE(error.find("Premature end"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine
