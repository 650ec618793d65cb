/*
 * Compares the size at layout and the colour at update with the last ones applied, and rebuilds
 * the mesh or writes the material only when the squared difference reaches Threshold.
 */
#include "app_interface/FadeControl.h"

namespace Tarq::Interface {

namespace {

constexpr float Threshold = 1e-10f;

}  // namespace

void FadeControl::Awake() {
    Control::Awake();
    // Starting from the material's own colour spares the first Update a write when both already
    // agree.
    if (_material) _lastColor = _material->GetColor("_Color");
}

void FadeControl::CheckMesh() {
    if (!meshFilter) meshFilter = gameObject().GetComponent<Engine::MeshFilter>();
    if (!meshFilter) meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
    meshFilter->SetSharedMesh(&_mesh);
    if (!meshRenderer) meshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
    // The material is given only to a renderer added here; one found on the object keeps its own.
    if (!meshRenderer) {
        meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
        if (_material) meshRenderer->SetSharedMaterial(_material.get());
    }
}

void FadeControl::UpdateMesh() {
    CheckMesh();
    const Engine::Vector2 s = size(false);
    const float w = s.x / 2, h = s.y / 2;
    _mesh.Clear();
    _mesh.vertices.edit() = {{-w, -h, 0}, {-w, h, 0}, {w, -h, 0}, {w, h, 0}};
    _mesh.uv.edit() = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    _mesh.SetTriangles({0, 1, 2, 2, 1, 3}, 0);
    _mesh.RecalculateBounds();
}

// The base layout step is not run: the rectangle is all this control lays out.
void FadeControl::OnLayout() {
    const Engine::Vector2 s = size(false);
    const Engine::Vector2 d = s - prevWorldSize;
    // Squared lengths are compared, so 1e-10 stands for a change of 0.00001.
    if (d.x * d.x + d.y * d.y < Threshold) return;
    prevWorldSize = s;
    UpdateMesh();
}

void FadeControl::Update() {
    const Engine::Color d = color - _lastColor;
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < Threshold) return;
    _lastColor = color;
    if (_material) _material->SetColor("_Color", _lastColor);
}

}  // namespace Tarq::Interface
