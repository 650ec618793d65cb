/*
 * Builds the rose's mesh, assembles the object that shows it, and adjusts its look while it is in
 * use. MakeRose keeps the object inactive until mesh, material and component pointers are in
 * place. Awake fills whatever is still missing, translates the labels and scales the line widths
 * to the screen. SetAlpha and SetInsideMode then work on the same renderers and labels, changing
 * shared materials in place.
 */
#include "app/glintor/Horizon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/text/TextMesh.h"
#include "framework/Localization.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"

extern const char* const zandrel_glintor_shaders[];

namespace Tarq::Zandrel {

namespace {
// The order is a contract with worldSideLabels: label i receives the text for entry i, so label 2
// gets COMPASS_E.
const char* const Sides[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
}

void Horizon::GenerateMesh(Engine::Mesh& mesh) {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i < Marks; ++i) {
        const int degrees = 5 * i;
        const float a = static_cast<float>(degrees * M_PI / 180);
        // The order of the tests matters, since 0 is also a multiple of 90, and 90 of 45. North
        // gets 0, the other quarters 1, the diagonals such as 135° get 2, and the rest 3.
        const float kind = degrees == 0 ? 0.f : degrees % 90 == 0 ? 1.f : degrees % 45 == 0 ? 2.f : 3.f;
        // Sine on x and cosine on z put 0° on +z and 90° on +x.
        const Engine::Vector3 p(std::sin(a), 0, std::cos(a));
        for (const Engine::Vector2 corner : {Engine::Vector2(-1, -1), Engine::Vector2(-1, 1), Engine::Vector2(1, -1),
                                             Engine::Vector2(1, 1)}) {
            // All four vertices of a mark share one position, so the mark has no area until the
            // shader moves them apart by their corner values.
            vertices.push_back(p);
            // The tangent is not a surface direction here: x to z hold the mark's inner end, 5%
            // closer to the centre, and w holds its kind.
            tangents.emplace_back(0.95f * p.x, 0, 0.95f * p.z, kind);
            uv.push_back(corner);
        }
        const int v = 4 * i;
        // Mark 1 owns vertices 4 to 7 and gives the triangles 4, 5, 6 and 6, 5, 7. In all there
        // are 288 vertices and 432 indices.
        triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    mesh.Clear();
    mesh.vertices = vertices;
    mesh.tangents = tangents;
    mesh.uv = uv;
    mesh.triangles = triangles;
    mesh.RecalculateBounds();
}

Horizon& Horizon::MakeRose(Engine::GameObject* parent) {
    auto& object = Engine::GameObject::Create("Compass", parent);
    object.SetActive(false);
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    GenerateMesh(filter.mesh());
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& horizon = object.AddComponent<Horizon>();
    Engine::Shader::RegisterEmbedded(zandrel_glintor_shaders);
    horizon._material = std::make_shared<Engine::Material>(ShaderName);
    // The renderer is handed a plain pointer; the component's shared pointer is what owns the
    // material.
    renderer.SetSharedMaterial(horizon._material.get());
    horizon.meshHolder = &filter;
    horizon.meshRenderer = &renderer;
    object.SetActive(true);
    return horizon;
}

void Horizon::Awake() {
    // Must come first, because the vertex count below is read through meshHolder without a null
    // check.
    CheckMesh();
    if (meshHolder->mesh().vertexCount() == 0) {
        Engine::Log::Error("HorizonMarks generate mesh");
        GenerateMesh();
    }
    for (size_t i = 0; i < worldSideLabels.size() && i < std::size(Sides); ++i)
        if (auto* text = worldSideLabels[i] ? worldSideLabels[i]->GetComponent<Engine::TextMesh>() : nullptr)
            text->text = Localization::Localize(std::string("COMPASS_") + Sides[i]);
    // The first label's size stands for all of them when SetInsideMode shrinks and restores the
    // texts. Without that label the default 0.01 stays.
    if (!worldSideLabels.empty() && worldSideLabels[0])
        if (auto* first = worldSideLabels[0]->GetComponent<Engine::TextMesh>()) characterSize = first->characterSize;
    const float scale = UtilsDisplay::PixelScale(1);
    if (meshRenderer && meshRenderer->sharedMaterial()) {
        Engine::Material* m = meshRenderer->sharedMaterial();
        // The stored width is multiplied in place, so running this again on the same material
        // would scale it again.
        m->SetFloat("_Width1", m->GetFloat("_Width1") * scale);
        m->SetFloat("_Width2", m->GetFloat("_Width2") * scale);
    }
    if (centerBody && centerBody->sharedMaterial())
        centerBody->sharedMaterial()->SetFloat("_Width", centerBody->sharedMaterial()->GetFloat("_Width") * scale);
}

// A missing filter is added but a missing renderer is not, which is why uses of meshRenderer test
// it for null.
void Horizon::CheckMesh() {
    if (!meshRenderer) meshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!meshHolder) meshHolder = gameObject().GetComponent<Engine::MeshFilter>();
    if (!meshHolder) meshHolder = &gameObject().AddComponent<Engine::MeshFilter>();
}

void Horizon::GenerateMesh() { GenerateMesh(meshHolder->mesh()); }

void Horizon::SetAlpha(float value) {
    // The field starts at 1, so a first call with 1 changes nothing and the materials keep the
    // alpha they came with.
    if (value == alpha) return;
    alpha = value;
    auto fade = [value](Engine::Renderer* r) {
        if (r && r->sharedMaterial()) r->sharedMaterial()->SetFloat("_Alpha", value);
    };
    fade(meshRenderer);
    if (horizonPlane) fade(horizonPlane->GetComponent<Engine::MeshRenderer>());
    if (horizonCircle) fade(horizonCircle->gameObject().GetComponent<Engine::MeshRenderer>());
    fade(centerBody);
    // Labels and their backgrounds fade through the alpha of the material's colour, not through
    // the _Alpha property used above.
    for (auto* label : worldSideLabels) AlphaToColor(label, value);
    for (auto* back : worldSideBacks) AlphaToColor(back, value);
}

void Horizon::AlphaToColor(Engine::GameObject* object, float alpha) {
    if (!object) return;
    auto* r = object->GetComponent<Engine::MeshRenderer>();
    if (!r || !r->sharedMaterial()) return;
    Engine::Color c = r->sharedMaterial()->color();
    c.a = alpha;
    r->sharedMaterial()->SetColor(c);
}

// Inside mode hides the marks and the disc, shows the label backgrounds, and sets the labels at
// pitch 0 instead of 90 and a third of their size.
void Horizon::SetInsideMode(bool value) {
    if (meshRenderer) meshRenderer->SetEnabled(!value);
    if (horizonPlane) horizonPlane->SetActive(!value);
    for (auto* label : worldSideLabels) {
        if (!label) continue;
        if (auto* text = label->GetComponent<Engine::TextMesh>()) text->characterSize = value ? characterSize / 3 : characterSize;
        auto& t = label->transform();
        // The label's own yaw is read back and kept, so repeated switching changes only the pitch;
        // roll is set to zero.
        const float yaw = static_cast<float>(MathLib::MathEx::Remainder(t.localRotation().eulerAngles().y, 360.0));
        t.SetLocalRotation(Engine::Quaternion::Euler(value ? 0.f : 90.f, yaw, 0));
    }
    for (auto* back : worldSideBacks)
        if (back) back->SetActive(value);
}

}  // namespace Tarq::Zandrel
