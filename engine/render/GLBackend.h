#pragma once
// Inside the renderer only: the one place that speaks OpenGL ES and EGL. It owns the context,
// every GPU object (textures, framebuffers, buffers, programs), the bound target and the GL
// state, and draws a mesh or immediate vertices with a material's pass. Nothing outside
// engine/render includes this header. Main thread.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// The values a draw takes from where it is drawn: the view, the projection, the camera and the
// lights. A camera fills them when it starts; immediate drawing takes GL's matrices.
struct ViewValues {
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    int lightCount = 0;
    Vector4 lightPosition[8];
    Vector4 lightColor[8];
    Vector4 lightAttenuation[8];
    Color ambient;
};

// A compiled variant of a pass: the program and where its uniforms come from.
struct CompiledPass;

class GLBackend {
public:
    // The backend, with its context current; null when no context could be made (logged once).
    static GLBackend* Get();
    // Whether a backend exists (never makes one): freeing GPU objects asks this.
    static GLBackend* Existing();

    // Capabilities.
    bool SupportsCompressed(TextureFormat format) const;
    bool ColorRenderable(RenderTextureFormat format) const;
    const std::string& description() const { return _description; }
    int maxTextureSize() const { return _maxTextureSize; }

    // Targets. Null colour is the screen (RenderPipeline::screen()).
    void BindTarget(RenderTexture* color, RenderTexture* depth);
    RenderTexture* boundColor() const { return _boundColor; }
    // The bound target is drawn into again (without being bound anew): what was read of it before
    // is out of date.
    void DrawingAgain();
    void SetViewport(const Rect& pixels);
    const Rect& viewport() const { return _viewport; }
    // Clears within the viewport.
    void Clear(bool depth, bool color, const Color& c, float depthValue = 1, bool stencil = true);
    // Makes sure the render texture exists on the GPU with its current pixels.
    bool Prepare(RenderTexture& target);
    // The active texture unit and its 2D texture, each sent only when it changes.
    void ActiveTexture(int unit);
    void BindTexture(GLuint name);
    void ReadPixels(RenderTexture& target, std::vector<Color>& out);
    // One pixel of the target (x right, y up), as ReadPixels would give it.
    Color ReadPixel(RenderTexture& target, int x, int y);
    // The same as 8-bit RGBA, four bytes a pixel, rows bottom up.
    void ReadPixels8(RenderTexture& target, std::vector<uint8_t>& out);
    // Reads a rectangle of the bound target as RGBA floats, rows bottom up.
    void ReadBoundPixels(int x, int y, int w, int h, std::vector<Color>& out);
    void Release(RenderTexture& target);

    // Textures: the GPU name, uploaded or synchronised as needed; 0 when it cannot be.
    GLuint TextureName(const Texture& texture);
    static void FreeTexture(GLuint name);

    // Drawing.
    struct DrawCall {
        const Mesh* mesh = nullptr;
        int submesh = 0;
        const Material* material = nullptr;
        int pass = 0;
        Matrix4x4 objectToWorld = Matrix4x4::identity();
    };
    void Draw(const DrawCall& call, const ViewValues& view);
    // Immediate vertices (GL) in the given mode, with the current pass.
    void DrawImmediate(int mode, const std::vector<GLVertex>& vertices, const ViewValues& view);
    // The pass GL and DrawMeshNow use (null material: vertex colours).
    void SetPass(const Material* material, int pass);
    const Material* passMaterial() const { return _passMaterial; }
    int passIndex() const { return _passIndex; }
    // A full-target quad through a material pass with `source` as "_MainTex" (null material: a
    // plain copy); texture coordinates from sourceRect, into the pixel rectangle dest of the
    // bound target (y up).
    void DrawQuad(const Texture& source, const Rect& sourceRect, const Rect& destPixels, const Material* material,
                  int pass, const std::vector<Vector2>* tapOffsets = nullptr);
    void Finish();

    // Frees a mesh's GPU copy.
    static void FreeMesh(Mesh::Native* native);

private:
    GLBackend();
    bool Init();
    CompiledPass* Compile(const Shader& shader, int pass, uint32_t mask);
    CompiledPass* ProgramFor(const Material* material, int pass, const Shader** shaderOut, const Material** used);
    void ApplyState(const RenderState& state, const Material* material);
    void UploadTexture2D(const Texture2D& texture);
    void ApplySampler(const Texture& texture, bool mips);
    GLuint FramebufferFor(GLuint colorTexture, GLuint depthBuffer);
    // The multisampled buffers of an anti-aliased target, when its format and the device allow.
    void MakeSampleBuffers(RenderTexture& target);
    // Copies the samples into the target's texture when they hold draws it has not had (with
    // `leave`, also the depth and stencil, and drawing stays on the texture from then on).
    void ResolveSamples(RenderTexture& target, bool leave);
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vao);
    void Warn(const std::string& message);
    // Runs read() with the target's framebuffer bound (and the previous binding back after).
    template <typename Read>
    void ReadFrom(RenderTexture& target, Read read);

    std::string _description;
    int _maxTextureSize = 2048;
    bool _softwareRasterizer = false;  // Mesa's llvmpipe or softpipe
    std::set<std::string> _extensions;
    std::set<std::string> _warned;
    RenderTexture* _boundColor = nullptr;
    RenderTexture* _boundDepth = nullptr;
    GLuint _boundFramebuffer = 0;
    Rect _viewport;
    // Framebuffers by (colour texture, depth buffer).
    std::map<std::pair<GLuint, GLuint>, GLuint> _framebuffers;
    GLuint _white = 0, _black = 0, _gray = 0, _bump = 0;
    GLuint _immediateVao = 0, _immediateVbo = 0;
    GLuint _quadVao = 0, _quadVbo = 0;
    const Material* _passMaterial = nullptr;
    int _passIndex = 0;
    GLuint _program = 0;
    GLuint _vao = 0;
    // The fixed-function state ApplyState last set, so that it sends only what changes; not
    // known (every call sent) after code elsewhere in the backend touched it.
    struct AppliedState {
        bool blend = false;
        GLenum blendSrc = 0, blendDst = 0;
        bool depthTest = false;
        GLenum depthFunc = 0;
        bool depthMask = false;
        bool cull = false;
        GLenum cullFace = 0;
        int colorMask = -1;
        bool stencil = false;
        GLenum stencilFunc = 0;
        GLint stencilRef = 0;
        GLuint stencilReadMask = 0, stencilWriteMask = 0;
        GLenum stencilFail = 0, stencilZFail = 0, stencilPass = 0;
    };
    AppliedState _applied;
    // The 2D texture bound on each unit and the active unit (-1 and ~0: not known yet).
    static constexpr int TextureUnits = 32;
    std::array<GLuint, TextureUnits> _unitTextures = MakeUnknownUnits();
    int _activeUnit = -1;
    static constexpr std::array<GLuint, TextureUnits> MakeUnknownUnits() {
        std::array<GLuint, TextureUnits> units{};
        for (GLuint& u : units) u = ~0u;
        return units;
    }
    void ForgetTexture(GLuint name);
    bool _appliedKnown = false;
    // Engine shaders the backend draws with itself.
    const Shader* _errorShader = nullptr;
    const Shader* _colorShader = nullptr;
    const Shader* _copyShader = nullptr;
    const Shader* _multiTapShader = nullptr;
    std::unique_ptr<Material> _copyMaterial;
    std::unique_ptr<Material> _colorMaterial;
    std::unique_ptr<Material> _multiTapMaterial;
    std::unique_ptr<Material> _errorMaterial;
    float _startSeconds = 0;
};

}  // namespace Engine
