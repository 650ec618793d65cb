#pragma once
// Many copies of one model drawn as one mesh: each copy's vertices placed by its own matrix in the
// batch's frame, and each submesh of the model one submesh of the batch holding every copy's
// triangles. A renderer with one material per submesh then draws all the copies in one draw per
// material, where one object per copy would cost a draw per copy and submesh. The indices are
// laid out once; a new set of placements rewrites only the positions and normals.
#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace Tarq::Sky {

class ModelBatch {
public:
    // The model is copied: the batch does not follow later changes to it.
    explicit ModelBatch(const Engine::Mesh& model);

    // One copy of the model for each matrix (model to batch frame); normals are turned by the
    // inverse transpose and normalised, so the lighting in the batch's frame is the model's own.
    void Place(std::span<const Engine::Matrix4x4> placements);
    int copies() const { return _copies; }
    // The batch: the model's submeshes, each with every copy.
    Engine::Mesh& mesh() { return _batch; }

private:
    void Layout(int copies);

    Engine::Mesh _model;
    Engine::Mesh _batch;
    int _copies = -1;
};

}  // namespace Tarq::Sky
