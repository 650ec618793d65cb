/*
 * Draws small scenes on the GL device into offscreen targets and compares single pixels read back
 * with colours worked out by hand. The fixture resets the frame loop and the global shader values
 * around each test, since both outlive a test, and builds cameras and quads at known places. Tests
 * mostly render one camera directly; those about camera order and the screen go through
 * RenderFrame or a step of the frame loop. Scene objects refer to the meshes, materials and
 * targets by pointer, so these must live as long as anything renders. Pixel coordinates count from
 * the lower left, and probes stay clear of edges, where rasterization would decide the colour.
 */
#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/testing/Pictures.h"

using namespace Engine;

namespace {

// A unit square in the xy plane facing -z (towards a camera that looks along +z).
Mesh Quad() {
    Mesh m;
    m.vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    m.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The corners are bottom left, top left, bottom right, top right. Both triangles share the
    // edge between corners 1 and 2 and run clockwise as seen from -z, which makes that side the
    // front.
    m.triangles = {0, 1, 2, 2, 1, 3};
    m.RecalculateBounds();
    return m;
}

// A sphere of radius 1 with outward normals, front faces outside.
Mesh Sphere(int rings = 24, int segments = 48) {
    Mesh m;
    std::vector<Vector3> v, n;
    std::vector<int> t;
    // Both loops include their end, so the defaults give 25 x 49 = 1225 vertices. The last column
    // repeats the first one's positions, which lets the last segment close the sphere without
    // wrapping its indices.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // Runs from -90 degrees at r = 0 to +90 degrees at r = rings; with 24 rings, r = 12 is
            // the equator.
            float lat = 3.14159265f * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
            float lon = 2 * 3.14159265f * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 p(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            v.push_back(p);
            // On a sphere of radius 1 about the origin a point is also its own unit normal.
            n.push_back(p);
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row is segments + 1 vertices long, so b lies directly above a. With 48 segments, r
            // = 1 and s = 2 give a = 51 and b = 100.
            int a = r * (segments + 1) + s, b = a + segments + 1;
            for (int i : {a, b, a + 1, b, b + 1, a + 1}) t.push_back(i);  // clockwise seen from outside
        }
    m.vertices = v;
    m.normals = n;
    m.triangles = t;
    m.RecalculateBounds();
    return m;
}

// Alpha counts like the other channels, so a target cleared to transparent black differs from one
// cleared to opaque black.
bool NearWithin(Color a, Color b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

// An 8-bit channel moves in steps of 1/255, about 0.004, so 0.02 forgives some five steps of
// rounding and still tells the test colours apart.
bool Near(Color a, Color b) { return NearWithin(a, b, 0.02f); }

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The macro names its first argument twice: when a check fails, the pixel is read a second time
// for the message.
#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(Near, actual, expected) << Describe(actual)

// A shader of one colour "_Color" with the given further declarations and pass state.
bool RegisterColorShader(const std::string& name, const std::string& declarations) {
    // The declarations go in ahead of GLSLPROGRAM, so they may hold further properties as well as
    // the pass and its state, and must end with a line break. The answer covers the registration
    // only; GLSL that does not compile can still be registered, as Test/Broken shows below.
    return Shader::RegisterSource("Shader \"" + name + "\"\nProperty Color _Color 1 1 1 1\n" + declarations + R"(GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
void main() { z_FragColor = _Color; }
#endif
ENDGLSL
)",
                                  "test");
}

// Collects the error lines logged while it lives. The handler captures this, so the object must
// stay where it was made, and errors is declared before the connection so that the list exists
// before a line can arrive.
struct LogLines {
    std::vector<std::string> errors;
    Connection connection = Log::MessageReceived().Subscribe([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    int Count(const std::string& part) const {
        int n = 0;
        // Adds one for each line that holds the text, however often the text occurs within that
        // line.
        for (const auto& e : errors) n += e.find(part) != std::string::npos;
        return n;
    }
};

// Each test gets its own fixture object and so its own quad mesh, while the scene, the shader
// globals and the ambient light are shared by the whole process and have to be put back by hand.
class RenderPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Shader::ResetGlobals();
        // Black ambient light lets the unlit side of a body read as zero, which the sphere test
        // relies on.
        RenderSettings::ambientLight = Color(0, 0, 0, 1);
        // A fatal failure here makes the test framework skip the test's body, so no test draws
        // without a device; TearDown still runs.
        ASSERT_TRUE(GraphicsDevice::Available()) << "the offscreen GL context must exist";
    }
    void TearDown() override {
        FrameLoop::Reset();
        Shader::ResetGlobals();
        RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
        // Takes the render step out of the frame loop again, for the test that installs it; for
        // the others it changes nothing.
        RenderPipeline::Uninstall();
    }

    // A camera at (0, 0, -10) looking along +z into the target.
    Camera& MakeCamera(RenderTexture* target, Color background = Color(0, 0, 1, 1)) {
        auto& o = GameObject::Create("camera");
        o.transform().SetPosition(Vector3(0, 0, -10));
        auto& c = o.AddComponent<Camera>();
        // Null makes the camera draw to the screen, as the frame loop test below does.
        c.targetTexture = target;
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = background;
        return c;
    }

