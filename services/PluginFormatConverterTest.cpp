#include "services/PluginFormatConverter.h"

#include <gtest/gtest.h>

namespace Tarq {
namespace {

using F = Engine::TextureFormat;

TEST(PluginFormatConverterTest, Codes) {
    struct Case {
        int code;
        F format;
    } cases[] = {
        {0, F::RGBA32},      {-3, F::RGBA32},     {45, F::RGBA32},      {4, F::RGBA32},     {1, F::Alpha8},
        {2, F::ARGB4444},    {3, F::RGB24},       {5, F::ARGB32},       {6, F::RGB565},     {7, F::R16},
        {8, F::DXT1},        {9, F::DXT5},        {10, F::RGBA4444},    {11, F::BGRA32},    {12, F::RHalf},
        {13, F::RGHalf},     {14, F::RGBAHalf},   {15, F::RFloat},      {16, F::RGFloat},   {17, F::RGBAFloat},
        {18, F::YUY2},       {19, F::PVRTC_RGB2}, {20, F::PVRTC_RGBA2}, {21, F::PVRTC_RGB4}, {22, F::PVRTC_RGBA4},
        {23, F::ETC_RGB4},   {24, F::ETC_RGB4},   {25, F::ETC2_RGBA8},  {26, F::EAC_R},     {27, F::Alpha8},
        {28, F::Alpha8},     {29, F::EAC_RG_SIGNED}, {30, F::ETC2_RGB}, {31, F::ETC2_RGBA1}, {32, F::ETC2_RGBA8},
        {33, F::ASTC_4x4},   {34, F::ASTC_5x5},   {35, F::ASTC_6x6},    {36, F::ASTC_8x8},  {37, F::ASTC_10x10},
        {38, F::ASTC_12x12}, {39, F::ASTC_4x4},   {40, F::ASTC_5x5},    {41, F::ASTC_6x6},  {42, F::ASTC_8x8},
        {43, F::ASTC_10x10}, {44, F::ASTC_12x12},
    };
    for (const auto& c : cases) EXPECT_EQ(PluginFormatConverter::engineFormat(c.code), c.format) << c.code;
}

}  // namespace
}  // namespace Tarq
