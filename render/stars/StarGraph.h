#pragma once
// One constellation's figure as a small three-dimensional model: the stars its lines join stand
// along their true directions at exaggerated distances that keep their order in depth, the lines
// are ribbons between them, and a hundred faint fake stars fill the space around. When the figure
// becomes visible or is selected, stars and lines appear step by step (in the shaders, from the
// per-vertex appearance times), spreading breadth-first from the star nearest the constellation's
// centre along the lines, with one sound per step of a selection.
//
// Everything is built once per constellation in Set: the children "Vertices", "Lines" and
// "FakeStars" (made when missing, with the shaders "Tarq/StarGraphVertices", ".../Lines" and
// ".../FakeStars") get their meshes; per frame only shader parameters change. A figure of one
// star (a line from a star to itself) appears at the first step. Main thread.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "math/Vector3D.h"
#include "sky/catalogue/Constellation.h"
#include "sky/catalogue/StarGraph.h"

namespace Tarq::Sky::Stars {

class StarGraph : public Engine::Component {
public:
    using Graph = Sky::StarGraph;
    using StarPtr = std::shared_ptr<Star>;

    // The breadth-first steps of a figure of n stars joined by index pairs, from `start`, and
    // their renumbering into at most 9 animation steps (in the order of sorted).
    struct Steps {
        std::vector<int> level;   // per star (input order): breadth-first level
        std::vector<int> sorted;  // star indices by level, ascending
        std::vector<int> step;    // per star (input order): animation step
        int depth = 0;            // the last step
    };
    static Steps ComputeSteps(int n, const std::vector<std::pair<int, int>>& lines, int start);
    // The sound count after a selection elapsed s seconds: min(s / stepTime, depth + 1); an
    // unbounded quotient counts as every step done.
    static int SoundSteps(float s, float stepTime, int depth);

    const Constellation* constellation = nullptr;
    Engine::Transform* Vertices = nullptr;
    Engine::Transform* Lines = nullptr;
    Engine::Transform* FakeStars = nullptr;
    Engine::MeshRenderer* verticesRenderer = nullptr;
    Engine::MeshRenderer* linesRenderer = nullptr;
    Engine::MeshRenderer* fakeStarsRenderer = nullptr;
    double constellationRadius = 0;
    MathLib::Vector3D constellationCenter;
    MathLib::Vector3D rotationCenter;
    std::unique_ptr<Graph> graph;
    std::map<const Star*, Engine::Vector3> starPos;
    std::map<const Star*, int> starOrder;
    double minParsecDistance = 0, maxParsecDistance = 0, medianParsecDistance = 0;
    double minMagnitude = 0, maxMagnitude = 0;
    double distanceCoef1 = 1, distanceCoef2 = 1;
    float AnimationTime = 1.5f;
    float StepTime = 0.15f;
    float visibilityAnimationTime = 0, selectionAnimationTime = 0;
    float stepTime = 0;
    int Depth = 0;
    int soundTrack = 0;
    float delay = 0;
    float magCoef = 1;
    float starBaseScale = 5, starSelectedScale = 20, starInfoScale = 24;
    float lineBaseWidth = 1.5f, lineSelectedWidth = 3;
    float lineBaseAlpha = 0.4f, lineInfoAlpha = 0.2f;
    float lineOffset = 4, lineFade = 40;

    // Builds everything for the constellation from the objects database's figure.
    void Set(const Constellation& constellation);
    // The same with a figure given.
    void Set(const Constellation& constellation, std::unique_ptr<Graph> figure);
    void UpdateParameters(bool targetVisible, bool imageVisible, float magnitude);
    float alpha() const { return _alpha; }
    // The figure's stars in step order.
    std::vector<StarPtr> GetStars() const;
    MathLib::Vector3D GetStarPos(const Star& s) const;
    double FunCameraDistance(const MathLib::Vector3D& ray) const;

protected:
    void Update() override;

private:
    Engine::MeshRenderer* Child(const char* name, const char* shader, Engine::Transform*& transform);
    void BuildMeshes();
    double FakeDistance(double parsecs) const;

    float _alpha = 0;
    std::vector<std::unique_ptr<Engine::Material>> _materials;
    std::shared_ptr<Engine::Texture> _atlas;
};

}  // namespace Tarq::Sky::Stars