    // A quad object at a place and size with its own material.
    MeshRenderer& MakeQuad(const std::string& name, Vector3 position, float size, Material* material) {
        auto& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        // The mesh is one unit across, so the scale is the quad's edge length in the world as long
        // as no scaled parent is added.
        o.transform().SetLocalScale(Vector3(size, size, size));
        // All quads of a test share this one mesh, so changing it would change every one of them.
        o.AddComponent<MeshFilter>().SetSharedMesh(&_quad);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(material);
        return r;
    }

    // A member rather than a local, so that it outlives the body of the test whose objects point
    // to it.
    Mesh _quad = Quad();
};

TEST_F(RenderPipelineTest, AQuadOfKnownColourLandsOnThePixelsItsCameraProjectsItTo) {
    RenderTexture target(96, 64, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor("_Color", Color(1, 0, 0, 1));
    MakeQuad("quad", Vector3(2, 1, 0), 3, &red);
    camera.Render();
    Testing::SavePicture(target, "quad");
    // The quad spans (0.5, -0.5) to (3.5, 2.5) in the world; its corners project to pixels.
    Vector3 lo = camera.WorldToScreenPoint(Vector3(0.5f, -0.5f, 0));
    Vector3 hi = camera.WorldToScreenPoint(Vector3(3.5f, 2.5f, 0));
    Vector3 mid = camera.WorldToScreenPoint(Vector3(2, 1, 0));
    // The projected corners are cut to whole pixels, so the probes step one or two pixels inward
    // for the quad's colour and two outward for the background.
    EXPECT_COLOR(target.GetPixel(static_cast<int>(mid.x), static_cast<int>(mid.y)), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(static_cast<int>(lo.x) + 1, static_cast<int>(lo.y) + 1), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(static_cast<int>(hi.x) - 2, static_cast<int>(hi.y) - 2), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(static_cast<int>(lo.x) - 2, static_cast<int>(mid.y)), Color(0, 0, 1, 1));
    EXPECT_COLOR(target.GetPixel(static_cast<int>(hi.x) + 2, static_cast<int>(mid.y)), Color(0, 0, 1, 1));
    EXPECT_COLOR(target.GetPixel(static_cast<int>(mid.x), static_cast<int>(hi.y) + 2), Color(0, 0, 1, 1));
    // The screen centre is the camera's axis: the quad does not cover it.
    EXPECT_COLOR(target.GetPixel(47, 31), Color(0, 0, 1, 1));

    // Orthographic: half height 4 over 64 pixels, so 8 pixels a unit, centred.
    camera.orthographic = true;
    camera.orthographicSize = 4;
    camera.Render();
    EXPECT_COLOR(target.GetPixel(48 + 16, 32 + 8), Color(1, 0, 0, 1));   // (2, 1)
    // The quad spans x = 0.5 to 3.5, which is columns 52 to 76 at 8 pixels a unit; column 50 is
    // just outside.
    EXPECT_COLOR(target.GetPixel(48 + 2, 32 + 8), Color(0, 0, 1, 1));    // x = 0.25: left of the quad
    EXPECT_COLOR(target.GetPixel(48 + 6, 32 - 2), Color(1, 0, 0, 1));    // (0.75, -0.25)
}

TEST_F(RenderPipelineTest, ASphereLitFromPlusXIsBrightOnItsPlusXSideAndDarkOnTheOther) {
    RenderTexture target(64, 64, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target, Color(0, 0, 0, 1));
    // At distance 10 this view reaches about 1.76 units to each side of the axis: the sphere fills
    // over half of the picture, and the point at x = 1.3 is still inside it.
    camera.fieldOfView = 20;
    Mesh sphere = Sphere();
    Material lit(Shader::Find("Lit/Diffuse"));
    auto& body = GameObject::Create("sphere");
    body.AddComponent<MeshFilter>().SetSharedMesh(&sphere);
    body.AddComponent<MeshRenderer>().SetSharedMaterial(&lit);
    // The light shines along -x: it stands on the +x side.
    auto& sun = GameObject::Create("sun");
    // Forward becomes -x, and CameraLights passes on the opposite of forward, +x, as the direction
    // towards the light.
    sun.transform().SetRotation(Quaternion::LookRotation(Vector3(-1, 0, 0)));
    sun.AddComponent<Light>().type = LightType::Directional;
    camera.Render();
    Testing::SavePicture(target, "sphere");
    // Both points lie close to the surface on the camera's side. The normal at the eastern one
    // meets the light with a cosine near 0.7, hence the bound of 0.6 below; at the western one the
    // cosine is negative and no light arrives.
    Vector3 east = camera.WorldToScreenPoint(Vector3(0.7f, 0, -0.7f));
    Vector3 west = camera.WorldToScreenPoint(Vector3(-0.7f, 0, -0.7f));
    Vector3 outside = camera.WorldToScreenPoint(Vector3(1.3f, 0, 0));
    Color bright = target.GetPixel(static_cast<int>(east.x), static_cast<int>(east.y));
    Color dark = target.GetPixel(static_cast<int>(west.x), static_cast<int>(west.y));
    EXPECT_GT(bright.r, 0.6f) << Describe(bright);
    EXPECT_LT(dark.r, 0.02f) << Describe(dark);
    EXPECT_COLOR(target.GetPixel(static_cast<int>(outside.x), static_cast<int>(outside.y)), Color(0, 0, 0, 1));

    // A point light on the -x side, in reach, lights that side instead; ambient lifts the rest.
    sun.SetActive(false);
    auto& lamp = GameObject::Create("lamp");
    lamp.transform().SetPosition(Vector3(-3, 0, -1));
    auto& point = lamp.AddComponent<Light>();
    point.type = LightType::Point;
    point.range = 20;
    RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f, 1);
    camera.Render();
    Testing::SavePicture(target, "sphere-point");
    // The camera has not moved, so the earlier pixels still hold. The western normal meets the
    // lamp with a cosine near 0.79, and the bound of 0.5 leaves room for the loss with distance;
    // the eastern side faces away and keeps only the ambient 0.1.
    EXPECT_GT(target.GetPixel(static_cast<int>(west.x), static_cast<int>(west.y)).r, 0.5f);
    EXPECT_NEAR(target.GetPixel(static_cast<int>(east.x), static_cast<int>(east.y)).r, 0.1f, 0.02f);
}

TEST_F(RenderPipelineTest, RenderQueuesOrderTheDrawsWhateverTheOrderOfCreation) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    // Two quads at the same place: with the depth test passing on equal depths, the later draw wins.
    Material first(Shader::Find("Unlit/Color")), second(Shader::Find("Unlit/Color"));
    first.SetColor("_Color", Color(0, 1, 0, 1));
    second.SetColor("_Color", Color(1, 0, 0, 1));
    first.SetRenderQueue(2001);   // made first, drawn last
    second.SetRenderQueue(1999);
    // The quads coincide exactly, so depth cannot choose between them and the pixel shows which
    // was drawn last.
    MakeQuad("a", Vector3(), 4, &first);
    MakeQuad("b", Vector3(), 4, &second);
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(0, 1, 0, 1));
    first.SetRenderQueue(1999);
    second.SetRenderQueue(2001);
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 0, 1));
    // Within one queue the renderers draw in the order they were made.
    second.SetRenderQueue(1999);
    // Both materials are at 1999 now. The pipeline sorts by queue with a stable sort, so "a" still
    // comes before "b" and the red one stays on top.
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 0, 1));
    // A queue read from the shader: the transparent shader's 3000 draws after 2000 + 10 x order.
    Material overlay(Shader::Find("Unlit/Transparent"));
    overlay.SetColor("_Color", Color(1, 1, 1, 0.5f));
    first.SetRenderQueue(-1);
    // This comes to 2030, still below the overlay's 3000, so the red is in place before the
    // overlay blends over it.
    second.SetRenderQueue(2000 + 10 * 3);
    // One unit nearer to the camera, so the depth test lets it through over the quads already
    // drawn.
    MakeQuad("c", Vector3(0, 0, -1), 4, &overlay);
    camera.Render();
    EXPECT_EQ(overlay.renderQueue(), 3000);
    // Blended over the red by half: the alpha blends too, 0.5 x 0.5 + 1 x 0.5.
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0.5f, 0.5f, 0.75f));
}

