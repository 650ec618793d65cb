/*
 * Repeats a model into one mesh, one block of vertices per copy. Place has Layout size the
 * channels and write whatever depends only on the number of copies, then fills positions and
 * normals from the matrices.
 */
#include "render/surfaces/ModelBatch.h"

#include <vector>

namespace Tarq::Sky {

ModelBatch::ModelBatch(const Engine::Mesh& model) : _model(model) { Layout(0); }

void ModelBatch::Layout(int copies) {
    // The count starts at -1, so the constructor's Layout(0) still runs and sets up the submeshes
    // with no indices.
    if (copies == _copies) return;
    _copies = copies;
    const size_t n = _model.vertices.size();
    _batch.Clear();
    _batch.vertices = std::vector<Engine::Vector3>(n * static_cast<size_t>(copies));
    // A channel is carried over only when it has one entry per vertex; otherwise the batch goes
    // without it.
    if (_model.normals.size() == n) _batch.normals = std::vector<Engine::Vector3>(n * static_cast<size_t>(copies));
    // Texture coordinates and colours do not move with a copy: written once here.
    auto repeat = [copies](const auto& channel) {
        std::vector<std::decay_t<decltype(channel[0])>> out;
        out.reserve(channel.size() * static_cast<size_t>(copies));
        for (int c = 0; c < copies; ++c) out.insert(out.end(), channel.begin(), channel.end());
        return out;
    };
    if (_model.uv.size() == n) _batch.uv = repeat(_model.uv);
    if (_model.colors.size() == n) _batch.colors = repeat(_model.colors);
    _batch.SetSubMeshCount(_model.subMeshCount());
    for (int s = 0; s < _model.subMeshCount(); ++s) {
        const std::vector<int>& indices = _model.GetIndices(s);
        std::vector<int> all;
        all.reserve(indices.size() * static_cast<size_t>(copies));
        for (int c = 0; c < copies; ++c) {
            // Shifts the model's indices into this copy's block: with 4 vertices, index 3 of copy
            // 2 becomes 2 * 4 + 3 = 11. Place must write vertices in the same order.
            const int base = c * static_cast<int>(n);
            for (int i : indices) all.push_back(base + i);
        }
        _batch.SetIndices(std::move(all), _model.GetTopology(s), s);
    }
}

void ModelBatch::Place(std::span<const Engine::Matrix4x4> placements) {
    Layout(static_cast<int>(placements.size()));
    const size_t n = _model.vertices.size();
    // Read after Layout, which decides whether the batch has normals.
    const bool normals = !_batch.normals.empty();
    std::vector<Engine::Vector3>& v = _batch.vertices.edit();
    std::vector<Engine::Vector3>* nn = normals ? &_batch.normals.edit() : nullptr;
    for (size_t c = 0; c < placements.size(); ++c) {
        const Engine::Matrix4x4& m = placements[c];
        const Engine::Matrix4x4 normalMatrix = m.inverse().transpose();
        for (size_t i = 0; i < n; ++i) {
            v[c * n + i] = m.MultiplyPoint3x4(_model.vertices[i]);
            if (nn) (*nn)[c * n + i] = normalMatrix.MultiplyVector(_model.normals[i]).normalized();
        }
    }
    // The positions have changed even when the layout was kept, so the old bounds no longer fit.
    _batch.RecalculateBounds();
}

}  // namespace Tarq::Sky
