/*
 * Draws meshes, immediate primitives and textured quads with OpenGL ES 3, in a context that Get
 * sets up once through EGL. A draw resolves its material to a compiled program variant, applies
 * the render state, binds uniforms and textures and issues the call; a material that cannot be
 * used is replaced by an error material. Render targets carry a mark of which side, CPU or GPU,
 * holds the newer pixels, and Prepare, BindTarget and ReadFrom move data accordingly. Several GL
 * bindings are shadowed in members to skip repeated calls, so code that binds directly has to put
 * the shadow right.
 */
#include "engine/render/GLBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderInternals.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextureCompression.h"

namespace Engine {

// ---- The context ------------------------------------------------------------------------------

namespace {

// tried lets the set-up run once at most: after a failure Get answers null instead of trying, and
// logging, again. terminated is set at exit and makes both Get and Existing answer null, although
// backend keeps its pointer.
struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    bool tried = false;
    bool terminated = false;
    GLBackend* backend = nullptr;
};

Context& context() {
    static Context c;
    return c;
}

// At exit the backend is closed before the static objects that may still hold GPU names; their
// frees then find no backend and do nothing. The GPU finishes what it was given first (the
// rasterizer's threads are then idle, not holding memory in flight); the context itself goes
// with the process, its driver left loaded so that what it keeps stays reachable.
void TerminateContext() {
    auto& c = context();
    // glFinish is called only with a backend, since without one there may be no current context to
    // finish.
    if (c.backend != nullptr && !c.terminated) glFinish();
    c.terminated = true;
}

// Compares whole words, because one extension name can be the beginning of another: a substring
// search for EGL_KHR_image would also match EGL_KHR_image_base. A null list, which eglQueryString
// returns on failure, counts as having no words.
bool HasWord(const char* list, const char* word) {
    if (list == nullptr) return false;
    std::istringstream in(list);
    std::string w;
    while (in >> w)
        if (w == word) return true;
    return false;
}

// An EGL display with an OpenGL ES 3 context current on this thread, or false.
bool MakeContext(Context& c, std::string& error) {
    // The same pictures on every machine, with no display and no GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Client extensions are asked of EGL_NO_DISPLAY because no display exists yet. An EGL without
    // client extensions returns null here, and HasWord turns that into the default-display path.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasWord(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that was found but cannot be initialised is reset to EGL_NO_DISPLAY, so
            // the test of surfaceless below moves on to the default display rather than failing.
            if (c.display != EGL_NO_DISPLAY && !eglInitialize(c.display, nullptr, nullptr)) c.display = EGL_NO_DISPLAY;
        }
    }
    bool surfaceless = c.display != EGL_NO_DISPLAY;
    if (!surfaceless) {
        c.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, nullptr, nullptr)) {
            error = "no EGL display";
            c.display = EGL_NO_DISPLAY;
            return false;
        }
    }
    // eglCreateContext makes a context for the API bound at that moment, so the binding has to
    // come before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL cannot bind OpenGL ES";
        return false;
    }
    // Pbuffer support is requested although a surface may not be needed: the same configuration
    // serves the 16 by 16 pbuffer below when the display cannot make a context current without a
    // surface.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(c.display, configAttributes, &config, 1, &count) || count == 0) {
        error = "no EGL configuration for OpenGL ES 3";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (c.context == EGL_NO_CONTEXT) {
        error = "no OpenGL ES 3 context";
        return false;
    }
    const char* displayExtensions = eglQueryString(c.display, EGL_EXTENSIONS);
    // The pbuffer exists to satisfy eglMakeCurrent. With the extension c.surface stays
    // EGL_NO_SURFACE, which eglMakeCurrent then accepts for both drawing and reading.
    if (!HasWord(displayExtensions, "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        c.surface = eglCreatePbufferSurface(c.display, config, pbufferAttributes);
        if (c.surface == EGL_NO_SURFACE) {
            error = "no pbuffer surface";
            return false;
        }
    }
    if (!eglMakeCurrent(c.display, c.surface, c.surface, c.context)) {
        error = "the context cannot be made current";
        return false;
    }
    return true;
}

// ---- Formats -----------------------------------------------------------------------------------

struct GLTexFormat {
    // The three values that glTexImage2D takes, plus the swizzle, which tells the sampler which
    // stored channel to return as red, green, blue and alpha. An internal of 0 marks a format that
    // has no plain upload.
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    GLenum swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    GLenum compressed = 0;  // the compressed internal format, when the data is uploaded as it is
    bool floatTexels = false;
};