// An orthographic camera (an interface's) draws one queue in the order of the tree: a later
// sibling over an earlier one and a child over its parent, whenever each was made; roots in the
// order their first renderer was made.
TEST_F(RenderPipelineTest, AnOrthographicCameraDrawsOneQueueInTheOrderOfTheTree) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    camera.orthographic = true;
    camera.orthographicSize = 4;
    Material green(Shader::Find("Unlit/Color")), red(Shader::Find("Unlit/Color")), white(Shader::Find("Unlit/Color"));
    green.SetColor("_Color", Color(0, 1, 0, 1));
    red.SetColor("_Color", Color(1, 0, 0, 1));
    white.SetColor("_Color", Color(1, 1, 1, 1));
    auto& root = GameObject::Create("root");
    auto& first = GameObject::Create("first", &root);
    auto& second = GameObject::Create("second", &root);
    // The sort key is the root's rank followed by the sibling indices downward. Under second this
    // quad gets 0, 1, 0, and the later one under first gets 0, 0, 0, so the later one is drawn
    // earlier.
    MeshRenderer& top = MakeQuad("top", Vector3(), 4, &red);
    top.gameObject().SetParent(&second);
    // Made after the red one, but under the earlier sibling: drawn beneath it.
    MeshRenderer& late = MakeQuad("late", Vector3(), 4, &green);
    late.gameObject().SetParent(&first);
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 0, 1));
    // A child of the red quad's object, made last of all, over its parent.
    MeshRenderer& child = MakeQuad("child", Vector3(), 2, &white);
    child.gameObject().SetParent(&top.gameObject());
    // The parent is already scaled by 4, so a half here makes the child 2 units across. Its key 0,
    // 1, 0, 0 extends its parent's and therefore sorts after it.
    child.transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 1, 1, 1));
    // At 4 pixels a unit the child reaches 4 pixels from the centre and the red quad 8, so 6
    // pixels up shows the red one beside the child.
    EXPECT_COLOR(target.GetPixel(16, 22), Color(1, 0, 0, 1));
    // A perspective camera keeps the order in which they were made: the green one last.
    child.gameObject().SetActive(false);
    camera.orthographic = false;
    // Without the orthographic flag the pipeline sorts by queue alone and leaves the tree out of
    // it.
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(0, 1, 0, 1));
}

