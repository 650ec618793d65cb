#pragma once
// The star field seen from anywhere in the solar system and beyond: the star layers move with
// the viewer's zero point, and their size follows how far the viewer is from it against 30
// astronomical units (the stars swell as the viewer leaves the planets behind). It also answers
// where a star of the layers is, how large its quad is and on which layer and quad a catalogue
// star lies. Main thread.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "render/stars/StarsScript.h"

namespace Tarq::Mirosa {

class MirosaStarsScript : public Sky::Stars::StarsScript {
public:
    // 30 astronomical units in Earth radii.
    static constexpr double ThirtyAU = 704431.9762988542;

    using StarsScript::StarsScript;

    // The layers' size argument for a viewer k = 30 AU / distance / tangent of the view: it
    // falls from 1 to 0.5 as k grows from 0.0002 to 0.8 and rises toward 2 as k falls below 0.0002.
    static float StarParameter(double k);

    void SetAdditionalParams(Sky::Stars::StarMesh& mesh) override;
    Engine::Vector3 GetStarPosition(int buffer, int index) const;
    float GetStarSize(int buffer, int index) const;
    float GetStarRadius(int buffer, int index) const;
    // The layer and quad of a catalogue star id; none outside the index.
    std::optional<std::pair<int, int>> GetStarBufferAndIndex(int id) const;

    std::vector<std::vector<Engine::Vector3>> vertices;
    std::vector<std::vector<Engine::Vector2>> uv2s;
    // The object that holds the layers (the layers' parent when unset).
    Engine::GameObject* starMeshObjects = nullptr;
    static constexpr std::array<Engine::Vector2, 4> normalsTemplate{
        Engine::Vector2(-1, -1), Engine::Vector2(-1, 1), Engine::Vector2(1, -1), Engine::Vector2(1, 1)};

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Tarq::Mirosa
