/*
 * Checks the shader parser with one valid file and a table of malformed ones, then checks how Mesh
 * combines geometry and reports changes. The parsed shader is also registered and given to a
 * Material, so the first test covers the path from text to material values. Registration goes to
 * the process-wide registry and is not undone, so the name Test/Parsed stays taken for later tests
 * in the same run.
 */
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace {

// Covers the less obvious forms: a leading comment, a vector without defaults, a queue with an
// offset, several states on one line and a stencil value read from a property.
const char* const kValid = R"(// a comment line
Shader "Test/Parsed"
Property Texture _MainTex black
Property Color _Color 0.5 0.5 0.5 1
Property Float _StencilComp 3
Property Vector _Mie
Queue Transparent+1
Keywords FAKE_DISTANCE COLOR_POST_EFFECT_ON
Pass
Blend SrcAlpha One  ZWrite Off  Cull Front  ColorMask RGB
Stencil Ref 2 Comp [_StencilComp] Pass Replace
GLSLPROGRAM
void main() {}
ENDGLSL
)";

TEST(Shader, AFileDeclaresItsPropertiesQueueKeywordsAndStates) {
    std::string error;
    auto s = Shader::Parse(kValid, &error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "Test/Parsed");
    // Transparent is 3000, and the file adds 1.
    EXPECT_EQ(s->renderQueue, 3001);
    EXPECT_EQ(s->keywords, (std::vector<std::string>{"FAKE_DISTANCE", "COLOR_POST_EFFECT_ON"}));
    ASSERT_EQ(s->properties.size(), 4u);
    EXPECT_EQ(s->FindProperty("_MainTex")->defaultTexture, "black");
    EXPECT_EQ(s->FindProperty("_Color")->defaultValue, Vector4(0.5f, 0.5f, 0.5f, 1));
    ASSERT_EQ(s->passes.size(), 1u);
    const RenderState& st = s->passes[0].state;
    EXPECT_EQ(st.srcBlend.value, BlendFactor::SrcAlpha);
    EXPECT_EQ(st.dstBlend.value, BlendFactor::One);
    EXPECT_EQ(st.zWrite.value, 0);
    EXPECT_EQ(st.cull.value, CullMode::Front);
    // RGB sets bits 1, 2 and 4, leaving out alpha's 8.
    EXPECT_EQ(st.colorMask.value, 7);
    EXPECT_TRUE(st.stencil);
    EXPECT_EQ(st.stencilRef.value, 2);
    // A referenced state is recognised by its property id, not by its value.
    EXPECT_EQ(st.stencilComp.property, Shader::PropertyToID("_StencilComp"));
    EXPECT_EQ(st.stencilPass.value, StencilOp::Replace);
    // A material reads the declared defaults until it sets its own values.
    Shader::Register(*s);
    Material m(Shader::Find("Test/Parsed"));
    EXPECT_TRUE(m.HasProperty("_Mie"));
    EXPECT_FALSE(m.HasProperty("_Rayleigh"));
    EXPECT_EQ(m.GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetFloat("_StencilComp"), 3);
    EXPECT_EQ(m.renderQueue(), 3001);
    m.SetFloat("_StencilComp", 6);
    m.EnableKeyword("FAKE_DISTANCE");
    m.SetRenderQueue(2015);
    Material copy(m);  // an instance keeps every value
    EXPECT_EQ(copy.GetFloat("_StencilComp"), 6);
    EXPECT_TRUE(copy.IsKeywordEnabled("FAKE_DISTANCE"));
    EXPECT_EQ(copy.renderQueue(), 2015);
    // FAKE_DISTANCE is the first declared keyword, so it owns bit 0 and the mask is 1.
    EXPECT_EQ(copy.KeywordMask(), 1u);
    // Changing the copy must leave the original at 6, which shows that the two do not share
    // values.
    copy.SetFloat("_StencilComp", 8);
    EXPECT_EQ(m.GetFloat("_StencilComp"), 6);
}