TEST_F(RenderPipelineTest, DepthHidesWhatIsBehindUnlessTheMaterialTurnsTheTestOff) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    // A property name in brackets takes that pass state from the material, so two materials of one
    // shader can test depth differently.
    ASSERT_TRUE(RegisterColorShader("Test/DepthSwitch", "Property Float _ZTest 4\nPass\nZTest [_ZTest]\n"));
    Material nearer(Shader::Find("Test/DepthSwitch")), farther(Shader::Find("Test/DepthSwitch"));
    nearer.SetColor("_Color", Color(1, 0, 0, 1));
    farther.SetColor("_Color", Color(0, 1, 0, 1));
    MakeQuad("near", Vector3(0, 0, 0), 2, &nearer);
    // It shares the nearer quad's queue and is made after it, so it is drawn second: only the
    // depth test keeps it from covering the red.
    MakeQuad("far", Vector3(0, 0, 5), 6, &farther);  // drawn after, behind
    camera.Render();
    // 2.8 pixels a unit at the near quad: it covers 16 +- 2.8; the far one 16 +- 5.5.
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(14, 17), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(11, 16), Color(0, 1, 0, 1));  // only the far quad reaches there
    EXPECT_COLOR(target.GetPixel(2, 2), Color(0, 0, 1, 1));
    // Set on the farther material alone. Being drawn last, it now covers the nearer quad in spite
    // of its depth.
    farther.SetFloat("_ZTest", static_cast<float>(CompareFunction::Always));
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(0, 1, 0, 1));
}

TEST_F(RenderPipelineTest, TheStencilComparisonOfAMaterialCutsWhereTheMaskWasDrawn) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    // The mask must leave nothing but its stencil value. Queue 1000 puts it before the body,
    // ColorMask 0 hides its white, and ZWrite Off matters because the mask stands nearer than the
    // body: had it written depth, the body would fail the depth test behind it.
    ASSERT_TRUE(Shader::RegisterSource(R"(Shader "Test/StencilMask"
Queue 1000
Pass
ColorMask 0 ZWrite Off
Stencil Ref 1 Comp Always Pass Replace
GLSLPROGRAM
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
void main() { z_FragColor = vec4(1.0); }
#endif
ENDGLSL
)",
                                       "test"));
    ASSERT_TRUE(RegisterColorShader("Test/StencilCut",
                                    "Property Float _StencilInteriorComp 8\nPass\nStencil Ref 1 Comp [_StencilInteriorComp]\n"));
    Material mask(Shader::Find("Test/StencilMask")), body(Shader::Find("Test/StencilCut"));
    body.SetColor("_Color", Color(1, 1, 0, 1));
    // It spans x = -4 to 0, so its right edge falls on the middle of the picture, between the
    // probes at columns 8 and 24.
    MakeQuad("mask", Vector3(-2, 0, -1), 4, &mask);  // covers the left half
    MakeQuad("body", Vector3(0, 0, 0), 8, &body);
    // Renders anew at each call, so the two pixels show the comparison value set just before it.
    auto probe = [&] {
        camera.Render();
        return std::pair{target.GetPixel(8, 16), target.GetPixel(24, 16)};
    };
    auto [left, right] = probe();  // "always": everywhere
    EXPECT_COLOR(left, Color(1, 1, 0, 1));
    EXPECT_COLOR(right, Color(1, 1, 0, 1));
    body.SetFloat("_StencilInteriorComp", 3);  // equal: only inside the mask
    std::tie(left, right) = probe();
    EXPECT_COLOR(left, Color(1, 1, 0, 1));
    EXPECT_COLOR(right, Color(0, 0, 1, 1));
    body.SetFloat("_StencilInteriorComp", 6);  // not equal: only outside it
    std::tie(left, right) = probe();
    EXPECT_COLOR(left, Color(0, 0, 1, 1));
    EXPECT_COLOR(right, Color(1, 1, 0, 1));
}

