#pragma once
// The compass rose of the calibration panel: 72 marks, one every 5° from north, on the unit circle
// of its x-z plane (y up), drawn by the shader "Zandrel/CompassRose", which widens each mark from
// its corner coordinates. The rose fades as a whole through Alpha. A scene component on the rose
// object; its optional parts (disc, ring, centre mark, the eight world-side labels N … NW and
// their backgrounds) are skipped when missing. Main thread.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Tarq::Zandrel {

class Horizon : public Engine::Component {
public:
    static constexpr int Marks = 72;
    static constexpr const char* ShaderName = "Zandrel/CompassRose";

    Engine::GameObject* horizonPlane = nullptr;
    Engine::Transform* horizonCircle = nullptr;
    Engine::MeshRenderer* centerBody = nullptr;
    std::vector<Engine::GameObject*> worldSideLabels;
    std::vector<Engine::GameObject*> worldSideBacks;
    Engine::MeshFilter* meshHolder = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    float characterSize = 0.01f;

    // The rose's marks into a mesh: 4 vertices and 2 triangles a mark (see the shader).
    static void GenerateMesh(Engine::Mesh& mesh);
    // The rose as the panel instantiates it: the marks' mesh and material on a new object.
    static Horizon& MakeRose(Engine::GameObject* parent);

    void CheckMesh();
    void GenerateMesh();
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    static void AlphaToColor(Engine::GameObject* object, float alpha);
    void SetInsideMode(bool value);

protected:
    void Awake() override;

private:
    float alpha = 1;
    std::shared_ptr<Engine::Material> _material;
};

}  // namespace Tarq::Zandrel