// Describes uncompressed texels without reordering them on the CPU: the bytes go up as they lie in
// memory and the swizzle puts the channels right. For ARGB32 the first byte is alpha and lands in
// the red channel, so alpha is read from GL_RED, red from GL_GREEN, green from GL_BLUE and blue
// from GL_ALPHA. Formats not listed keep internal at 0, which UploadTexture2D refuses.
GLTexFormat PlainFormat(TextureFormat f) {
    GLTexFormat g;
    auto sw = [&g](GLenum r, GLenum gg, GLenum b, GLenum a) {
        g.swizzle[0] = r;
        g.swizzle[1] = gg;
        g.swizzle[2] = b;
        g.swizzle[3] = a;
    };
    switch (f) {
        case TextureFormat::Alpha8:
            // Assigning the braces rebuilds the whole struct, swizzle included, so sw has to be
            // called after the assignment.
            g = {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
            sw(GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
            break;
        case TextureFormat::R8: g = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; break;
        case TextureFormat::Luminance8:
            g = {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
            sw(GL_RED, GL_RED, GL_RED, GL_ONE);
            break;
        case TextureFormat::RGB24: g = {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE}; break;
        case TextureFormat::RGBA32: g = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; break;
        case TextureFormat::ARGB32:
            g = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
            sw(GL_GREEN, GL_BLUE, GL_ALPHA, GL_RED);
            break;
        case TextureFormat::BGRA32:
            g = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
            sw(GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA);
            break;
        case TextureFormat::RGB565: g = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; break;
        case TextureFormat::RGBA4444: g = {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; break;
        case TextureFormat::ARGB4444:
            g = {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
            sw(GL_GREEN, GL_BLUE, GL_ALPHA, GL_RED);
            break;
        case TextureFormat::RHalf: g = {GL_R16F, GL_RED, GL_HALF_FLOAT}; break;
        case TextureFormat::RGHalf: g = {GL_RG16F, GL_RG, GL_HALF_FLOAT}; break;
        case TextureFormat::RGBAHalf: g = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}; break;
        // 16-bit unsigned normalised is no core format: it goes up as 32-bit floats.
        case TextureFormat::R16:
        case TextureFormat::RFloat: g = {GL_R32F, GL_RED, GL_FLOAT}; break;
        case TextureFormat::RGFloat: g = {GL_RG32F, GL_RG, GL_FLOAT}; break;
        case TextureFormat::RGBAFloat: g = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; break;
        default: break;
    }
    // Half floats do not count: OpenGL ES 3 filters them without an extension, whereas 32-bit
    // floats need one, and ApplySampler uses this flag to choose.
    g.floatTexels = g.type == GL_FLOAT;
    return g;
}

// A zero result means the format has no direct upload; UploadTexture2D then decodes on the CPU
// where the format allows it.
GLenum CompressedFormat(TextureFormat f) {
    switch (f) {
        case TextureFormat::DXT1: return GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        case TextureFormat::DXT3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        case TextureFormat::DXT5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        case TextureFormat::ETC_RGB4: return GL_COMPRESSED_RGB8_ETC2;  // ETC1 is a subset of ETC2
        case TextureFormat::ETC2_RGB: return GL_COMPRESSED_RGB8_ETC2;
        case TextureFormat::ETC2_RGBA1: return GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2;
        case TextureFormat::ETC2_RGBA8: return GL_COMPRESSED_RGBA8_ETC2_EAC;
        case TextureFormat::EAC_R: return GL_COMPRESSED_R11_EAC;
        case TextureFormat::EAC_RG_SIGNED: return GL_COMPRESSED_SIGNED_RG11_EAC;
        case TextureFormat::PVRTC_RGB4: return GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
        case TextureFormat::PVRTC_RGB2: return GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
        case TextureFormat::PVRTC_RGBA4: return GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
        case TextureFormat::PVRTC_RGBA2: return GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
        case TextureFormat::ASTC_4x4: return GL_COMPRESSED_RGBA_ASTC_4x4_KHR;
        case TextureFormat::ASTC_5x5: return GL_COMPRESSED_RGBA_ASTC_5x5_KHR;
        case TextureFormat::ASTC_6x6: return GL_COMPRESSED_RGBA_ASTC_6x6_KHR;
        case TextureFormat::ASTC_8x8: return GL_COMPRESSED_RGBA_ASTC_8x8_KHR;
        case TextureFormat::ASTC_10x10: return GL_COMPRESSED_RGBA_ASTC_10x10_KHR;
        case TextureFormat::ASTC_12x12: return GL_COMPRESSED_RGBA_ASTC_12x12_KHR;
        default: return 0;
    }
}

// internal is how a render target is stored, and type picks the conversion when pixels cross
// between CPU and GPU. Reading back is done as RGBA throughout, with GL filling in channels the
// target lacks, while Prepare works out narrower layouts for uploads.
struct GLTargetFormat {
    GLenum internal;
    GLenum format;
    GLenum type;
};

GLTargetFormat TargetFormat(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR: return {GL_RGBA16F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::ARGBFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::RGB565: return {GL_RGB565, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::ARGB4444: return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::ARGB1555: return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::ARGB2101010: return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
        case RenderTextureFormat::RGFloat: return {GL_RG32F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::RGHalf: return {GL_RG16F, GL_RGBA, GL_FLOAT};
        // Depth shares the storage of RFloat, a single 32-bit float colour channel.
        case RenderTextureFormat::Depth:
        case RenderTextureFormat::RFloat: return {GL_R32F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::RHalf: return {GL_R16F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::R8: return {GL_R8, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::RG16: return {GL_RG8, GL_RGBA, GL_UNSIGNED_BYTE};
        default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

// Half-float targets count too, since their pixels also cross as GL_FLOAT; ApplySampler sorts out
// the 16-bit ones afterwards.
bool IsFloatTarget(RenderTextureFormat f) { return TargetFormat(f).type == GL_FLOAT; }

GLenum Blend(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached by numbers without an enumerator. Resolve casts a rounded property value to the
    // enum, so a material can hold such a number, and it then blends as One.
    return GL_ONE;
}

GLenum Compare(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never: return GL_NEVER;
        case CompareFunction::Less: return GL_LESS;
        case CompareFunction::Equal: return GL_EQUAL;
        case CompareFunction::LessEqual: return GL_LEQUAL;
        case CompareFunction::Greater: return GL_GREATER;
        case CompareFunction::NotEqual: return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual: return GL_GEQUAL;
        // Disabled lands here as well, but ApplyState switches the whole test off for it, so the
        // value goes unused in that case.
        default: return GL_ALWAYS;
    }
}

GLenum Op(StencilOp op) {
    switch (op) {
        case StencilOp::Zero: return GL_ZERO;
        case StencilOp::Replace: return GL_REPLACE;
        case StencilOp::IncrementSaturate: return GL_INCR;
        case StencilOp::DecrementSaturate: return GL_DECR;
        case StencilOp::Invert: return GL_INVERT;
        case StencilOp::IncrementWrap: return GL_INCR_WRAP;
        case StencilOp::DecrementWrap: return GL_DECR_WRAP;
        // Keep, like a number without an enumerator, leaves the stored stencil value unchanged.
        default: return GL_KEEP;
    }
}

// ---- Programs ----------------------------------------------------------------------------------

enum class Builtin {
    // Uniforms that the backend fills itself, whatever the material holds. None marks a name that
    // BuiltinOf does not know, which sends the uniform on to the material, the globals and the
    // shader's defaults.
    None,
    ObjectToWorld,
    WorldToObject,
    MatrixV,
    MatrixP,
    MatrixVP,
    MatrixMVP,
    CameraPos,
    Time,
    ScreenParams,
    LightCount,
    LightPosition,
    LightColor,
    LightAttenuation,
    Ambient,
    TapOffsets,
    TapCount,
};

// Goes in front of each pass's source in both stages; the VERTEX or FRAGMENT define added by
// Compile picks the declarations. Attribute locations 0 to 5 are a contract with Init and
// UploadMesh, so a number changed here has to change there. The light arrays hold 8 entries, the
// limit that Bind applies. z_TapOffsets and z_TapCount are filled by name too, but a shader that
// wants them declares them itself.
const char* const kPrelude = R"(precision highp float;
precision highp int;
precision highp sampler2D;
uniform mat4 z_ObjectToWorld;
uniform mat4 z_WorldToObject;
uniform mat4 z_MatrixV;
uniform mat4 z_MatrixP;
uniform mat4 z_MatrixVP;
uniform mat4 z_MatrixMVP;
uniform vec3 z_WorldSpaceCameraPos;
uniform vec4 z_Time;
uniform vec4 z_ScreenParams;
uniform int z_LightCount;
uniform vec4 z_LightPosition[8];
uniform vec4 z_LightColor[8];
uniform vec4 z_LightAttenuation[8];
uniform vec4 z_AmbientColor;
#define Z_TRANSFORM_TEX(uv, st) ((uv) * (st).xy + (st).zw)
#ifdef VERTEX
layout(location = 0) in vec3 z_Vertex;
layout(location = 1) in vec3 z_Normal;
layout(location = 2) in vec4 z_Tangent;
layout(location = 3) in vec4 z_Color;
layout(location = 4) in vec2 z_TexCoord0;
layout(location = 5) in vec2 z_TexCoord1;
#endif
#ifdef FRAGMENT
layout(location = 0) out vec4 z_FragColor;
#endif
)";

}  // namespace

enum class UniformKind { Builtin, Value, Texture, ST, TexelSize };

// What Compile learned about one active uniform, so that Bind can fill it without asking GL or
// comparing names. Slots are stored only with a location of 0 or more. size is the element count
// of an array and 1 for a plain uniform.
struct UniformSlot {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
    UniformKind kind = UniformKind::Value;
    Builtin builtin = Builtin::None;
    int id = -1;    // property id (of the texture for ST and TexelSize)
    int unit = -1;  // texture unit of a sampler
};

// One program per keyword combination. Bit i of the key stands for the shader's keyword i, so with
// keywords A and B the key is 0 for neither, 1 for A, 2 for B and 3 for both. Entries are built on
// first use.
struct CompiledPass {
    std::map<uint32_t, std::unique_ptr<struct ProgramVariant>> variants;
};

// ok stays false when compiling or linking failed. The entry remains in the map all the same, so a
// broken shader is compiled once and not again at each draw.
struct ProgramVariant {
    GLuint program = 0;
    bool ok = false;
    std::vector<UniformSlot> uniforms;
    ~ProgramVariant() {
        // A shader may be destroyed after the backend has closed; its program is then left to go
        // with the context.
        if (program != 0 && GLBackend::Existing() != nullptr) glDeleteProgram(program);
    }
};

namespace {

// Returns the shader's name, or 0 with the compiler's message in log. A failed shader object is
// deleted here, so the caller has nothing to free. The message is cut to the buffer, at most 4095
// characters and a terminator, and n does not count the terminator.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[4096];
        GLsizei n = 0;
        glGetShaderInfoLog(s, sizeof buffer, &n, buffer);
        log.assign(buffer, static_cast<size_t>(n));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

Builtin BuiltinOf(const std::string& name) {
    static const std::map<std::string, Builtin> names = {
        {"z_ObjectToWorld", Builtin::ObjectToWorld}, {"z_WorldToObject", Builtin::WorldToObject},
        {"z_MatrixV", Builtin::MatrixV},             {"z_MatrixP", Builtin::MatrixP},
        {"z_MatrixVP", Builtin::MatrixVP},           {"z_MatrixMVP", Builtin::MatrixMVP},
        {"z_WorldSpaceCameraPos", Builtin::CameraPos}, {"z_Time", Builtin::Time},
        {"z_ScreenParams", Builtin::ScreenParams},   {"z_LightCount", Builtin::LightCount},
        {"z_LightPosition", Builtin::LightPosition}, {"z_LightColor", Builtin::LightColor},
        {"z_LightAttenuation", Builtin::LightAttenuation}, {"z_AmbientColor", Builtin::Ambient},
        {"z_TapOffsets", Builtin::TapOffsets},       {"z_TapCount", Builtin::TapCount},
    };
    auto it = names.find(name);
    return it == names.end() ? Builtin::None : it->second;
}

// The suffix alone does not count, because the sizes are compared with > and not >=. "_MainTex_ST"
// ends with "_ST", but a uniform named just "_ST" is refused, as it would leave an empty property
// name.
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

// ---- The backend -------------------------------------------------------------------------------

GLBackend* GLBackend::Existing() {
    // Creates nothing, unlike Get. Code that frees GPU objects asks here whether there is still a
    // context to free them in, so that releasing something does not start one.
    auto& c = context();
    return c.terminated ? nullptr : c.backend;
}

// The order of the tests matters. A closed backend is refused before the cached pointer is looked
// at, and tried is set before MakeContext, so a failure is final for the process. Callers have to
// be ready for null.
GLBackend* GLBackend::Get() {
    auto& c = context();
    if (c.terminated) return nullptr;
    if (c.backend != nullptr) return c.backend;
    if (c.tried) return nullptr;
    c.tried = true;
    std::string error;
    if (!MakeContext(c, error)) {
        Log::Error("GraphicsDevice: cannot draw: " + error + " (EGL error 0x" +
                   [] {
                       std::ostringstream s;
                       // This is EGL's own last error. Where EGL itself reported no failure, as
                       // when no configuration matched, it reads 0x3000, which is EGL_SUCCESS.
                       s << std::hex << eglGetError();
                       return s.str();
                   }() +
                   ")");
        if (c.display != EGL_NO_DISPLAY) eglTerminate(c.display);
        c.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    std::atexit(TerminateContext);
    auto* backend = new GLBackend();
    // The pointer is published before Init runs, so that anything asking Existing during the
    // set-up finds the backend. If Init fails, it is withdrawn before the delete, so nothing can
    // pick up an object that is being destroyed.
    c.backend = backend;
    if (!backend->Init()) {
        c.backend = nullptr;
        delete backend;
        return nullptr;
    }
    return backend;
}

GLBackend::GLBackend() = default;

// Sets the context state that the drawing code relies on and makes the default textures, the two
// vertex layouts and the built-in materials. All four built-in shaders have to be found, because
// the draw functions use their materials without asking again. A GL error still pending at the end
// also counts as failure.
bool GLBackend::Init() {
    _description = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + " | " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        _extensions.insert(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    // These are the names of Mesa's software rasterizers, looked for in the renderer string;
    // SupportsCompressed declines DXT formats for them.
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (_description.find(name) != std::string::npos) _softwareRasterizer = true;
    Log::Info("GraphicsDevice: " + _description);

    // Rows are packed without padding. With GL's default alignment of 4, a 3-pixel row of RGB24
    // would be taken as 12 bytes instead of its 9, and each following row would be read from the
    // wrong place.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Front faces wind clockwise on screen, as the scene's meshes are made.
    glFrontFace(GL_CW);
    // The values of vertex channels a mesh lacks.
    glVertexAttrib4f(1, 0, 0, 1, 0);
    // These constants belong to the context and not to a vertex array, so they serve any mesh. An
    // attribute whose array is disabled reads them: normal (0, 0, 1), tangent (1, 0, 0, 1), colour
    // white and texture coordinates 0.
    glVertexAttrib4f(2, 1, 0, 0, 1);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glVertexAttrib4f(4, 0, 0, 0, 0);
    glVertexAttrib4f(5, 0, 0, 0, 0);

    auto solid = [this](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        GLuint t = 0;
        glGenTextures(1, &t);
        BindTexture(t);
        const uint8_t px[4] = {r, g, b, a};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return t;
    };
    _white = solid(255, 255, 255, 255);
    _black = solid(0, 0, 0, 255);
    _gray = solid(128, 128, 128, 255);
    // A flat normal map: 128 decodes to 128 / 255 * 2 - 1, about 0.004, and 255 to 1, which is
    // very nearly (0, 0, 1).
    _bump = solid(128, 128, 255, 255);

    // Immediate vertices: position, colour, two texture coordinates.
    glGenVertexArrays(1, &_immediateVao);
    glGenBuffers(1, &_immediateVbo);
    glBindVertexArray(_immediateVao);
    // glVertexAttribPointer stores the buffer bound at the time of the call in the vertex array,
    // so the buffer is bound before the pointers are set. Later uploads into the same buffer need
    // no new pointers.
    glBindBuffer(GL_ARRAY_BUFFER, _immediateVbo);
    // Both layouts step over whole GLVertex records, with offsets taken from the struct, so they
    // follow it if its members move. GLVertex has no normal or tangent; locations 1 and 2 stay
    // disabled and give their constants.
    constexpr GLsizei stride = sizeof(GLVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, position)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, uv0)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, uv1)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, color)));
    glBindVertexArray(0);
    // The quad layout leaves location 3 disabled as well, so a shader that multiplies by z_Color
    // sees white, whatever colour the vertices hold.
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, position)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GLVertex, uv0)));
    glBindVertexArray(0);
    // The direct glBindVertexArray calls above went past BindVertexArray, so its shadow is set by
    // hand to what is bound now.
    _vao = 0;

    _errorShader = Shader::Find("Hidden/InternalError");
    _colorShader = Shader::Find("Hidden/Internal-Colored");
    _copyShader = Shader::Find("Hidden/BlitCopy");
    _multiTapShader = Shader::Find("Hidden/BlitMultiTap");
    if (!_errorShader || !_colorShader || !_copyShader || !_multiTapShader) {
        Log::Error("GraphicsDevice: the engine's own shaders are missing");
        return false;
    }
    _errorMaterial = std::make_unique<Material>(_errorShader);
    _colorMaterial = std::make_unique<Material>(_colorShader);
    _copyMaterial = std::make_unique<Material>(_copyShader);
    _multiTapMaterial = std::make_unique<Material>(_multiTapShader);
    return glGetError() == GL_NO_ERROR;
}

void GLBackend::Warn(const std::string& message) {
    // insert reports whether the text is new, so each distinct message is logged once however
    // often a draw repeats it. Two messages that differ in a single number count as different.
    if (_warned.insert(message).second) Log::Error(message);
}

bool GLBackend::SupportsCompressed(TextureFormat f) const {
    // An override, where there is one, decides before everything else, the rule for software
    // rasterizers included.
    if (auto o = Detail::CompressedOverride(f)) return *o;
    auto has = [this](const char* e) { return _extensions.count(e) != 0; };
    // A software rasterizer decodes the block of every texel it samples: on llvmpipe the Earth's
    // globe (four DXT1 samples a pixel) cost two to four times as much as from decoded texels.
    // There the blocks are decoded once, at upload.
    if (_softwareRasterizer && (f == TextureFormat::DXT1 || f == TextureFormat::DXT3 || f == TextureFormat::DXT5))
        return false;
    switch (f) {
        case TextureFormat::DXT1:
            return has("GL_EXT_texture_compression_s3tc") || has("GL_EXT_texture_compression_dxt1");
        case TextureFormat::DXT3:
            return has("GL_EXT_texture_compression_s3tc") || has("GL_ANGLE_texture_compression_dxt3");
        case TextureFormat::DXT5:
            return has("GL_EXT_texture_compression_s3tc") || has("GL_ANGLE_texture_compression_dxt5");
        case TextureFormat::ETC_RGB4:
        case TextureFormat::ETC2_RGB:
        case TextureFormat::ETC2_RGBA1:
        case TextureFormat::ETC2_RGBA8:
        case TextureFormat::EAC_R:
        case TextureFormat::EAC_RG_SIGNED: return true;  // core in OpenGL ES 3
        case TextureFormat::PVRTC_RGB2:
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::PVRTC_RGBA2:
        case TextureFormat::PVRTC_RGBA4: return has("GL_IMG_texture_compression_pvrtc");
        case TextureFormat::ASTC_4x4:
        case TextureFormat::ASTC_5x5:
        case TextureFormat::ASTC_6x6:
        case TextureFormat::ASTC_8x8:
        case TextureFormat::ASTC_10x10:
        case TextureFormat::ASTC_12x12: return has("GL_KHR_texture_compression_astc_ldr");
        default: return false;
    }
}

// Float targets depend on extensions in OpenGL ES 3: 16-bit ones are covered by either of two,
// 32-bit ones by one alone. The check goes by the internal format, so Depth, stored as GL_R32F,
// needs GL_EXT_color_buffer_float as well.
bool GLBackend::ColorRenderable(RenderTextureFormat f) const {
    GLenum internal = TargetFormat(f).internal;
    if (internal == GL_RGBA16F || internal == GL_RG16F || internal == GL_R16F)
        return _extensions.count("GL_EXT_color_buffer_float") || _extensions.count("GL_EXT_color_buffer_half_float");
    if (internal == GL_RGBA32F || internal == GL_RG32F || internal == GL_R32F)
        return _extensions.count("GL_EXT_color_buffer_float") != 0;
    return true;
}

// Skips glUseProgram for the program already in use, which is right as long as programs are
// switched through here alone.
void GLBackend::UseProgram(GLuint program) {
    if (program != _program) {
        glUseProgram(program);
        _program = program;
    }
}

void GLBackend::BindVertexArray(GLuint vao) {
    if (vao != _vao) {
        glBindVertexArray(vao);
        _vao = vao;
    }
}

void GLBackend::Finish() { glFinish(); }

void GLBackend::ActiveTexture(int unit) {
    // Units outside the tracked range are passed to GL every time. _activeUnit is updated even
    // then, so that BindTexture can see that it has no record for the unit.
    if (unit != _activeUnit || unit < 0 || unit >= TextureUnits) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        _activeUnit = unit;
    }
}

// Works on the active unit, so callers choose that first with ActiveTexture. One name is
// remembered per tracked unit and a unit beyond them is bound each time. A direct glBindTexture
// would leave the array claiming a texture that is no longer bound.
void GLBackend::BindTexture(GLuint name) {
    const bool tracked = _activeUnit >= 0 && _activeUnit < TextureUnits;
    if (tracked && _unitTextures[static_cast<size_t>(_activeUnit)] == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    if (tracked) _unitTextures[static_cast<size_t>(_activeUnit)] = name;
}

// Has to accompany each glDeleteTextures. GL may hand the same name to a later texture, and
// BindTexture would then believe that the new one is already bound.
void GLBackend::ForgetTexture(GLuint name) {
    // Deleting a texture unbinds it from every unit of the context.
    for (GLuint& bound : _unitTextures)
        if (bound == name) bound = 0;
}

// ---- Targets -----------------------------------------------------------------------------------

GLuint GLBackend::FramebufferFor(GLuint colorTexture, GLuint depthBuffer) {
    // One framebuffer object is kept for each pair of colour texture and depth buffer, so pairing
    // one target's colour with another's depth is set up once. Release removes the entries again,
    // since GL can reuse names after deletion.
    auto key = std::make_pair(colorTexture, depthBuffer);
    auto it = _framebuffers.find(key);
    if (it != _framebuffers.end()) return it->second;
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    if (depthBuffer != 0) {
        GLint stencilBits = 0;
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // The attachment point must suit the storage: a buffer with stencil bits goes on the
        // combined attachment, a 16-bit one on the depth attachment alone. Asking GL saves passing
        // the depth size along with the name.
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &stencilBits);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencilBits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depthBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::ostringstream s;
        s << "GraphicsDevice: render target incomplete (0x" << std::hex << status << ")";
        Warn(s.str());
    }
    // Creating an object must not change where drawing goes, so the framebuffer that was bound
    // comes back. An incomplete one is cached like the others, and so is not built again at the
    // next use.
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
    _framebuffers[key] = fb;
    return fb;
}

void GLBackend::MakeSampleBuffers(RenderTexture& t) {
    // Gives the target a second, multisampled set of buffers beside its texture. Drawing goes to
    // these, and ResolveSamples merges them into the texture. If this returns early the three
    // names stay 0, and the rest of the code reads a sample framebuffer of 0 as a target without
    // smoothing.
    GLTargetFormat f = TargetFormat(t._format);
    // Multisampled float targets are not promised by GLES 3.0: only 8-bit colour is smoothed.
    if (t._antiAliasing <= 1 || f.type != GL_UNSIGNED_BYTE) return;
    GLint counts = 0;
    glGetInternalformativ(GL_RENDERBUFFER, f.internal, GL_NUM_SAMPLE_COUNTS, 1, &counts);
    std::vector<GLint> offered(static_cast<size_t>(std::max(counts, 0)));
    if (counts > 0) glGetInternalformativ(GL_RENDERBUFFER, f.internal, GL_SAMPLES, counts, offered.data());
    // The largest offered count up to the one asked for.
    GLint samples = 0;
    // Asked for 4 with 8, 4 and 2 on offer, this picks 4; asked for 3, it picks 2. If nothing
    // above 1 fits, no sample buffers are made.
    for (GLint n : offered)
        if (n <= t._antiAliasing && n > samples) samples = n;
    if (samples <= 1) return;
    glGenRenderbuffers(1, &t._sampleColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t._sampleColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, f.internal, t._width, t._height);
    // The depth format has to equal that of the plain target, because ResolveSamples blits depth
    // from one to the other and GL requires identical formats for that. The sample count is shared
    // with the colour buffer for a similar reason: a framebuffer with differing counts is
    // incomplete.
    GLenum depthFormat = t._depth >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    if (t._depth > 0) {
        glGenRenderbuffers(1, &t._sampleDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, t._sampleDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, t._width, t._height);
    }
    glGenFramebuffers(1, &t._sampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t._sampleFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t._sampleColor);
    if (t._depth > 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, t._depth >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, t._sampleDepth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::ostringstream s;
        s << "GraphicsDevice: multisampled render target incomplete (0x" << std::hex << status << "); drawn unsmoothed";
        Warn(s.str());
        // All or nothing: an incomplete set is deleted and its names zeroed, and drawing then uses
        // the plain framebuffer.
        glDeleteFramebuffers(1, &t._sampleFramebuffer);
        glDeleteRenderbuffers(1, &t._sampleColor);
        if (t._sampleDepth != 0) glDeleteRenderbuffers(1, &t._sampleDepth);
        t._sampleFramebuffer = t._sampleColor = t._sampleDepth = 0;
    }
}

// Brings the texture up to date with the samples. _samplesNewest says that drawing goes to the
// samples, _samplesDrawn that something was drawn since the last copy. With leave false, colour is
// copied and drawing stays on the samples. With leave true, depth and stencil are copied as well
// and drawing moves to the plain framebuffer, which then continues where the samples stopped.
void GLBackend::ResolveSamples(RenderTexture& t, bool leave) {
    if (!t._samplesNewest) return;
    // The bound target may have been drawn since it was bound.
    if (t._samplesDrawn || &t == _boundColor || leave) {
        GLbitfield bits = GL_COLOR_BUFFER_BIT;
        if (leave && t._depth > 0) bits |= GL_DEPTH_BUFFER_BIT | (t._depth >= 24 ? GL_STENCIL_BUFFER_BIT : 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t._sampleFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t._framebuffer);
        // The two rectangles are equal and the filter is nearest, as GL demands for a multisampled
        // source and for depth and stencil.
        glBlitFramebuffer(0, 0, t._width, t._height, 0, 0, t._width, t._height, bits, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
        t._samplesDrawn = false;
    }
    if (leave) {
        t._samplesNewest = false;
        // The target may be the one bound now. Its samples are no longer in use, so the binding
        // and its shadow move to the plain framebuffer; otherwise the next draw would go into
        // buffers that are not resolved any more.
        if (&t == _boundColor && _boundFramebuffer == t._sampleFramebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, t._framebuffer);
            _boundFramebuffer = t._framebuffer;
        }
    }
}

// Makes the GPU side of a target ready: creates its texture and buffers the first time and uploads
// the CPU's pixels when those are newer. _side records who wrote last, and Both means that the two
// sides agree. The framebuffer bound by the caller is put back after each step that binds another.
bool GLBackend::Prepare(RenderTexture& t) {
    if (t._native == 0) {
        if (!ColorRenderable(t._format)) {
            Warn(std::string("GraphicsDevice: cannot render into ") + ToString(t._format) + " targets");
        }
        GLTargetFormat f = TargetFormat(t._format);
        GLuint tex = 0;
        glGenTextures(1, &tex);
        BindTexture(tex);
        // glTexStorage2D fixes size and format for the life of the texture, so a change of either
        // takes a new texture, by way of Release.
        glTexStorage2D(GL_TEXTURE_2D, 1, f.internal, t._width, t._height);
        t._native = tex;
        // A new texture has GL's default sampling state, so the remembered key is made invalid and
        // ApplySampler will set everything.
        t._appliedSampler = -1;
        if (t._depth > 0) {
            glGenRenderbuffers(1, &t._depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, t._depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, t._depth >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                                  t._width, t._height);
        }
        t._framebuffer = FramebufferFor(tex, t._depthBuffer);
        MakeSampleBuffers(t);
        // A target whose CPU pixels are the newest is left out, because the upload below fills its
        // texture. It also starts without _samplesNewest, so drawing goes over the uploaded pixels
        // in the plain framebuffer.
        if (t._side == RenderTexture::Side::Zero || t._side == RenderTexture::Side::Gpu) {
            // A new target starts transparent black, its depth far; so do its samples, which
            // drawing goes to from here.
            _appliedKnown = false;  // the masks below
            // The scissor test and the write masks limit glClear too, so they are opened first;
            // parts of the new buffers would otherwise keep undefined contents.
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glStencilMask(0xFF);
            glClearColor(0, 0, 0, 0);
            glClearDepthf(1);
            glClearStencil(0);
            for (GLuint fb : {t._framebuffer, t._sampleFramebuffer}) {
                if (fb == 0) continue;
                glBindFramebuffer(GL_FRAMEBUFFER, fb);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, _boundFramebuffer);
            t._samplesNewest = t._sampleFramebuffer != 0;
            if (t._side == RenderTexture::Side::Zero) t._side = RenderTexture::Side::Both;
        }
    }
    if (t._side == RenderTexture::Side::Cpu) {
        // The CPU wrote last: its pixels go up, and drawing goes to the texture over them (the
        // samples' depth comes along).
        ResolveSamples(t, true);
        GLTargetFormat f = TargetFormat(t._format);
        BindTexture(t._native);
        size_t n = t._pixels.size();
        if (f.type == GL_FLOAT) {
            std::vector<float> data(n * 4);
            for (size_t i = 0; i < n; ++i) {
                data[i * 4] = t._pixels[i].r;
                data[i * 4 + 1] = t._pixels[i].g;
                data[i * 4 + 2] = t._pixels[i].b;
                data[i * 4 + 3] = t._pixels[i].a;
            }
            GLenum format = f.internal == GL_R32F || f.internal == GL_R16F   ? GL_RED
                            : f.internal == GL_RG32F || f.internal == GL_RG16F ? GL_RG
                                                                                : GL_RGBA;
            // Narrower formats take the leading channels of each pixel.
            if (format != GL_RGBA) {
                // The packing is done in place. Pixel i moves from index i * 4 to i * k, which is
                // never further on, so going upwards no value is overwritten before it is read:
                // with two channels, pixel 3 moves from 12 and 13 to 6 and 7.
                int k = format == GL_RED ? 1 : 2;
                for (size_t i = 0; i < n; ++i)
                    for (int c = 0; c < k; ++c) data[i * static_cast<size_t>(k) + static_cast<size_t>(c)] = data[i * 4 + static_cast<size_t>(c)];
            }
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t._width, t._height, format, GL_FLOAT, data.data());
        } else if (f.internal == GL_RGB10_A2) {
            std::vector<uint32_t> data(n);
            for (size_t i = 0; i < n; ++i) {
                auto q = [](float v, int levels) {
                    // Clamps before scaling, because a value above 1 would spill into the next
                    // channel's bits. 0.5 becomes lround(511.5) = 512 of 1023, and in the two
                    // alpha bits lround(1.5) = 2 of 3.
                    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(levels)));
                };
                // Red sits in the lowest ten bits and alpha in the top two, the order that
                // GL_UNSIGNED_INT_2_10_10_10_REV stands for; ReadBoundPixels takes the word apart
                // in the same way.
                data[i] = q(t._pixels[i].r, 1023) | q(t._pixels[i].g, 1023) << 10 | q(t._pixels[i].b, 1023) << 20 |
                          q(t._pixels[i].a, 3) << 30;
            }
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t._width, t._height, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV,
                            data.data());
        } else {
            GLenum format = f.internal == GL_R8 ? GL_RED : f.internal == GL_RG8 ? GL_RG : f.internal == GL_RGB565 ? GL_RGB : GL_RGBA;
            // k bytes are stored per pixel, leading channels first, in rows without padding, which
            // relies on the unpack alignment of 1 from Init. For formats such as GL_RGBA4 four
            // full bytes go up and GL reduces the bits.
            int k = format == GL_RED ? 1 : format == GL_RG ? 2 : format == GL_RGB ? 3 : 4;
            std::vector<uint8_t> data(n * static_cast<size_t>(k));
            for (size_t i = 0; i < n; ++i) {
                Color32 c = Color32::From(t._pixels[i]);
                const uint8_t ch[4] = {c.r, c.g, c.b, c.a};
                for (int j = 0; j < k; ++j) data[i * static_cast<size_t>(k) + static_cast<size_t>(j)] = ch[j];
            }
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t._width, t._height, format, GL_UNSIGNED_BYTE, data.data());
        }
        t._side = RenderTexture::Side::Both;
    }
    return true;
}