TEST_F(RenderPipelineTest, GlobalValuesAndKeywordsReachEveryMaterial) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    // The two HD uniforms have no Property line, so their values come from the shader globals;
    // _Own is declared and belongs to each material. The BLUR_ON variant paints black without
    // reading any of them, which makes the switch plain to see.
    ASSERT_TRUE(Shader::RegisterSource(R"(Shader "Test/GlobalTint"
Property Color _Own 1 1 1 1
Keywords BLUR_ON
Pass
GLSLPROGRAM
uniform vec4 _ColorHD;
uniform vec4 _ShadowIntensityHD;
#ifdef VERTEX
void main() { gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _Own;
void main() {
#ifdef BLUR_ON
    z_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
#else
    z_FragColor = _ColorHD * _Own * _ShadowIntensityHD.x;
#endif
}
#endif
ENDGLSL
)",
                                       "test"));
    Material a(Shader::Find("Test/GlobalTint")), b(Shader::Find("Test/GlobalTint"));
    // At about 2.8 pixels a unit the quads are some 8 pixels wide and centred near columns 10.5
    // and 21.5, so the probes at 9 and 23 fall well inside.
    MakeQuad("a", Vector3(-2, 0, 0), 3, &a);
    MakeQuad("b", Vector3(2, 0, 0), 3, &b);
    Shader::SetGlobalColor("_ColorHD", Color(1, 1, 0, 1));
    Shader::SetGlobalVector("_ShadowIntensityHD", Vector4(1, 0, 0, 0));
    camera.Render();
    EXPECT_COLOR(target.GetPixel(9, 16), Color(1, 1, 0, 1));
    EXPECT_COLOR(target.GetPixel(23, 16), Color(1, 1, 0, 1));
    Shader::SetGlobalColor("_ColorHD", Color(0, 1, 1, 1));
    b.SetColor("_Own", Color(1, 0, 1, 1));  // a material's own value multiplies in
    camera.Render();
    EXPECT_COLOR(target.GetPixel(9, 16), Color(0, 1, 1, 1));
    // Channel by channel, the global (0, 1, 1) times the material's own (1, 0, 1) leaves (0, 0,
    // 1).
    EXPECT_COLOR(target.GetPixel(23, 16), Color(0, 0, 1, 1));
    // A keyword on for everyone switches every material to its variant; one of its own too.
    Shader::EnableKeyword("BLUR_ON");
    camera.Render();
    EXPECT_COLOR(target.GetPixel(9, 16), Color(0, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(23, 16), Color(0, 0, 0, 1));
    Shader::DisableKeyword("BLUR_ON");
    a.EnableKeyword("BLUR_ON");
    camera.Render();
    EXPECT_COLOR(target.GetPixel(9, 16), Color(0, 0, 0, 1));
    // The keyword is on for a alone, so b keeps the tinted blue from before.
    EXPECT_COLOR(target.GetPixel(23, 16), Color(0, 0, 1, 1));
}

TEST_F(RenderPipelineTest, AnUnknownShaderOrAnUndeclaredPropertyDrawsTheFallbackAndIsLoggedOnce) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    // Subscribed before the materials are made, so that a line logged at their making counts as
    // well as one logged while drawing.
    LogLines log;
    Material missing(std::string("Surface/NoSuchShader"));
    missing.name = "Missing";
    Material stray(Shader::Find("Unlit/Color"));
    stray.name = "Stray";
    stray.SetFloat("_NotDeclared", 1);
    MakeQuad("missing", Vector3(-2, 0, 0), 3, &missing);
    MakeQuad("stray", Vector3(2, 0, 0), 3, &stray);
    camera.Render();
    // The second render gives each message the chance to come again; the counts of 1 below show
    // that it does not.
    camera.Render();
    EXPECT_COLOR(target.GetPixel(9, 16), Color(1, 0, 1, 1));
    EXPECT_COLOR(target.GetPixel(23, 16), Color(1, 0, 1, 1));
    EXPECT_EQ(log.Count("no shader is named 'Surface/NoSuchShader'"), 1);
    EXPECT_EQ(log.Count("'_NotDeclared', which shader 'Unlit/Color' does not declare"), 1);
    // A shader file that does not compile is logged too, and drawn as the fallback.
    ASSERT_TRUE(Shader::RegisterSource("Shader \"Test/Broken\"\nPass\nGLSLPROGRAM\nvoid main() { nonsense; }\nENDGLSL\n", "test"));
    Material broken(Shader::Find("Test/Broken"));
    // About 3 pixels wide at the centre, it fits into the gap between the other two quads, so the
    // probe sees no fallback colour but its own.
    MakeQuad("broken", Vector3(0, 0, -1), 1, &broken);
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 1, 1));
    EXPECT_EQ(log.Count("Shader 'Test/Broken' pass 0 does not compile"), 1);
}