TEST(Shader, MalformedFilesAreRefusedWithTheLineAndReason) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"Pass\n", "line 1: a shader file starts with"},
        {"Shader \"A\"\nPass\nZTest Sometimes\nGLSLPROGRAM\nENDGLSL\n", "line 3: unknown comparison 'Sometimes'"},
        {"Shader \"A\"\nPass\nStencil Comp [_Missing]\nGLSLPROGRAM\nENDGLSL\n", "undeclared property '_Missing'"},
        {"Shader \"A\"\nPass\nGLSLPROGRAM\nvoid main() {}\n", "GLSLPROGRAM without ENDGLSL"},
        {"Shader \"A\"\nProperty Float _X\nProperty Float _X\n", "line 3: property '_X' declared twice"},
        {"Shader \"A\"\nProperty Color _C 1 2\n", "needs 4 default values"},
        {"Shader \"A\"\nPass\nBlend One\n", "Blend needs a value"},
        {"Shader \"A\"\nPass\n", "pass 0 has no GLSLPROGRAM"},
        {"Shader \"A\"\nWobble 3\n", "'Wobble' outside a pass"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Shader::Parse(c.source, &error)) << c.source;
        // Looks for a part of the message, so a case can leave out the line number or the end of
        // the text.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_FALSE(Shader::RegisterSource("Pass\n", "nowhere"));
}

TEST(Mesh, CombiningMovesEachMeshByItsMatrixAndKeepsOrMergesSubmeshes) {
    Mesh quad;
    quad.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    quad.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    quad.triangles = {0, 1, 2, 2, 1, 3};
    quad.RecalculateNormals();
    // Clockwise seen from -z: the normals face -z, towards a camera looking along +z.
    EXPECT_EQ(quad.normals[0], Vector3(0, 0, -1));
    Mesh bare;  // no normals or texture coordinates
    bare.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // This winding also faces -z, so the +z normal expected after merging must be a filled-in
    // value and not one computed from the triangle.
    bare.triangles = {0, 2, 1};
    Mesh merged;
    merged.CombineMeshes({{&quad, 0, Matrix4x4::Translate(Vector3(5, 0, 0))},
                          {&bare, 0, Matrix4x4::Scale(Vector3(2, 2, 2))}});
    ASSERT_EQ(merged.vertexCount(), 7);
    EXPECT_EQ(merged.subMeshCount(), 1);
    // The quad's corner (1, 1, 0) moved by 5 along x.
    EXPECT_EQ(merged.vertices[3], Vector3(6, 1, 0));
    // Vertex 5 is the second one of `bare`, (1, 0, 0), doubled by the scale.
    EXPECT_EQ(merged.vertices[5], Vector3(2, 0, 0));
    // The quad adds four vertices first, so the indices 0, 2, 1 of `bare` become 4, 6, 5.
    EXPECT_EQ(merged.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 6, 5}));
    ASSERT_EQ(merged.uv.size(), 7u);  // filled for the mesh that had none
    EXPECT_EQ(merged.normals[4], Vector3(0, 0, 1));
    EXPECT_EQ(merged.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(merged.bounds().max(), Vector3(6, 2, 0));
    Mesh separate;
    // Passing false keeps one submesh per source. The indices are still shifted by 4, since both
    // submeshes share one vertex list.
    separate.CombineMeshes({{&quad}, {&bare}}, false);
    EXPECT_EQ(separate.subMeshCount(), 2);
    EXPECT_EQ(separate.GetIndices(1), (std::vector<int>{4, 6, 5}));
    // Every write counts as a change the renderer sees.
    uint64_t v = separate.contentVersion();
    separate.vertices[0] = Vector3(9, 9, 9);
    EXPECT_GT(separate.contentVersion(), v);
    v = separate.contentVersion();
    separate.SetIndices({0, 1, 2, 3}, MeshTopology::Quads, 1);
    EXPECT_GT(separate.contentVersion(), v);
    // The quad 0, 1, 2, 3 comes back as two triangles, 0, 1, 2 and 2, 3, 0.
    EXPECT_EQ(separate.GetIndices(1), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

}  // namespace