// Directs drawing at color, or at the screen when it is null, using the target's own depth buffer
// or that of depth. The order counts: Prepare creates the buffers and uploads CPU pixels, then the
// framebuffer is chosen, then the marks are set that make the GPU side the newer one. The viewport
// is reset to the whole target, so callers set theirs afterwards.
void GLBackend::BindTarget(RenderTexture* color, RenderTexture* depth) {
    RenderTexture* c = color != nullptr ? color : &RenderPipeline::screen();
    Prepare(*c);
    GLuint depthBuffer = c->_depthBuffer;
    if (depth != nullptr && depth != c) {
        Prepare(*depth);
        depthBuffer = depth->_depthBuffer;
        // Samples cannot pair with another target's buffers: both draw one sample a pixel.
        ResolveSamples(*c, true);
        ResolveSamples(*depth, true);
    }
    // Samples are preferred while they are in use. Otherwise the target's own framebuffer serves
    // if the depth buffer is its own, and a pairing is looked up or made if it is another's. In
    // the paired case _samplesNewest is already false, since the calls above left the samples.
    GLuint fb = c->_samplesNewest                ? c->_sampleFramebuffer
                : depthBuffer == c->_depthBuffer ? c->_framebuffer
                                                 : FramebufferFor(c->_native, depthBuffer);
    if (c->_samplesNewest) c->_samplesDrawn = true;
    if (fb != _boundFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        _boundFramebuffer = fb;
    }
    _boundColor = c;
    // _boundDepth equals _boundColor when the target uses its own depth; DrawingAgain and Clear
    // compare the two to tell the cases apart.
    _boundDepth = depth != nullptr ? depth : c;
    // Drawing makes the GPU side the newer one.
    c->_side = RenderTexture::Side::Gpu;
    c->_pointReads = 0;
    if (_boundDepth != c) _boundDepth->_side = RenderTexture::Side::Gpu;
    SetViewport(Rect(0, 0, static_cast<float>(c->_width), static_cast<float>(c->_height)));
}