TEST_F(RenderPipelineTest, CamerasDrawInDepthOrderTheirLayersIntoTheirRectanglesAsTheirFlagsClear) {
    RenderTexture target(40, 20, 24, RenderTextureFormat::ARGB32);
    Camera& back = MakeCamera(&target, Color(0, 0, 1, 1));
    Camera& front = MakeCamera(&target, Color(1, 1, 1, 1));
    front.depth = 1;
    back.depth = 0;
    front.rect = Rect(0.5f, 0, 0.5f, 1);
    front.clearFlags = CameraClearFlags::Depth;  // keeps what the back camera drew
    // The name has to exist before GetMask and NameToLayer look it up below.
    LayerMask::SetLayerName(8, "Overlay");
    back.cullingMask = 1 << 0;
    front.cullingMask = LayerMask::GetMask({"Overlay"});
    Material red(Shader::Find("Unlit/Color")), green(Shader::Find("Unlit/Color"));
    red.SetColor("_Color", Color(1, 0, 0, 1));
    green.SetColor("_Color", Color(0, 1, 0, 1));
    // 50 units across, it fills the whole view of the back camera, so a pixel of another colour
    // must come from the front camera.
    MakeQuad("world", Vector3(0, 0, 0), 50, &red).gameObject().SetLayer(0);
    MakeQuad("marker", Vector3(0, 0, 0), 1, &green).gameObject().SetLayer(LayerMask::NameToLayer("Overlay"));
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &front}));
    RenderPipeline::RenderFrame();
    Testing::SavePicture(target, "cameras");
    EXPECT_COLOR(target.GetPixel(5, 10), Color(1, 0, 0, 1));   // back camera: the world, no marker
    // The marker would cover this pixel, close to the back camera's own axis, if the culling mask
    // let layer 8 through; it is also the last column before the front camera's rectangle.
    EXPECT_COLOR(target.GetPixel(19, 10), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(30, 10), Color(0, 1, 0, 1));  // front camera's centre: the marker
    EXPECT_COLOR(target.GetPixel(37, 3), Color(1, 0, 0, 1));   // and around it the back camera's picture
    // A solid clear of the front camera clears only its rectangle.
    front.clearFlags = CameraClearFlags::SolidColor;
    RenderPipeline::RenderFrame();
    EXPECT_COLOR(target.GetPixel(37, 3), Color(1, 1, 1, 1));
    EXPECT_COLOR(target.GetPixel(5, 3), Color(1, 0, 0, 1));
    // A disabled camera is not drawn by the frame.
    front.SetEnabled(false);
    // Wipes out the white the front camera left, so the red found afterwards must have been drawn
    // by this frame.
    target.Clear(Color(0, 0, 0, 0));
    RenderPipeline::RenderFrame();
    EXPECT_COLOR(target.GetPixel(37, 3), Color(1, 0, 0, 1));
}

// Inverts the colours of the camera's picture through a material of its own.
class Invert : public Component, public ImageEffect {
public:
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // The destination is passed on as it came, null included. For the last effect the pipeline
        // has set the camera's pixel rectangle as the place where a blit into the camera's target
        // lands.
        Graphics::Blit(*source, destination, material, 0);
        ++calls;
        // Only the width is kept: the source is a temporary that the pipeline releases after this
        // call.
        sourceWidth = source->width();
    }
    // The shader is looked up when the component is made, so the test registers it before adding
    // the first Invert.
    Material material{Shader::Find("Test/Invert")};
    int calls = 0;
    int sourceWidth = 0;
};

