#pragma once
// Quads drawn in immediate mode and quad meshes, at depth 0.1.
#include "engine/render/Camera.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/math/Rect.h"

namespace Tarq {

class GLExt {
public:
    // projection x world-to-camera x local-to-world; on Direct3D the projection's second row is
    // negated and its third row becomes the mean of its third and fourth.
    static Engine::Matrix4x4 MVP(const Engine::Camera& cam, const Engine::Matrix4x4& localToWorld);
    static void DrawQuad(const Engine::Rect& srcRect, const Engine::Rect& dstRect);
    // Texture coordinates of srcRect1 on unit 0 and of srcRect2 on unit 1.
    static void DrawQuad(const Engine::Rect& srcRect1, const Engine::Rect& srcRect2, const Engine::Rect& dstRect);
    static void DrawQuad(const Engine::Rect& dstRect);
    static Engine::Mesh CreateQuadMesh(const Engine::Rect& dstRect);
    static Engine::Mesh CreateIdentityQuadMesh();
};

}  // namespace Tarq