// The cheap counterpart of BindTarget for a target that is still bound. It renews the marks,
// because ResolveSamples clears _samplesDrawn: without this, new drawing would pass for already
// copied once the target is no longer bound.
void GLBackend::DrawingAgain() {
    if (_boundColor == nullptr) return;
    if (_boundColor->_side == RenderTexture::Side::Cpu || _boundDepth->_side == RenderTexture::Side::Cpu) {
        // Written on the CPU meanwhile: bound anew, its pixels go up first.
        const Rect viewport = _viewport;
        // BindTarget resets the viewport, hence the copy taken before and put back after. Null
        // stands for the target's own depth.
        BindTarget(_boundColor, _boundDepth != _boundColor ? _boundDepth : nullptr);
        SetViewport(viewport);
        return;
    }
    _boundColor->_side = RenderTexture::Side::Gpu;
    if (_boundDepth != _boundColor) _boundDepth->_side = RenderTexture::Side::Gpu;
    if (_boundColor->_samplesNewest) _boundColor->_samplesDrawn = true;
}

void GLBackend::SetViewport(const Rect& r) {
    // _viewport keeps the rectangle unrounded, which Clear compares with the target's size. GL
    // gets whole pixels with halves rounded away from zero, so an x of 10.5 becomes 11.
    _viewport = r;
    glViewport(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
               static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
}

// Clears colour, depth or both within the viewport; stencil is cleared only along with depth. With
// no target bound yet, the screen is bound first.
void GLBackend::Clear(bool depth, bool color, const Color& c, float depthValue, bool stencil) {
    if (_boundColor == nullptr) BindTarget(nullptr, nullptr);
    _appliedKnown = false;  // the masks below
    GLbitfield bits = 0;
    if (color) {
        // glClear obeys the write masks left by the last draw, so each mask is opened before its
        // buffer is cleared.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depthValue);
        bits |= GL_DEPTH_BUFFER_BIT;
        if (stencil) {
            glStencilMask(0xFF);
            glClearStencil(0);
            bits |= GL_STENCIL_BUFFER_BIT;
        }
    }
    if (bits == 0) return;
    const Rect& v = _viewport;
    RenderTexture& t = *_boundColor;
    // glClear takes no notice of the viewport, so a viewport smaller than the target is enforced
    // with the scissor rectangle further down. One that covers the target or reaches beyond it
    // needs none.
    bool whole = v.x <= 0 && v.y <= 0 && v.width >= static_cast<float>(t._width) &&
                 v.height >= static_cast<float>(t._height);
    // A clear of everything the target holds starts a smoothed picture again.
    if (whole && color && _boundDepth == &t && t._sampleFramebuffer != 0 && !t._samplesNewest &&
        (t._depth == 0 || (depth && (stencil || t._depth < 24)))) {
        // Going back to the samples is possible here because nothing older has to be kept: colour,
        // depth and, from 24 bits of depth on, stencil are all being cleared. Were one of them
        // spared, its contents would stay behind in the plain buffers.
        glBindFramebuffer(GL_FRAMEBUFFER, t._sampleFramebuffer);
        _boundFramebuffer = t._sampleFramebuffer;
        t._samplesNewest = true;
        t._samplesDrawn = true;
    }
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::lround(v.x)), static_cast<GLint>(std::lround(v.y)),
                  static_cast<GLsizei>(std::lround(v.width)), static_cast<GLsizei>(std::lround(v.height)));
    }
    glClear(bits);
    // Left on, the scissor test would also crop later draws and the blits of ResolveSamples.
    if (!whole) glDisable(GL_SCISSOR_TEST);
}

// Reads from the framebuffer that is bound, in the layout of _boundColor's format, so the two must
// belong together; ReadFrom arranges that. Rows come bottom first, as glReadPixels delivers them.
// out is sized to w * h before anything is read and holds default colours if no target is bound.
void GLBackend::ReadBoundPixels(int x, int y, int w, int h, std::vector<Color>& out) {
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color());
    if (_boundColor == nullptr || w <= 0 || h <= 0) return;
    RenderTextureFormat format = _boundColor->_format;
    GLTargetFormat f = TargetFormat(format);
    size_t n = out.size();
    if (f.type == GL_FLOAT) {
        std::vector<float> data(n * 4);
        glReadPixels(x, y, w, h, GL_RGBA, GL_FLOAT, data.data());
        for (size_t i = 0; i < n; ++i) out[i] = {data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
    } else if (f.internal == GL_RGB10_A2) {
        std::vector<uint32_t> data(n);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, data.data());
        for (size_t i = 0; i < n; ++i) {
            uint32_t p = data[i];
            // Ten bits give steps of 1 / 1023 and two bits steps of 1 / 3. The word 0xC00003FF has
            // red 1023, green and blue 0 and alpha 3, thus opaque red.
            out[i] = {static_cast<float>(p & 1023) / 1023, static_cast<float>((p >> 10) & 1023) / 1023,
                      static_cast<float>((p >> 20) & 1023) / 1023, static_cast<float>(p >> 30) / 3};
        }
    } else {
        std::vector<uint8_t> data(n * 4);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        for (size_t i = 0; i < n; ++i)
            out[i] = Color32(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]).ToColor();
    }
}