TEST_F(RenderPipelineTest, ImageEffectsPassTheCameraPictureOnToItsTarget) {
    // The pass has to cover every pixel whatever the destination holds, so it neither tests nor
    // writes depth and culls no side. Alpha is set to 1 rather than inverted.
    ASSERT_TRUE(Shader::RegisterSource(R"(Shader "Test/Invert"
Property Texture _MainTex white
Pass
ZTest Always ZWrite Off Cull Off
GLSLPROGRAM
#ifdef VERTEX
out vec2 uv;
void main() { uv = z_TexCoord0; gl_Position = z_MatrixMVP * vec4(z_Vertex, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 uv;
void main() { vec4 c = texture(_MainTex, uv); z_FragColor = vec4(1.0 - c.rgb, 1.0); }
#endif
ENDGLSL
)",
                                       "test"));
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target, Color(0, 0, 1, 1));
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor("_Color", Color(1, 0, 0, 1));
    MakeQuad("quad", Vector3(), 4, &red);
    // One effect takes one temporary target for the camera's picture, and two effects take another
    // between them. The count must come back to this value after each render, or targets are being
    // kept.
    int before = RenderTexture::TemporaryCount();
    auto& first = camera.gameObject().AddComponent<Invert>();
    camera.Render();
    EXPECT_EQ(first.calls, 1);
    // The red (1, 0, 0) turns into (0, 1, 1), and the blue background (0, 0, 1) into (1, 1, 0).
    EXPECT_COLOR(target.GetPixel(16, 16), Color(0, 1, 1, 1));
    EXPECT_COLOR(target.GetPixel(1, 1), Color(1, 1, 0, 1));
    // Two effects chain: inverted twice is the picture itself.
    camera.gameObject().AddComponent<Invert>();
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(1, 0, 0, 1));
    EXPECT_EQ(RenderTexture::TemporaryCount(), before);

    // A camera that draws into a part of its target: the effects get the picture of that part
    // alone, and the last puts it back there; the rest of the target keeps what it held.
    camera.rect = Rect(0.5f, 0, 0.5f, 1);
    // Green occurs nowhere in the camera's picture, so finding it in the left half shows that the
    // effects wrote nothing there.
    target.Clear(Color(0, 1, 0, 1));
    camera.Render();
    Testing::SavePicture(target, "effect-in-a-rectangle");
    // Half of the 32 columns: the effect is handed a picture of the rectangle's size, not of the
    // target's.
    EXPECT_EQ(first.sourceWidth, 16);
    EXPECT_COLOR(target.GetPixel(4, 16), Color(0, 1, 0, 1));
    EXPECT_COLOR(target.GetPixel(24, 16), Color(1, 0, 0, 1));  // the quad at the camera's axis
    EXPECT_COLOR(target.GetPixel(17, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(RenderTexture::TemporaryCount(), before);
}

// A secondary camera's component that draws a mesh onto its target after the camera rendered.
class DrawAfter : public Component, public CameraEvents {
public:
    void OnPostRender() override {
        // Clears the colour and leaves depth alone. The camera's own picture goes with it, so
        // whatever shows afterwards came from the mesh below.
        GL::Clear(false, true, Color(0, 0, 0, 0));
        // SetPass must come first, since DrawMeshNow takes no material. The camera's matrices are
        // still loaded during OnPostRender, so the identity places the mesh at the world's origin
        // as this camera sees it.
        if (material->SetPass(0)) Graphics::DrawMeshNow(*mesh, Matrix4x4::identity());
    }
    // Both pointers are null until the test sets them and are used without a check, so they must
    // be set before the camera renders.
    Material* material = nullptr;
    Mesh* mesh = nullptr;
};

TEST_F(RenderPipelineTest, ASecondaryCameraDrawsAMeshAfterItsOwnRenderingAndImmediateDrawingReachesATarget) {
    RenderTexture target(32, 32, 0, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target, Color(0, 0, 1, 1));
    // Five times nearer than MakeCamera puts it, so the unit quad covers about 14 pixels instead
    // of fewer than 3.
    camera.transform().SetPosition(Vector3(0, 0, -2));
    Material green(Shader::Find("Unlit/Color"));
    green.SetColor("_Color", Color(0, 1, 0, 1));
    auto& after = camera.gameObject().AddComponent<DrawAfter>();
    after.material = &green;
    after.mesh = &_quad;
    camera.Render();
    EXPECT_COLOR(target.GetPixel(16, 16), Color(0, 1, 0, 1));
    EXPECT_COLOR(target.GetPixel(1, 1), Color(0, 0, 0, 0));  // cleared to transparent black

    // The corona's way: into a temporary target, an orthographic view over [0, 1], a mesh drawn at once.
    RenderTexture* corona = RenderTexture::GetTemporary(16, 16);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(corona);
    ASSERT_TRUE(green.SetPass(0));
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Clear(false, true, Color(0, 0, 0, 0));
    // Half a unit wide around (0.5, 0.5), it covers 0.25 to 0.75 of the view, pixels 4 to 12 of
    // 16: pixel 8 is inside and pixel 1 outside.
    Graphics::DrawMeshNow(_quad, Matrix4x4::TRS(Vector3(0.5f, 0.5f, 0), Quaternion::identity(), Vector3(0.5f, 0.5f, 0.5f)));
    GL::PopMatrix();
    RenderTexture::SetActive(previous);
    EXPECT_COLOR(corona->GetPixel(8, 8), Color(0, 1, 0, 1));
    EXPECT_COLOR(corona->GetPixel(1, 1), Color(0, 0, 0, 0));
    // Given back only after its pixels are read, since a released temporary may be handed to
    // someone else.
    RenderTexture::ReleaseTemporary(corona);

    // Immediate quads in pixels, with vertex colours.
    RenderTexture pixels(16, 16);
    RenderTexture::SetActive(&pixels);
    Material colored(Shader::Find("Hidden/Internal-Colored"));
    ASSERT_TRUE(colored.SetPass(0));
    GL::PushMatrix();
    // One unit is one pixel now, so the quad from 0 to 8 fills the lower left quarter of the 16 x
    // 16 target.
    GL::LoadPixelMatrix();
    GL::Clear(true, true, Color(0, 0, 0, 1));
    GL::Begin(GL::QUADS);
    // Holds for the vertices that follow, so it has to come before them.
    GL::Color(Color(1, 0, 0, 1));
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0, 8, 0);
    GL::Vertex3(8, 8, 0);
    GL::Vertex3(8, 0, 0);
    GL::End();
    GL::PopMatrix();
    // The target is a local of this test, so it must not remain the active one when the test ends.
    RenderTexture::SetActive(nullptr);
    EXPECT_COLOR(pixels.GetPixel(3, 3), Color(1, 0, 0, 1));
    EXPECT_COLOR(pixels.GetPixel(12, 12), Color(0, 0, 0, 1));
}

