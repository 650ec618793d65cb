#pragma once
// A flat ring of many small asteroids, each a textured quad. From its settings and a seed the belt
// generates its asteroids once (the same settings always give the same belt, and the generation
// leaves the rest of the system's random draws as they were); each quad carries its orbit and look
// in its vertex attributes, and the shader "Tarq/WexaBelt" places, turns and animates it from the
// belt's time `Age`. Asteroids that share a pair of textures are drawn together by one group
// (child object "Group"), whose meshes are shown by its models (children "Model"). Main thread.
//
// Vertex contract of one asteroid (four corners, top-left, top-right, bottom-left, bottom-right):
// position (OrbitAngle, OrbitDistance, OrbitSpeed); colour Color; normal the corner (±1, ±1, 0);
// tangent (Angle / π, Spin / π, 0, 0); uv the MainTex sprite's rectangle in its texture; uv2
// (Radius, Height).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky::Wexa {

class BeltGroup;
class BeltModel;

// One look an asteroid may have (a missing sprite means no texture).
struct BeltAsteroidVariant {
    std::optional<SpriteRect> MainTex;
    std::optional<SpriteRect> HeightTex;
};

struct BeltAsteroid {
    std::optional<SpriteRect> MainTex;
    std::optional<SpriteRect> HeightTex;
    Engine::Color Color{1, 1, 1, 1};
    float Radius = 0;
    float Height = 0;
    float Angle = 0;
    float Spin = 0;
    float OrbitAngle = 0;
    float OrbitSpeed = 0;
    float OrbitDistance = 0;

    void CopyFrom(const BeltAsteroid& other) { *this = other; }
};

class Belt : public Engine::Component {
public:
    Engine::Color Color{1, 1, 1, 1};
    float Brightness = 1;
    RenderQueue renderQueue = RenderQueue::Geometry;
    int32_t RenderQueueOffset = 0;
    float Age = 0;
    float TimeScale = 1;
    bool AutoRegenerate = true;
    int32_t Seed = 0;
    float Thickness = 0;
    float InnerRadius = 1;
    float InnerSpeed = 0.1f;
    float OuterRadius = 2;
    float OuterSpeed = 0.05f;
    int32_t AsteroidCount = 1000;
    float AsteroidSpin = 1;
    float AsteroidRadiusMin = 0.025f;
    float AsteroidRadiusMax = 0.05f;
    std::vector<BeltAsteroidVariant> AsteroidVariants;

    static constexpr const char* ShaderName = "Tarq/WexaBelt";

    // The belt regenerates on its next update when AutoRegenerate is set or it never generated.
    void MarkMeshAsDirty() { meshDirty = true; }
    void Regenerate();
    // Regenerates when due, then brings the groups' materials and models up to date.
    void UpdateState();

    const std::vector<BeltGroup*>& groups() const { return _groups; }
    std::vector<std::string> keywords;
    bool meshDirty = true;
    bool meshGenerated = false;

    void Update() override;

protected:
    virtual void UpdateGroupMaterial(BeltGroup& group);

private:
    std::vector<BeltAsteroid> Generate() const;
    void BuildMeshes(BeltGroup& group);

    std::vector<BeltGroup*> _groups;
};

class BeltGroup : public Engine::Component {
public:
    // A new group on a new child object "Group" of the belt, on the belt's layer.
    static BeltGroup& Create(Belt& belt);
    void ManualUpdate();

    Belt* belt = nullptr;
    const Engine::Texture* mainTex = nullptr;
    const Engine::Texture* heightTex = nullptr;
    std::unique_ptr<Engine::Material> material;
    std::vector<BeltAsteroid> asteroids;
    std::vector<BeltModel*> models;
};

class BeltModel : public Engine::Component {
public:
    // A new model on a new child object "Model" of the group, appended to its models.
    static BeltModel& Create(BeltGroup& group);
    void ManualUpdate();

    BeltGroup* group = nullptr;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    std::unique_ptr<Engine::Mesh> mesh;
};

}  // namespace Tarq::Sky::Wexa