// Runs read with t's plain framebuffer bound and puts the earlier binding back, so reading in the
// middle of drawing does not redirect the drawing. The samples are resolved first because
// glReadPixels cannot read a multisampled framebuffer; they are not left, so smoothing goes on.
// _boundColor is swapped as well, since ReadBoundPixels takes the format from it.
template <typename Read>
void GLBackend::ReadFrom(RenderTexture& t, Read read) {
    Prepare(t);
    ResolveSamples(t, false);
    GLuint previous = _boundFramebuffer;
    RenderTexture* previousColor = _boundColor;
    glBindFramebuffer(GL_FRAMEBUFFER, t._framebuffer);
    _boundFramebuffer = t._framebuffer;
    _boundColor = &t;
    read();
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    _boundFramebuffer = previous;
    _boundColor = previousColor;
}

void GLBackend::ReadPixels(RenderTexture& t, std::vector<Color>& out) {
    ReadFrom(t, [&] { ReadBoundPixels(0, 0, t._width, t._height, out); });
}

Color GLBackend::ReadPixel(RenderTexture& t, int x, int y) {
    std::vector<Color> one;
    ReadFrom(t, [&] { ReadBoundPixels(x, y, 1, 1, one); });
    return one.empty() ? Color() : one[0];
}

// Yields four bytes per pixel for any format. An RGBA8 target is copied straight from GL; the
// others are read as Color first and converted one by one, at the cost of a temporary vector.
void GLBackend::ReadPixels8(RenderTexture& t, std::vector<uint8_t>& out) {
    if (TargetFormat(t._format).internal != GL_RGBA8) {
        std::vector<Color> colors;
        ReadPixels(t, colors);
        out.resize(colors.size() * 4);
        for (size_t i = 0; i < colors.size(); ++i) {
            Color32 c = Color32::From(colors[i]);
            out[i * 4] = c.r;
            out[i * 4 + 1] = c.g;
            out[i * 4 + 2] = c.b;
            out[i * 4 + 3] = c.a;
        }
        return;
    }
    out.resize(static_cast<size_t>(t._width) * static_cast<size_t>(t._height) * 4);
    ReadFrom(t, [&] { glReadPixels(0, 0, t._width, t._height, GL_RGBA, GL_UNSIGNED_BYTE, out.data()); });
}

// Gives back the target's GPU objects and zeroes its names, so that Prepare builds it anew at the
// next use. If the target is bound, as colour or as depth, the binding is dropped first and no
// pointer to it stays behind; Clear and DrawImmediate then bind the screen.
void GLBackend::Release(RenderTexture& t) {
    if (_boundColor == &t || _boundDepth == &t) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _boundFramebuffer = 0;
        _boundColor = nullptr;
        _boundDepth = nullptr;
    }
    for (auto it = _framebuffers.begin(); it != _framebuffers.end();) {
        // Either half of the key is enough, so pairings in which another target borrowed this
        // depth buffer go too. t._framebuffer is one of these entries, which is why it is just set
        // to 0 below. A depth buffer of 0 is not compared, because all targets without depth share
        // that key.
        if (it->first.first == t._native || (t._depthBuffer != 0 && it->first.second == t._depthBuffer)) {
            glDeleteFramebuffers(1, &it->second);
            it = _framebuffers.erase(it);
        } else {
            ++it;
        }
    }
    if (t._depthBuffer != 0) glDeleteRenderbuffers(1, &t._depthBuffer);
    if (t._native != 0) {
        ForgetTexture(t._native);
        glDeleteTextures(1, &t._native);
    }
    if (t._sampleFramebuffer != 0) glDeleteFramebuffers(1, &t._sampleFramebuffer);
    if (t._sampleColor != 0) glDeleteRenderbuffers(1, &t._sampleColor);
    if (t._sampleDepth != 0) glDeleteRenderbuffers(1, &t._sampleDepth);
    t._sampleFramebuffer = t._sampleColor = t._sampleDepth = 0;
    t._samplesNewest = t._samplesDrawn = false;
    t._depthBuffer = 0;
    t._framebuffer = 0;
    t._native = 0;
}

// Does nothing for name 0 or when there is no open backend; the texture then goes with the
// context. The shadow is cleared before the name becomes free for reuse.
void GLBackend::FreeTexture(GLuint name) {
    if (name != 0 && Existing() != nullptr) {
        Existing()->ForgetTexture(name);
        glDeleteTextures(1, &name);
    }
}

// ---- Textures ----------------------------------------------------------------------------------

void GLBackend::ApplySampler(const Texture& t, bool mips) {
    // Sets the parameters of the texture bound to the active unit, so it has to follow
    // BindTexture. The settings are packed into one number and compared with the last applied:
    // filter from bit 0, wrap from bit 4, mips at bit 8, anisotropy from bit 9. Filter 1, wrap 1,
    // mips and anisotropy 4 give 1 + 16 + 256 + 2048 = 2321.
    int key = static_cast<int>(t.filterMode) | static_cast<int>(t.wrapMode) << 4 | (mips ? 1 << 8 : 0) |
              std::clamp(t.anisoLevel, 1, 16) << 9;
    if (key == t._appliedSampler) return;
    const_cast<Texture&>(t)._appliedSampler = key;
    bool point = t.filterMode == FilterMode::Point;
    // With linear filtering a 32-bit float texture is incomplete unless the extension is there,
    // and would sample as black, so it drops to point sampling. Float targets of 16 bits are
    // excepted below, as OpenGL ES 3 can filter them in any case.
    if (auto* t2 = dynamic_cast<const Texture2D*>(&t);
        t2 != nullptr && PlainFormat(t2->format()).floatTexels && !_extensions.count("GL_OES_texture_float_linear"))
        point = true;
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t);
        rt != nullptr && IsFloatTarget(rt->format()) && TargetFormat(rt->format()).internal != GL_RGBA16F &&
        TargetFormat(rt->format()).internal != GL_RG16F && TargetFormat(rt->format()).internal != GL_R16F &&
        !_extensions.count("GL_OES_texture_float_linear"))
        point = true;
    // A mip filter on a texture without its mips would make it incomplete, hence the plain filters
    // there. With mips, Trilinear blends two levels and the other smooth modes take the nearest
    // level.
    GLenum minFilter = point ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                       : mips ? (t.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                              : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Any mode other than Repeat is clamped to the edge.
    GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (_extensions.count("GL_EXT_texture_filter_anisotropic"))
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(std::clamp(t.anisoLevel, 1, 16)));
}

// Sends all mip levels in one of four ways: compressed blocks as they are, blocks decoded to RGBA,
// R16 widened to floats, or plain texels. The format checks come before a texture name is made, so
// a new texture that cannot be drawn keeps _native at 0; TextureName then returns 0 and Bind uses
// a default image.
void GLBackend::UploadTexture2D(const Texture2D& t) {
    auto& tex = const_cast<Texture2D&>(t);
    TextureFormatInfo info = TextureFormatInfo::Of(t._format);
    if (!info.known || t._data.empty()) return;
    bool compressedUpload = info.compressed && SupportsCompressed(t._format) && CompressedFormat(t._format) != 0;
    if (info.compressed && !compressedUpload && !info.cpuDecodable) {
        Warn(std::string("Texture2D: ") + ToString(t._format) + " textures cannot be drawn on this device");
        return;
    }
    if (!info.compressed && PlainFormat(t._format).internal == 0) {
        Warn(std::string("Texture2D: ") + ToString(t._format) + " textures cannot be drawn");
        return;
    }
    if (tex._native == 0) glGenTextures(1, &tex._native);
    tex._appliedSampler = -1;
    BindTexture(tex._native);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The data may hold fewer levels than a full chain. Limiting the range makes GL regard the
    // levels present as complete: with 3 levels the last one is 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t._mipCount - 1);
    // Compressed textures, whether decoded here or by the GPU, deliver their channels in normal
    // order, so they take the unchanged swizzle of RGBA32.
    GLTexFormat plain = info.compressed ? PlainFormat(TextureFormat::RGBA32) : PlainFormat(t._format);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, static_cast<GLint>(plain.swizzle[0]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, static_cast<GLint>(plain.swizzle[1]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, static_cast<GLint>(plain.swizzle[2]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, static_cast<GLint>(plain.swizzle[3]));
    for (int level = 0; level < t._mipCount; ++level) {
        int w = t.LevelWidth(level), h = t.LevelHeight(level);
        const uint8_t* data = t._data.data() + t.LevelOffset(level);
        size_t length = t.LevelLength(level);
        if (compressedUpload) {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, CompressedFormat(t._format), w, h, 0,
                                   static_cast<GLsizei>(length), data);
        } else if (info.compressed) {
            std::vector<uint8_t> rgba;
            if (!DecodeCompressed(t._format, data, length, w, h, rgba)) {
                Warn(std::string("Texture2D: cannot decode ") + ToString(t._format));
                return;
            }
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        } else if (t._format == TextureFormat::R16) {
            std::vector<float> f(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (size_t i = 0; i < f.size(); ++i) {
                // Two bytes, low one first: 0x00 0x80 is 32768, which gives about 0.5. Dividing by
                // 65535 and not 65536 lets the largest value reach exactly 1.
                uint16_t v = static_cast<uint16_t>(data[i * 2] | data[i * 2 + 1] << 8);
                f[i] = static_cast<float>(v) / 65535.0f;
            }
            glTexImage2D(GL_TEXTURE_2D, level, GL_R32F, w, h, 0, GL_RED, GL_FLOAT, f.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(plain.internal), w, h, 0, plain.format, plain.type, data);
        }
    }
    // One query after the loop covers all levels, so the message names the format but not the
    // level.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::ostringstream s;
        s << "Texture2D: upload of a " << ToString(t._format) << " texture failed (GL error 0x" << std::hex << error << ")";
        Warn(s.str());
    }
    tex._uploadedVersion = t._version;
}

// Returns the GL name and, as a side effect that Bind depends on, leaves the texture bound to the
// active unit with its sampler applied. A render target is first brought up to date on the GPU. A
// Texture2D is uploaded if it has no name yet or its _uploadedVersion is 0. A result of 0 tells
// Bind to use a default image.
GLuint GLBackend::TextureName(const Texture& texture) {
    if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
        auto& t = const_cast<RenderTexture&>(*rt);
        // GL leaves the result undefined when a texture is sampled while it is drawn into, so this
        // is reported; the draw itself goes ahead.
        if (&t == _boundColor) {
            Warn("GraphicsDevice: a render target was sampled while being drawn into");
        }
        Prepare(t);
        // leave is false, so a target that is sampled and later drawn to again keeps its
        // smoothing.
        ResolveSamples(t, false);
        BindTexture(t._native);
        ApplySampler(t, false);
        return t._native;
    }
    if (auto* t2 = dynamic_cast<const Texture2D*>(&texture)) {
        if (t2->_native == 0 || t2->_uploadedVersion == 0) UploadTexture2D(*t2);
        if (t2->_native == 0) return 0;
        BindTexture(t2->_native);
        ApplySampler(*t2, t2->_mipCount > 1);
        return t2->_native;
    }
    return 0;
}