TEST_F(RenderPipelineTest, TextureOffsetAndScaleOfAMaterialMoveItsTexture) {
    RenderTexture target(32, 32, 24, RenderTextureFormat::ARGB32);
    Camera& camera = MakeCamera(&target);
    camera.orthographic = true;
    // The view is 2 units high and the quad 2 units wide, so it fills the target exactly and each
    // of the two texels covers 16 columns.
    camera.orthographicSize = 1;
    Texture2D halves(2, 1);
    // Point filtering keeps the halves pure instead of blending them at their border; repeating is
    // needed because the offset and scale below take coordinates past 1.
    halves.filterMode = FilterMode::Point;
    halves.wrapMode = TextureWrapMode::Repeat;
    halves.SetPixel(0, 0, Color(1, 0, 0, 1));
    halves.SetPixel(1, 0, Color(0, 1, 0, 1));
    halves.Apply();
    Material textured(Shader::Find("Unlit/Texture"));
    textured.SetTexture("_MainTex", &halves);
    MakeQuad("quad", Vector3(), 2, &textured);
    camera.Render();
    EXPECT_COLOR(target.GetPixel(8, 16), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(24, 16), Color(0, 1, 0, 1));
    // Column 24 reads u = 0.77 + 0.5 = 1.27, which wraps to 0.27, the red texel; column 8 moves
    // from 0.27 to 0.77, the green one.
    textured.SetTextureOffset("_MainTex", Vector2(0.5f, 0));
    camera.Render();
    EXPECT_COLOR(target.GetPixel(8, 16), Color(0, 1, 0, 1));
    EXPECT_COLOR(target.GetPixel(24, 16), Color(1, 0, 0, 1));
    textured.SetTextureOffset("_MainTex", Vector2(0, 0));
    textured.SetTextureScale("_MainTex", Vector2(2, 1));  // the pair twice across
    // With u doubled each texel covers 8 columns, so columns 4, 12 and 20 read red, green and red
    // again.
    camera.Render();
    EXPECT_COLOR(target.GetPixel(4, 16), Color(1, 0, 0, 1));
    EXPECT_COLOR(target.GetPixel(12, 16), Color(0, 1, 0, 1));
    EXPECT_COLOR(target.GetPixel(20, 16), Color(1, 0, 0, 1));
}

TEST_F(RenderPipelineTest, TheFrameLoopDrawsTheCamerasToTheScreenAndTheScreenCaptureWritesIt) {
    Screen::SetSize(48, 24);
    RenderPipeline::Install();
    Camera& camera = MakeCamera(nullptr, Color(0, 0, 1, 1));
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor("_Color", Color(1, 0, 0, 1));
    MakeQuad("quad", Vector3(3, 0, 0), 2, &red);
    // The counter runs for the whole process and is not reset between tests, so only the
    // difference counts.
    long before = RenderPipeline::framesRendered();
    // Nothing here calls the pipeline directly: the step reaches RenderFrame through the render
    // step that Install set.
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(RenderPipeline::framesRendered(), before + 1);
    Vector3 at = camera.WorldToScreenPoint(Vector3(3, 0, 0));
    // The variable must be set and name a folder that can be written to, because a string cannot
    // be made from the null that getenv returns otherwise.
    std::string file = std::string(std::getenv("ZANDREL_TEST_TMP")) + "/screen.png";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ImageConversion::Decode(bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 48);
    ASSERT_EQ(image->height, 24);
    auto pixel = [&](int x, int y) {
        // Three bytes a pixel and 48 pixels a row: pixel (2, 2) begins at byte (2 x 48 + 2) x 3 =
        // 294.
        const uint8_t* p = image->pixels.data() + (static_cast<size_t>(y) * 48 + static_cast<size_t>(x)) * 3;
        return Color32(p[0], p[1], p[2], 255).ToColor();
    };
    EXPECT_COLOR(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), Color(1, 0, 0, 1));
    EXPECT_COLOR(pixel(2, 2), Color(0, 0, 1, 1));
    // A path that cannot be written is answered with false.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/nonexistent-folder/screen.png"));
    Screen::SetSize(1920, 1080);
}

}  // namespace

TEST_F(RenderPipelineTest, TheScreenPublishedAsAGlobalTextureIsForgottenWhenANewSizeRemakesIt) {
    const int w = Screen::width(), h = Screen::height();
    Screen::SetSize(64, 48);
    // Kept for comparing addresses only; after the change of size below it must not be followed.
    RenderTexture* screen = &RenderPipeline::screen();
    RenderTexture other(8, 8);
    Shader::SetGlobalTexture("_TheScreen", screen);
    // A second global that has nothing to do with the screen, to show that only the entry naming
    // the old screen is dropped.
    Shader::SetGlobalTexture("_Other", &other);
    // Same size: the same screen, still published.
    EXPECT_EQ(&RenderPipeline::screen(), screen);
    EXPECT_EQ(Shader::GetGlobalTexture("_TheScreen"), screen);
    Screen::SetSize(80, 48);
    // This call is what remakes the screen: SetSize alone leaves the old texture in place until
    // screen is asked for. It therefore has to come before the globals are checked.
    EXPECT_EQ(RenderPipeline::screen().width(), 80);
    EXPECT_EQ(Shader::GetGlobalTexture("_TheScreen"), nullptr) << "no global names the screen that is gone";
    EXPECT_EQ(Shader::GetGlobalTexture("_Other"), &other) << "and the others stay";
    // The screen's size outlives the test, so the one found at the start is put back.
    Screen::SetSize(w, h);
}
