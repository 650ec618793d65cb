#pragma once
// Shaders by name. A shader declares its properties (name, type, default), its render queue, the
// keywords that select its variants and its passes; each pass carries its GLSL ES 3.00 source
// and its render state (blending, depth and stencil test, culling, colour mask), each state value
// either fixed or read from a material float ("[_StencilComp]"). Shaders are written in files of
// this form (the engine's own are in engine/render/shaders/, embedded at build time):
//
//   Shader "Unlit/Texture"
//   Property Texture _MainTex white        // white, black, gray or bump
//   Property Color _Color 1 1 1 1
//   Queue 2000                             // or Background, Geometry, AlphaTest, Transparent, Overlay
//   Keywords FAKE_DISTANCE                 // each on or off by the material or the globals
//   Pass
//   Blend SrcAlpha OneMinusSrcAlpha        // or Off, or [_SrcBlend] [_DstBlend]
//   ZTest LEqual   ZWrite On   Cull Back   ColorMask RGBA
//   Stencil Ref 1 Comp [_StencilComp] Pass Replace Fail Keep ZFail Keep ReadMask 255 WriteMask 255
//   GLSLPROGRAM
//   ... one source, compiled with VERTEX and then with FRAGMENT defined ...
//   ENDGLSL
//
// Before the source the renderer puts "#version 300 es", the variant's keywords as defines, the
// vertex inputs (z_Vertex, z_Normal, z_Tangent, z_Color, z_TexCoord0, z_TexCoord1), the output
// z_FragColor, the macro Z_TRANSFORM_TEX(uv, name_ST) and the built-in uniforms (z_ObjectToWorld, z_WorldToObject, z_MatrixV, z_MatrixP,
// z_MatrixVP, z_MatrixMVP, z_WorldSpaceCameraPos, z_Time, z_ScreenParams, z_LightCount,
// z_LightPosition[8], z_LightColor[8], z_LightAttenuation[8], z_AmbientColor). A sampler
// uniform named like a texture property also gets "<name>_ST" (scale xy, offset zw) and
// "<name>_TexelSize". A uniform is filled from the material, else from the global values, else
// from the property's default.
//
// Passes may instead carry a CPU fragment function (how a source texture becomes a target
// pixel); Graphics uses it where a pass has no GLSL source.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;
struct CompiledPass;

// Blending of the CPU passes.
enum class BlendMode { Opaque, Alpha };

// The render-state values, numbered as materials set them in floats.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};
enum class CompareFunction { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp { Keep = 0, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, IncrementWrap, DecrementWrap };
enum class CullMode { Off = 0, Front = 1, Back = 2 };

// The standard places in the drawing order.
namespace RenderQueues {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
// "Transparent", "Geometry+1", "Overlay-10" or a number such as "2450"; none for anything else.
std::optional<int> Parse(std::string_view text);
}  // namespace RenderQueues

// A render-state value fixed by the shader, or read from a material float when `property` is
// set (a property id).
template <typename T>
struct StateValue {
    T value;
    int property = -1;
};

struct RenderState {
    StateValue<BlendFactor> srcBlend{BlendFactor::One};
    StateValue<BlendFactor> dstBlend{BlendFactor::Zero};
    StateValue<CompareFunction> zTest{CompareFunction::LessEqual};
    StateValue<int> zWrite{1};
    StateValue<CullMode> cull{CullMode::Back};
    StateValue<int> colorMask{15};  // bits: 1 red, 2 green, 4 blue, 8 alpha
    bool stencil = false;
    StateValue<int> stencilRef{0};
    StateValue<int> stencilReadMask{255};
    StateValue<int> stencilWriteMask{255};
    StateValue<CompareFunction> stencilComp{CompareFunction::Always};
    StateValue<StencilOp> stencilPass{StencilOp::Keep};
    StateValue<StencilOp> stencilFail{StencilOp::Keep};
    StateValue<StencilOp> stencilZFail{StencilOp::Keep};
};

struct ShaderPass {
    // CPU pass: the colour at texture coordinates (u, v) of the source, for this material.
    std::function<Color(const RenderTexture& source, float u, float v, const Material& material)> fragment;
    BlendMode blend = BlendMode::Opaque;
    // GPU pass: the GLSL source (VERTEX and FRAGMENT parts) and its state.
    std::string glsl;
    RenderState state;
    // The renderer's compiled variants of this pass (made at first draw).
    mutable std::shared_ptr<CompiledPass> compiled;
};

enum class ShaderPropertyType { Float, Int, Color, Vector, Matrix, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;            // floats and ints in x
    std::string defaultTexture = "white";
    int id = -1;
};

struct Shader {
    std::string name;
    std::vector<ShaderPass> passes;
    std::vector<ShaderProperty> properties;
    int renderQueue = RenderQueues::Geometry;
    std::vector<std::string> keywords;  // at most 32
    // Parsed from a source: materials may set only the declared properties.
    bool declaresProperties = false;

    const ShaderProperty* FindProperty(int id) const;
    const ShaderProperty* FindProperty(std::string_view name) const;
    // The variant bit of a keyword, -1 when the shader does not know it.
    int KeywordIndex(std::string_view keyword) const;

    // Registered shaders by name; Find gives null for an unknown one. The engine's own shaders
    // are registered on the first Find. Registering a name again replaces the shader in place
    // (materials keep their pointer).
    static void Register(Shader shader);
    static const Shader* Find(const std::string& name);
    // Parses a shader file's text; an empty result and the reason in `error` when it is malformed.
    static std::optional<Shader> Parse(std::string_view source, std::string* error = nullptr);
    // Parses and registers; false (and the error logged with `origin`) when malformed.
    static bool RegisterSource(std::string_view source, std::string_view origin);
    // Registers the shader files a library embedded with zandrel_shaders (cmake/Zandrel.cmake):
    // pairs of file name and text, two nulls last.
    static void RegisterEmbedded(const char* const* files);

    // A property name's number, the same for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    // Values every material sees unless it sets its own.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    // Every global texture that is `texture` becomes none (for a texture about to be destroyed).
    static void ForgetGlobalTexture(const Texture* texture);
    // Keywords on for every material (a shader uses those it declares).
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Tests: forget the global values and keywords.
    static void ResetGlobals();
};

}  // namespace Engine