// ---- Meshes ------------------------------------------------------------------------------------

struct Mesh::Native {
    // The GPU copy of a mesh. version is the mesh's contentVersion at the last upload attempt and
    // valid tells whether that attempt succeeded. All submeshes share one index buffer and one
    // vertex array.
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    bool valid = false;
    struct Range {
        // In bytes from the start of the index buffer, as glDrawElements wants it, while count is
        // in indices.
        size_t offset;
        GLsizei count;
        GLenum mode;
    };
    std::vector<Range> submeshes;
};

// Serves as the deleter of the pointer that UploadMesh hands to the mesh. The struct is deleted in
// any case, the GPU objects just while the backend is open. Deleting the bound vertex array makes
// GL fall back to 0, and the shadow follows.
void GLBackend::FreeMesh(Mesh::Native* n) {
    if (n == nullptr) return;
    if (Existing() != nullptr) {
        if (Existing()->_vao == n->vao) Existing()->_vao = 0;
        glDeleteVertexArrays(1, &n->vao);
        glDeleteBuffers(1, &n->vbo);
        glDeleteBuffers(1, &n->ibo);
    }
    delete n;
}

namespace {

GLenum ModeOf(MeshTopology t) {
    switch (t) {
        case MeshTopology::Lines: return GL_LINES;
        case MeshTopology::LineStrip: return GL_LINE_STRIP;
        case MeshTopology::Points: return GL_POINTS;
        default: return GL_TRIANGLES;
    }
}

}  // namespace

namespace Detail {

// Sends the mesh to the GPU when it changed; false when it cannot be drawn (logged).
bool UploadMesh(const Mesh& mesh, std::string& problem) {
    // Refills the GPU copy when contentVersion differs from the stored one. On failure problem
    // holds the reason; for a mesh already found unusable that is the word "cached", which Draw
    // takes as a sign not to log again.
    Mesh::Native* n = mesh.native();
    if (n == nullptr) {
        n = new Mesh::Native();
        glGenVertexArrays(1, &n->vao);
        glGenBuffers(1, &n->vbo);
        glGenBuffers(1, &n->ibo);
        // Ownership passes to the mesh, with FreeMesh as the deleter; n remains a plain pointer to
        // the same object.
        mesh.SetNative(std::unique_ptr<Mesh::Native, void (*)(Mesh::Native*)>(n, &GLBackend::FreeMesh));
    }
    uint64_t version = mesh.contentVersion();
    if (n->version == version) {
        if (!n->valid) problem = "cached";
        return n->valid;
    }
    // The version is stored and valid cleared before the checks, so an early return leaves the
    // mesh marked as examined and unusable until its content changes.
    n->version = version;
    n->valid = false;
    n->submeshes.clear();
    size_t count = mesh.vertices.size();
    // A channel counts only if it has exactly one entry per vertex. A shorter or longer one is
    // left out, and the shader sees the constant set in Init.
    auto usable = [count](size_t size) { return size == count && count > 0; };
    // The channels lie one after another in a single buffer, each offset being the size so far.
    // Four vertices with normals and uv: positions at 0, normals at 48, then tangents, colors and
    // uv all at 96, because the first two take no space, and uv2 at 128, the total size.
    size_t bytes = count * 12;
    size_t normalsAt = bytes;
    if (usable(mesh.normals.size())) bytes += count * 12;
    size_t tangentsAt = bytes;
    if (usable(mesh.tangents.size())) bytes += count * 16;
    size_t colorsAt = bytes;
    if (usable(mesh.colors.size())) bytes += count * 16;
    size_t uvAt = bytes;
    if (usable(mesh.uv.size())) bytes += count * 8;
    size_t uv2At = bytes;
    if (usable(mesh.uv2.size())) bytes += count * 8;
    std::vector<int> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.GetIndices(s);
        // Checked before the upload, because an index past the vertices would make the GPU fetch
        // outside the buffer. One bad index rejects the whole mesh, not just its submesh.
        for (int i : idx)
            if (i < 0 || static_cast<size_t>(i) >= count) {
                problem = "an index (" + std::to_string(i) + ") past its " + std::to_string(count) + " vertices";
                return false;
            }
        // The offset is taken before this submesh's indices are appended: after a first submesh of
        // 36 indices the second starts at byte 144.
        n->submeshes.push_back({indices.size() * 4, static_cast<GLsizei>(idx.size()), ModeOf(mesh.GetTopology(s))});
        indices.insert(indices.end(), idx.begin(), idx.end());
    }
    glBindVertexArray(n->vao);
    glBindBuffer(GL_ARRAY_BUFFER, n->vbo);
    // Reserves the whole size without data; put then fills in the channels one at a time.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
    auto put = [](size_t at, size_t size, const void* data) {
        if (size > 0) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(size), data);
    };
    put(0, count * 12, mesh.vertices.data());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    auto channel = [&](GLuint location, int components, size_t at, size_t size, const void* data) {
        if (usable(size)) {
            put(at, count * static_cast<size_t>(components) * 4, data);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(at));
        } else {
            // The vertex array remembers channels enabled by an earlier upload, so one that the
            // mesh has lost has to be switched off explicitly.
            glDisableVertexAttribArray(location);
        }
    };
    channel(1, 3, normalsAt, mesh.normals.size(), mesh.normals.data());
    channel(2, 4, tangentsAt, mesh.tangents.size(), mesh.tangents.data());
    channel(3, 4, colorsAt, mesh.colors.size(), mesh.colors.data());
    channel(4, 2, uvAt, mesh.uv.size(), mesh.uv.data());
    channel(5, 2, uv2At, mesh.uv2.size(), mesh.uv2.data());
    // The index buffer binding is part of the vertex array, so it is made while n->vao is bound,
    // and Draw needs to bind just the array. Unbinding the array last keeps later index buffer
    // bindings from altering it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, n->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    n->valid = true;
    return true;
}

}  // namespace Detail

// ---- Drawing -----------------------------------------------------------------------------------

CompiledPass* GLBackend::Compile(const Shader& shader, int passIndex, uint32_t mask) {
    // Builds the program for one keyword mask or returns at once if that was tried before. The
    // pass is const, but its compiled member can still be filled in and acts as a cache. The
    // result is never null; callers look at the variant's ok to learn whether it can be used.
    const ShaderPass& pass = shader.passes[static_cast<size_t>(passIndex)];
    if (!pass.compiled) pass.compiled = std::make_shared<CompiledPass>();
    auto& slot = pass.compiled->variants[mask];
    if (slot) return pass.compiled.get();
    slot = std::make_unique<ProgramVariant>();
    std::string defines;
    for (size_t i = 0; i < shader.keywords.size(); ++i)
        if (mask & (1u << i)) defines += "#define " + shader.keywords[i] + " 1\n";
    auto source = [&](const char* stage) {
        return "#version 300 es\n#define " + std::string(stage) + " 1\n" + defines + kPrelude + "#line 1\n" + pass.glsl;
    };
    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, source("VERTEX"), log);
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, source("FRAGMENT"), log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Warn("Shader '" + shader.name + "' pass " + std::to_string(passIndex) + " does not compile: " + log);
        return pass.compiled.get();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader marked for deletion lives on while it is attached, so the two go together with the
    // program, and the failure path below has just the program to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char buffer[4096];
        GLsizei n = 0;
        glGetProgramInfoLog(program, sizeof buffer, &n, buffer);
        Warn("Shader '" + shader.name + "' pass " + std::to_string(passIndex) +
             " does not link: " + std::string(buffer, static_cast<size_t>(n)));
        glDeleteProgram(program);
        return pass.compiled.get();
    }
    slot->program = program;
    slot->ok = true;
    // glUniform1i writes to the program in use, so the switch comes before the sampler units are
    // assigned. These values are stored in the program and need no repeating at each draw.
    UseProgram(program);
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    int unit = 0;
    for (GLint i = 0; i < uniforms; ++i) {
        char name[256];
        GLsizei length = 0;
        UniformSlot u;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &u.size, &u.type, name);
        std::string n(name, static_cast<size_t>(length));
        // GL reports an array under the name of its first element; z_LightColor[0] becomes
        // z_LightColor, the form BuiltinOf knows.
        if (EndsWith(n, "[0]")) n.resize(n.size() - 3);
        u.location = glGetUniformLocation(program, n.c_str());
        // GL also lists active uniforms that have no location, such as members of uniform blocks;
        // glUniform calls cannot set those.
        if (u.location < 0) continue;
        // The order of the tests decides ambiguous names: built-ins first, then samplers by type,
        // and only then the suffixes, so a sampler whose name ends in _ST stays a texture.
        // _MainTex_ST loses 3 characters and _MainTex_TexelSize 10, and both get the id of
        // _MainTex.
        u.builtin = BuiltinOf(n);
        if (u.builtin != Builtin::None) {
            u.kind = UniformKind::Builtin;
        } else if (u.type == GL_SAMPLER_2D) {
            u.kind = UniformKind::Texture;
            u.id = Shader::PropertyToID(n);
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        } else if (EndsWith(n, "_ST")) {
            u.kind = UniformKind::ST;
            u.id = Shader::PropertyToID(n.substr(0, n.size() - 3));
        } else if (EndsWith(n, "_TexelSize")) {
            u.kind = UniformKind::TexelSize;
            u.id = Shader::PropertyToID(n.substr(0, n.size() - 10));
        } else {
            u.kind = UniformKind::Value;
            u.id = Shader::PropertyToID(n);
        }
        slot->uniforms.push_back(u);
    }
    return pass.compiled.get();
}

// Chooses the program for a material and pass. On a problem (no material, no shader, no such pass,
// an undeclared property, a failed build) it logs the reason and returns pass 0 of the error
// shader. *used tells which material was taken: if it is not the one passed in, the caller has to
// go on with mask 0 and pass 0 to match.
CompiledPass* GLBackend::ProgramFor(const Material* material, int pass, const Shader** shaderOut,
                                    const Material** used) {
    const Shader* shader = material != nullptr ? material->shader() : nullptr;
    std::string problem;
    if (material == nullptr) {
        problem = "no material";
    } else if (shader == nullptr) {
        problem = "Material '" + material->name + "' has no shader" +
                  (material->missingShaderName().empty() ? std::string()
                                                         : " (no shader is named '" + material->missingShaderName() + "')");
    } else if (pass < 0 || pass >= static_cast<int>(shader->passes.size()) ||
               shader->passes[static_cast<size_t>(pass)].glsl.empty()) {
        problem = "Shader '" + shader->name + "' has no GPU pass " + std::to_string(pass);
    } else if (shader->declaresProperties) {
        // Applies to shaders that declare their properties. A property the shader does not know,
        // such as a misspelt name, makes the draw fall back visibly instead of being ignored.
        for (const auto& p : material->properties()) {
            if (shader->FindProperty(p.id) == nullptr) {
                problem = "Material '" + material->name + "' sets '" + Shader::IDToName(p.id) + "', which shader '" +
                          shader->name + "' does not declare";
                break;
            }
        }
    }
    if (problem.empty()) {
        // A keyword counts when it is enabled on the material or globally. Draw, DrawImmediate and
        // DrawQuad repeat this loop to find the same variant, so the four must stay alike.
        uint32_t mask = 0;
        for (size_t i = 0; i < shader->keywords.size(); ++i)
            if (material->IsKeywordEnabled(shader->keywords[i]) || Shader::IsKeywordEnabled(shader->keywords[i]))
                mask |= 1u << i;
        CompiledPass* compiled = Compile(*shader, pass, mask);
        if (compiled->variants[mask]->ok) {
            *shaderOut = shader;
            *used = material;
            return compiled;
        }
        problem = "Shader '" + shader->name + "' does not build";
    }
    Warn(problem + "; drawn with the fallback shader");
    *shaderOut = _errorShader;
    *used = _errorMaterial.get();
    return Compile(*_errorShader, 0, 0);
}

