/*
 * Builds quads at a fixed depth, drawn at once through GL calls or returned as a mesh, and a
 * combined transform matrix. The shortest forms pass the unit rectangle (0, 0, 1, 1) to the fuller
 * ones. In immediate mode each vertex takes the texture coordinates set before it, so the order of
 * calls matters.
 */
#include "framework/GLExt.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/render/GL.h"

namespace Tarq {

using Engine::GL;
using Engine::Rect;

namespace {

constexpr float Depth = 0.1f;

}  // namespace

Engine::Matrix4x4 GLExt::MVP(const Engine::Camera& cam, const Engine::Matrix4x4& localToWorld) {
    Engine::Matrix4x4 p = cam.projectionMatrix();
    // With clip z running from -w to w, the row mean gives (z + w) / 2: -w becomes 0 and w stays
    // w, the depth range Direct3D uses. Row index 3 is left alone, so the mean reads its original
    // values.
    if (Engine::DeviceInfo::GraphicsDeviceVersion().find("Direct3D") != std::string::npos) {
        for (int c = 0; c < 4; ++c) {
            p(1, c) = -p(1, c);
            p(2, c) = (p(2, c) + p(3, c)) * 0.5f;
        }
    }
    return p * cam.worldToCameraMatrix() * localToWorld;
}

// Corners go round the edge starting at (x, y + height); both texture units are set before each
// vertex.
void GLExt::DrawQuad(const Rect& s1, const Rect& s2, const Rect& d) {
    GL::Begin(GL::QUADS);
    GL::MultiTexCoord2(0, s1.x, s1.y + s1.height);
    GL::MultiTexCoord2(1, s2.x, s2.y + s2.height);
    GL::Vertex3(d.x, d.y + d.height, Depth);
    GL::MultiTexCoord2(0, s1.x + s1.width, s1.y + s1.height);
    GL::MultiTexCoord2(1, s2.x + s2.width, s2.y + s2.height);
    GL::Vertex3(d.x + d.width, d.y + d.height, Depth);
    GL::MultiTexCoord2(0, s1.x + s1.width, s1.y);
    GL::MultiTexCoord2(1, s2.x + s2.width, s2.y);
    GL::Vertex3(d.x + d.width, d.y, Depth);
    GL::MultiTexCoord2(0, s1.x, s1.y);
    GL::MultiTexCoord2(1, s2.x, s2.y);
    GL::Vertex3(d.x, d.y, Depth);
    GL::End();
}

void GLExt::DrawQuad(const Rect& srcRect, const Rect& d) {
    const Rect& s = srcRect;
    GL::Begin(GL::QUADS);
    GL::TexCoord2(s.x, s.y + s.height);
    GL::Vertex3(d.x, d.y + d.height, Depth);
    GL::TexCoord2(s.x + s.width, s.y + s.height);
    GL::Vertex3(d.x + d.width, d.y + d.height, Depth);
    GL::TexCoord2(s.x + s.width, s.y);
    GL::Vertex3(d.x + d.width, d.y, Depth);
    GL::TexCoord2(s.x, s.y);
    GL::Vertex3(d.x, d.y, Depth);
    GL::End();
}

void GLExt::DrawQuad(const Rect& dstRect) { DrawQuad(Rect(0, 0, 1, 1), dstRect); }

Engine::Mesh GLExt::CreateQuadMesh(const Rect& d) {
    Engine::Mesh mesh;
    mesh.vertices = {{d.x, d.y, Depth}, {d.x, d.y + d.height, Depth}, {d.x + d.width, d.y, Depth},
                     {d.x + d.width, d.y + d.height, Depth}};
    mesh.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The two triangles share the edge 1-2 and turn the same way.
    mesh.triangles = {0, 1, 2, 2, 1, 3};
    return mesh;
}

Engine::Mesh GLExt::CreateIdentityQuadMesh() { return CreateQuadMesh(Rect(0, 0, 1, 1)); }

}  // namespace Tarq
