/*
 * Creates the halo's material and quad on enable, keeping those that already exist, then refreshes
 * the fade through the material and re-aims the quad before each render.
 */
#include "render/surfaces/HaloSurface.h"

#include "engine/core/GameObject.h"
#include "resources/helpers/Helper.h"
#include "resources/helpers/ProceduralMesh.h"

namespace Tarq::Sky {

using EngineLib::ProceduralMesh;

void HaloSurface::OnEnable() {
    GlowSurface::OnEnable();
    if (!planesMaterial) {
        planesMaterial = Helper::CreateTempMaterial("Tarq/Halo");
        if (planesMaterial) planesMaterial->SetTexture("_MainTex", texture);
        DrawWithPlanesMaterial();
    }
    if (!planeMesh) {
        // The halo that builds the shared quad sets its size; later ones draw the same mesh
        // whatever their own Radius.
        const float r = Radius;
        // Empties the static buffers first, so that nothing pushed earlier ends up in the quad.
        // Positions and uvs must then follow the same corner order.
        ProceduralMesh::Clear();
        ProceduralMesh::PushPosition(-r, r, 0);
        ProceduralMesh::PushPosition(r, r, 0);
        ProceduralMesh::PushPosition(-r, -r, 0);
        ProceduralMesh::PushPosition(r, -r, 0);
        ProceduralMesh::PushCoord1(0, 1);
        ProceduralMesh::PushCoord1(1, 1);
        ProceduralMesh::PushCoord1(0, 0);
        ProceduralMesh::PushCoord1(1, 0);
        planeMesh = TakeQuads();
    }
    DrawMesh(planeMesh.get());
    UpdateMaterial();
}

void HaloSurface::UpdateMaterial() { WritePlaneParameters(color, AdvanceFade()); }

void HaloSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    GlowSurface::OnMainSurfaceWillRender(info);
    transform().LookAt(info.worldCameraPosition);
}

}  // namespace Tarq::Sky