namespace {

// A state value is either fixed (property below 0) or read from a property, looked up in the
// material, then the globals, then the shader's defaults, with the fixed value as last resort.
// Properties are floats, so the number is rounded before the cast: 4.9999 becomes 5, where
// truncation would give 4.
template <typename T>
T Resolve(const StateValue<T>& s, const Material* m, const Shader& shader) {
    if (s.property < 0) return s.value;
    float v;
    if (const MaterialProperty* p = m != nullptr ? m->Find(s.property) : nullptr) v = p->value.x;
    else if (const MaterialProperty* g = Detail::GlobalProperty(s.property)) v = g->value.x;
    else if (const ShaderProperty* d = shader.FindProperty(s.property)) v = d->defaultValue.x;
    else return s.value;
    return static_cast<T>(static_cast<int>(std::lround(v)));
}

}  // namespace

// Turns a pass's state into GL calls, skipping those that would repeat what _applied has recorded.
// While _appliedKnown is false the comparisons are passed over and the settings this call reaches
// are sent. Details of a feature that is off, such as the blend factors without blending, are not
// sent.
void GLBackend::ApplyState(const RenderState& s, const Material* m) {
    const Shader& shader = m != nullptr && m->shader() != nullptr ? *m->shader() : *_errorShader;
    AppliedState& a = _applied;
    const bool known = _appliedKnown;
    auto enable = [known](GLenum cap, bool& current, bool wanted) {
        if (known && current == wanted) return;
        if (wanted) glEnable(cap);
        else glDisable(cap);
        current = wanted;
    };
    BlendFactor src = Resolve(s.srcBlend, m, shader), dst = Resolve(s.dstBlend, m, shader);
    // One and Zero write the source unchanged, which is what GL does with blending off.
    const bool blend = !(src == BlendFactor::One && dst == BlendFactor::Zero);
    enable(GL_BLEND, a.blend, blend);
    if (blend && (!known || a.blendSrc != Blend(src) || a.blendDst != Blend(dst))) {
        glBlendFunc(Blend(src), Blend(dst));
        a.blendSrc = Blend(src);
        a.blendDst = Blend(dst);
    }
    CompareFunction z = Resolve(s.zTest, m, shader);
    bool zWrite = Resolve(s.zWrite, m, shader) != 0;
    // With the depth test off GL writes no depth either. Always together with zWrite therefore
    // keeps the test on; without zWrite it has no effect and is switched off.
    const bool depthTest = !(z == CompareFunction::Disabled || (z == CompareFunction::Always && !zWrite));
    enable(GL_DEPTH_TEST, a.depthTest, depthTest);
    if (depthTest && (!known || a.depthFunc != Compare(z))) {
        glDepthFunc(Compare(z));
        a.depthFunc = Compare(z);
    }
    if (!known || a.depthMask != zWrite) {
        glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
        a.depthMask = zWrite;
    }
    CullMode cull = Resolve(s.cull, m, shader);
    enable(GL_CULL_FACE, a.cull, cull != CullMode::Off);
    const GLenum face = cull == CullMode::Front ? GL_FRONT : GL_BACK;
    if (cull != CullMode::Off && (!known || a.cullFace != face)) {
        glCullFace(face);
        a.cullFace = face;
    }
    int mask = Resolve(s.colorMask, m, shader);
    if (!known || a.colorMask != mask) {
        // Bits 0 to 3 stand for red, green, blue and alpha: a mask of 7 writes colour and leaves
        // the target's alpha alone.
        glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
        a.colorMask = mask;
    }
    CompareFunction sc = Resolve(s.stencilComp, m, shader);
    const bool stencil = s.stencil && sc != CompareFunction::Disabled;
    enable(GL_STENCIL_TEST, a.stencil, stencil);
    if (stencil) {
        const GLenum func = Compare(sc);
        const GLint ref = Resolve(s.stencilRef, m, shader);
        const auto readMask = static_cast<GLuint>(Resolve(s.stencilReadMask, m, shader));
        const auto writeMask = static_cast<GLuint>(Resolve(s.stencilWriteMask, m, shader));
        const GLenum fail = Op(Resolve(s.stencilFail, m, shader)), zFail = Op(Resolve(s.stencilZFail, m, shader)),
                     pass = Op(Resolve(s.stencilPass, m, shader));
        if (!known || a.stencilFunc != func || a.stencilRef != ref || a.stencilReadMask != readMask) {
            glStencilFunc(func, ref, readMask);
            a.stencilFunc = func;
            a.stencilRef = ref;
            a.stencilReadMask = readMask;
        }
        if (!known || a.stencilWriteMask != writeMask) {
            glStencilMask(writeMask);
            a.stencilWriteMask = writeMask;
        }
        if (!known || a.stencilFail != fail || a.stencilZFail != zFail || a.stencilPass != pass) {
            glStencilOp(fail, zFail, pass);
            a.stencilFail = fail;
            a.stencilZFail = zFail;
            a.stencilPass = pass;
        }
    }
    _appliedKnown = true;
}

namespace {

// Chooses the GL call by the type the program reports, so the same four floats serve a float, a
// vector or an integer. Integers and booleans take x, rounded. A matrix is set only if m is given,
// and types not listed, such as mat3, are left as they are. GL_FALSE means that the values already
// lie column by column.
void SetValue(const UniformSlot& u, const Vector4& v, const Matrix4x4* m) {
    switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, v.x); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(std::lround(v.x))); break;
        case GL_FLOAT_MAT4:
            if (m != nullptr) glUniformMatrix4fv(u.location, 1, GL_FALSE, m->values.data());
            break;
        default: break;
    }
}

}  // namespace

// The uniforms of one draw, from the material, the globals, the defaults and the view.
static void Bind(GLBackend& backend, ProgramVariant& program, const Material* material, const Shader& shader,
                 const Matrix4x4& objectToWorld, const ViewValues& view, GLuint white, GLuint black, GLuint gray,
                 GLuint bump, const std::vector<Vector2>* taps) {
    // Walks the slots that Compile stored, so uniforms the shader does not use cost nothing. The
    // program has to be in use already, since glUniform calls go to the current one.
    Matrix4x4 vp;
    bool haveVp = false;
    for (const UniformSlot& u : program.uniforms) {
        switch (u.kind) {
            case UniformKind::Builtin: {
                switch (u.builtin) {
                    case Builtin::ObjectToWorld: SetValue(u, {}, &objectToWorld); break;
                    case Builtin::WorldToObject: {
                        Matrix4x4 inv = objectToWorld.inverse();
                        SetValue(u, {}, &inv);
                        break;
                    }
                    case Builtin::MatrixV: SetValue(u, {}, &view.view); break;
                    case Builtin::MatrixP: SetValue(u, {}, &view.projection); break;
                    case Builtin::MatrixVP:
                    case Builtin::MatrixMVP: {
                        // Two built-ins need projection times view, so it is computed at most once
                        // per call. The product applies from right to left: object to world, then
                        // view, then projection.
                        if (!haveVp) {
                            vp = view.projection * view.view;
                            haveVp = true;
                        }
                        Matrix4x4 m = u.builtin == Builtin::MatrixVP ? vp : vp * objectToWorld;
                        SetValue(u, {}, &m);
                        break;
                    }
                    case Builtin::CameraPos:
                        glUniform3f(u.location, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
                        break;
                    case Builtin::Time: {
                        float t = Time::time();
                        // At 40 seconds the shader sees (2, 40, 80, 120).
                        glUniform4f(u.location, t / 20, t, t * 2, t * 3);
                        break;
                    }
                    case Builtin::ScreenParams: {
                        const Rect& v = backend.viewport();
                        // The floor of 1 keeps 1 / w finite for an empty viewport. 800 by 600
                        // gives (800, 600, 1.00125, 1.00167).
                        float w = std::max(1.0f, v.width), h = std::max(1.0f, v.height);
                        glUniform4f(u.location, w, h, 1 + 1 / w, 1 + 1 / h);
                        break;
                    }
                    case Builtin::LightCount: glUniform1i(u.location, view.lightCount); break;
                    case Builtin::LightPosition:
                        // Sends no more entries than the shader's array has, nor more than the
                        // prelude's 8. The address of the first x serves for the whole array, so
                        // the entries have to lie in memory without gaps.
                        glUniform4fv(u.location, std::min(u.size, 8), &view.lightPosition[0].x);
                        break;
                    case Builtin::LightColor: glUniform4fv(u.location, std::min(u.size, 8), &view.lightColor[0].x); break;
                    case Builtin::LightAttenuation:
                        glUniform4fv(u.location, std::min(u.size, 8), &view.lightAttenuation[0].x);
                        break;
                    case Builtin::Ambient:
                        glUniform4f(u.location, view.ambient.r, view.ambient.g, view.ambient.b, view.ambient.a);
                        break;
                    case Builtin::TapOffsets:
                        if (taps != nullptr && !taps->empty())
                            glUniform2fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(taps->size())),
                                         &(*taps)[0].x);
                        break;
                    case Builtin::TapCount:
                        glUniform1i(u.location, taps != nullptr ? static_cast<GLint>(taps->size()) : 0);
                        break;
                    case Builtin::None: break;
                }
                break;
            }
            case UniformKind::Value: {
                const MaterialProperty* p = material != nullptr ? material->Find(u.id) : nullptr;
                // A value on the material hides a global one of the same id, and both hide the
                // shader's default.
                if (p == nullptr) p = Detail::GlobalProperty(u.id);
                if (p != nullptr) {
                    SetValue(u, p->value, &p->matrix);
                } else if (const ShaderProperty* d = shader.FindProperty(u.id)) {
                    // A declared default is a vector, so a matrix property without a value gets
                    // the identity.
                    Matrix4x4 id = Matrix4x4::identity();
                    SetValue(u, d->defaultValue, &id);
                } else {
                    // GL keeps uniform values in the program between draws. Writing zero, rather
                    // than skipping a uniform nobody has set, stops the previous draw's value from
                    // showing through.
                    Matrix4x4 zero;
                    SetValue(u, Vector4(), &zero);
                }
                break;
            }
            case UniformKind::Texture: {
                const Texture* tex = nullptr;
                // An entry with hasTexture set ends the search even if its pointer is null: a
                // material can hide a global texture that way and get the default image.
                if (const MaterialProperty* p = material != nullptr ? material->Find(u.id) : nullptr; p && p->hasTexture)
                    tex = p->texture;
                else if (const MaterialProperty* g = Detail::GlobalProperty(u.id); g && g->hasTexture)
                    tex = g->texture;
                // The unit has to be active before TextureName, which binds the texture to it.
                backend.ActiveTexture(u.unit);
                GLuint name = tex != nullptr ? backend.TextureName(*tex) : 0;
                if (name == 0) {
                    // A missing or unusable texture is replaced by the default that the shader
                    // declares for it. An unknown word, like a sampler without a declaration,
                    // gives white.
                    const ShaderProperty* d = shader.FindProperty(u.id);
                    std::string def = d != nullptr ? d->defaultTexture : "white";
                    name = def == "black" ? black : def == "gray" || def == "grey" ? gray : def == "bump" ? bump : white;
                    backend.BindTexture(name);
                }
                break;
            }
            case UniformKind::ST: {
                const MaterialProperty* p = material != nullptr ? material->Find(u.id) : nullptr;
                if (p == nullptr) p = Detail::GlobalProperty(u.id);
                // Scale goes in xy and offset in zw, the order Z_TRANSFORM_TEX expects. With scale
                // 2 and offset 0.5 a coordinate of 0.25 becomes 1; (1, 1, 0, 0) changes nothing.
                Vector4 st = p != nullptr ? Vector4(p->scale.x, p->scale.y, p->offset.x, p->offset.y) : Vector4(1, 1, 0, 0);
                SetValue(u, st, nullptr);
                break;
            }
            case UniformKind::TexelSize: {
                const MaterialProperty* p = material != nullptr ? material->Find(u.id) : nullptr;
                // Unlike for ST, an entry without a texture is passed over in favour of the
                // globals, because the size belongs to the texture itself.
                if (p == nullptr || !p->hasTexture) p = Detail::GlobalProperty(u.id);
                Vector4 ts = p != nullptr && p->texture != nullptr ? p->texture->texelSize() : Vector4(1, 1, 1, 1);
                SetValue(u, ts, nullptr);
                break;
            }
        }
    }
    // Leaves unit 0 active, so that texture binds made outside this loop do not land on whichever
    // sampler came last.
    backend.ActiveTexture(0);
}

// Draws one submesh into the target and viewport set beforehand. The sequence is upload, program,
// state, uniforms, vertex array, draw. An unusable mesh, a submesh out of range or one without
// indices draws nothing.
void GLBackend::Draw(const DrawCall& call, const ViewValues& view) {
    if (call.mesh == nullptr) return;
    std::string problem;
    if (!Detail::UploadMesh(*call.mesh, problem)) {
        if (problem != "cached") Warn("Mesh: not drawn: " + problem);
        // Zero does not name a mesh's vertex array, so the next mesh's BindVertexArray is sure to
        // reach GL.
        _vao = 0;
        return;
    }
    _vao = 0;  // the upload may have bound another vertex array
    Mesh::Native* n = call.mesh->native();
    if (call.submesh < 0 || call.submesh >= static_cast<int>(n->submeshes.size())) return;
    const auto& range = n->submeshes[static_cast<size_t>(call.submesh)];
    if (range.count == 0) return;
    const Shader* shader = nullptr;
    const Material* used = nullptr;
    CompiledPass* compiled = ProgramFor(call.material, call.pass, &shader, &used);
    // Rebuilds the mask under which ProgramFor stored the variant. For the error shader it stays
    // 0, the mask compiled there.
    uint32_t mask = 0;
    if (used == call.material)
        for (size_t i = 0; i < shader->keywords.size(); ++i)
            if (used->IsKeywordEnabled(shader->keywords[i]) || Shader::IsKeywordEnabled(shader->keywords[i])) mask |= 1u << i;
    ProgramVariant& program = *compiled->variants[mask];
    int passIndex = used == call.material ? call.pass : 0;
    ApplyState(shader->passes[static_cast<size_t>(passIndex)].state, used);
    UseProgram(program.program);
    Bind(*this, program, used, *shader, call.objectToWorld, view, _white, _black, _gray, _bump, nullptr);
    BindVertexArray(n->vao);
    // A mirroring transform (a negative scale) reverses the triangles' winding; as a game engine
    // does, the faces that were in front stay in front.
    const Matrix4x4& m = call.objectToWorld;
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    // A scale of (-1, 1, 1) has determinant -1 and swaps the winding. GL_CW comes back straight
    // after the draw, because the other draw paths count on it.
    if (det < 0) glFrontFace(GL_CCW);
    // The offset is passed as a pointer, but with an index buffer bound GL reads it as a position
    // in that buffer.
    glDrawElements(range.mode, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
    if (det < 0) glFrontFace(GL_CW);
}

// Just remembers the choice; program and state are applied by DrawImmediate, so changes made to
// the material in between take effect. The material has to stay alive while it is set. Null
// selects the built-in vertex colour material.
void GLBackend::SetPass(const Material* material, int pass) {
    _passMaterial = material;
    _passIndex = pass;
}

// Draws loose vertices with the pass remembered by SetPass. The object matrix is the identity, so
// their placement comes from view alone.
void GLBackend::DrawImmediate(int mode, const std::vector<GLVertex>& vertices, const ViewValues& view) {
    if (vertices.empty()) return;
    if (_boundColor == nullptr) BindTarget(nullptr, nullptr);
    std::vector<GLVertex> expanded;
    const std::vector<GLVertex>* v = &vertices;
    GLenum glMode = GL_TRIANGLES;
    switch (mode) {
        case GL::LINES: glMode = GL_LINES; break;
        case GL::LINE_STRIP: glMode = GL_LINE_STRIP; break;
        case GL::TRIANGLE_STRIP: glMode = GL_TRIANGLE_STRIP; break;
        case GL::QUADS:
            // OpenGL ES has no quads, so each four corners become the triangles 0 1 2 and 2 3 0,
            // which keep the winding. Leftover vertices are dropped: 6 vertices give one quad,
            // fewer than 4 give none.
            for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
                const GLVertex* c = &vertices[q];
                for (int k : {0, 1, 2, 2, 3, 0}) expanded.push_back(c[k]);
            }
            v = &expanded;
            break;
        // GL::TRIANGLES and unknown modes are both drawn as triangles.
        default: break;
    }
    if (v->empty()) return;
    const Material* material = _passMaterial != nullptr ? _passMaterial : _colorMaterial.get();
    int pass = _passMaterial != nullptr ? _passIndex : 0;
    const Shader* shader = nullptr;
    const Material* used = nullptr;
    CompiledPass* compiled = ProgramFor(material, pass, &shader, &used);
    uint32_t mask = 0;
    if (used == material)
        for (size_t i = 0; i < shader->keywords.size(); ++i)
            if (used->IsKeywordEnabled(shader->keywords[i]) || Shader::IsKeywordEnabled(shader->keywords[i])) mask |= 1u << i;
    ProgramVariant& program = *compiled->variants[mask];
    ApplyState(shader->passes[static_cast<size_t>(used == material ? pass : 0)].state, used);
    UseProgram(program.program);
    Bind(*this, program, used, *shader, Matrix4x4::identity(), view, _white, _black, _gray, _bump, nullptr);
    BindVertexArray(_immediateVao);
    glBindBuffer(GL_ARRAY_BUFFER, _immediateVbo);
    // The buffer is specified anew at each draw, which lets the driver hand out fresh memory
    // instead of waiting for an earlier draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v->size() * sizeof(GLVertex)), v->data(), GL_STREAM_DRAW);
    glDrawArrays(glMode, 0, static_cast<GLsizei>(v->size()));
}

// Draws the part s of source, in texture coordinates, onto the part d of the bound target, in
// pixels from the bottom left. taps outranks material and selects the multi-tap shader; with
// neither, the plain copy is used. A target has to be bound beforehand, as the projection is made
// from its size.
void GLBackend::DrawQuad(const Texture& source, const Rect& s, const Rect& d, const Material* material, int pass,
                         const std::vector<Vector2>* taps) {
    const Material* m = material;
    if (taps != nullptr) {
        m = _multiTapMaterial.get();
        pass = 0;
    } else if (m == nullptr) {
        m = _copyMaterial.get();
        pass = 0;
    }
    const Shader* shader = nullptr;
    const Material* used = nullptr;
    // The source goes in as "_MainTex" of a copy of the material, so the caller's stays untouched.
    Material withSource(*m);
    withSource.SetTexture("_MainTex", const_cast<Texture*>(&source));
    if (m->shader() != nullptr && m->shader()->declaresProperties && m->shader()->FindProperty("_MainTex") == nullptr) {
        // A shader without "_MainTex" samples nothing from the source; keep its declaration check clean.
        withSource = *m;
    }
    // ProgramFor gets the local copy, so used is compared with the copy's address below and not
    // with the caller's material. A mismatch means that the error material is being drawn.
    CompiledPass* compiled = ProgramFor(&withSource, pass, &shader, &used);
    uint32_t mask = 0;
    if (used == &withSource)
        for (size_t i = 0; i < shader->keywords.size(); ++i)
            if (used->IsKeywordEnabled(shader->keywords[i]) || Shader::IsKeywordEnabled(shader->keywords[i])) mask |= 1u << i;
    ProgramVariant& program = *compiled->variants[mask];
    ApplyState(shader->passes[static_cast<size_t>(used == &withSource ? pass : 0)].state, used);
    UseProgram(program.program);
    ViewValues view;
    float W = static_cast<float>(_boundColor->_width), H = static_cast<float>(_boundColor->_height);
    // One unit is one pixel of the target: in a target 800 wide, x = 400 lands in the middle.
    view.projection = Matrix4x4::Ortho(0, W, 0, H, -1, 1);
    Rect saved = _viewport;
    // The projection covers the whole target, so the viewport has to as well. It is set before
    // Bind, which derives z_ScreenParams from it, and the caller's viewport is put back after the
    // draw.
    SetViewport(Rect(0, 0, W, H));
    Bind(*this, program, used, *shader, Matrix4x4::identity(), view, _white, _black, _gray, _bump, taps);
    GLVertex q[6];
    auto corner = [&](int i, float x, float y, float u, float v) {
        q[i].position = Vector3(x, y, 0);
        q[i].uv0 = Vector2(u, v);
    };
    // Two triangles, 0 1 2 and 3 4 5, both clockwise for a rectangle of positive size and
    // therefore front faces. Corners 2 and 3 coincide, as do 1 and 4: they are the ends of the
    // shared diagonal.
    corner(0, d.x, d.y, s.x, s.y);
    corner(1, d.x, d.yMax(), s.x, s.yMax());
    corner(2, d.xMax(), d.y, s.xMax(), s.y);
    corner(3, d.xMax(), d.y, s.xMax(), s.y);
    corner(4, d.x, d.yMax(), s.x, s.yMax());
    corner(5, d.xMax(), d.yMax(), s.xMax(), s.yMax());
    BindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof q, q, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    SetViewport(saved);
}

}  // namespace Engine
