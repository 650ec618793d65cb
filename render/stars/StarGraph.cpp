/*
 * Turns a constellation's star pairs into three meshes and drives their appearance through
 * material parameters. Set computes in a fixed order: distance statistics, star positions, centre
 * and radius, animation steps, then the meshes, each stage reading the fields filled by the one
 * before. UpdateParameters moves the alpha and sets the delay and size factor, which Update then
 * reads to run two clocks, one for visibility and one for selection. A clock value of 0 means
 * stopped. The appearance times stored in the meshes and the sound count both derive from
 * stepTime, which keeps picture and sound together.
 */
#include "render/stars/StarGraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "math/MathEx.h"
#include "render/stars/IAudio.h"
#include "render/stars/StarQuad.h"
#include "render/stars/StarShaders.h"
#include "render/stars/StarTextures.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky::Stars {

using MathLib::Vector3D;

// Spreads levels from start by repeated passes over the lines, then numbers the steps along the
// stars sorted by level. The indices in lines must lie in 0..n-1, and so must start unless n is 0,
// in which case the result is empty.
StarGraph::Steps StarGraph::ComputeSteps(int n, const std::vector<std::pair<int, int>>& lines, int start) {
    Steps r;
    constexpr int None = -1;
    r.level.assign(n, None);
    if (n == 0) return r;
    r.level[start] = 0;
    if (n >= 2) {
        int depth = 0;
        for (;;) {
            if (std::find(r.level.begin(), r.level.end(), None) == r.level.end()) break;
            ++depth;
            bool gave = false;
            for (const auto& [a, b] : lines) {
                // The test against depth stops a star reached in this pass from passing the level
                // on in the same pass. Without it the chain 0-1, 1-2 would put stars 1 and 2 both
                // on level 1.
                if (r.level[a] != None && r.level[a] < depth && r.level[b] == None) {
                    r.level[b] = depth;
                    gave = true;
                }
                if (r.level[b] != None && r.level[b] < depth && r.level[a] == None) {
                    r.level[a] = depth;
                    gave = true;
                }
            }
            // An unconnected piece starts at its first star in vertex order.
            if (!gave) *std::find(r.level.begin(), r.level.end(), None) = depth;
        }
    }
    r.sorted.resize(n);
    std::iota(r.sorted.begin(), r.sorted.end(), 0);
    // The stable sort keeps stars of equal level in input order, so the same figure gives the same
    // steps each time.
    std::stable_sort(r.sorted.begin(), r.sorted.end(), [&](int a, int b) { return r.level[a] < r.level[b]; });
    // Renumbered so that even a figure of few levels animates in several steps. A single star has
    // no second star to divide by: it is step 0.
    r.step.assign(n, 0);
    if (n >= 2) {
        // A step begins at a new level, or when the position in the sorted order, scaled to 0..h,
        // has run ahead. For a centre with nine rays n is 10 and h is 8: star 1 opens step 1 by
        // its level, star 2 gives 16 / 9 = 1 and stays, star 3 gives 24 / 9 = 2 and opens step 2,
        // and star 9 gives 72 / 9 = 8.
        const int h = std::min(8, n - 1);
        int depth = 0, previous = 0;
        for (int i = 0; i < n; ++i) {
            const int star = r.sorted[i];
            if (r.level[star] > previous)
                ++depth;
            else if ((i * h) / (n - 1) > depth)
                ++depth;
            r.step[star] = depth;
            previous = r.level[star];
        }
        r.depth = depth;
    }
    return r;
}

int StarGraph::SoundSteps(float s, float stepTime, int depth) {
    const double q = static_cast<double>(s) / static_cast<double>(stepTime);
    // Past the last step (an infinite quotient included) every step has sounded; only then is
    // the quotient small enough to become an int.
    if (!(q < depth + 1)) return depth + 1;
    return static_cast<int>(q);
}

// Finds the named child or makes it with a filter, a renderer and a material owned by this
// component. An existing child is taken as it is, shader unused, so a second Set reuses the
// objects of the first.
Engine::MeshRenderer* StarGraph::Child(const char* name, const char* shader, Engine::Transform*& transform) {
    Engine::GameObject* child = gameObject().FindDescendant(name);
    if (child == nullptr) {
        child = &Engine::GameObject::Create(name, &gameObject());
        child->AddComponent<Engine::MeshFilter>();
        auto& renderer = child->AddComponent<Engine::MeshRenderer>();
        RegisterStarShaders();
        renderer.SetSharedMaterial(_materials.emplace_back(std::make_unique<Engine::Material>(shader)).get());
    }
    transform = &child->transform();
    return child->GetComponent<Engine::MeshRenderer>();
}

void StarGraph::Set(const Constellation& c) { Set(c, ObjectsDB::Database().GetStarsPairs(c)); }

// Maps a catalogue distance to a scene distance by two straight pieces that meet at the median.
// For distances of 10 to 50 with median 30, a scene radius of 10, scale 1 and MagicDistance 40,
// both slopes are 1: 10 maps to 50, 30 to 70 and 50 to 90. The statistics and both slopes must be
// set first.
double StarGraph::FakeDistance(double x) const {
    const double y = std::min(x, medianParsecDistance);
    return (y - minParsecDistance) * distanceCoef1 + (x - y) * distanceCoef2 +
           (constellation->scale * 0.25 + 1) * Constellation::MagicDistance;
}

// Rebuilds the whole figure and resets both clocks. The constellation is kept by pointer and must
// outlive its use here. A null figure is replaced by an empty graph, which the steps below handle
// as n = 0.
void StarGraph::Set(const Constellation& c, std::unique_ptr<Graph> figure) {
    constellation = &c;
    graph = figure ? std::move(figure) : std::make_unique<Graph>();
    verticesRenderer = Child("Vertices", "Tarq/StarGraphVertices", Vertices);
    linesRenderer = Child("Lines", "Tarq/StarGraphLines", Lines);
    fakeStarsRenderer = Child("FakeStars", "Tarq/StarGraphFakeStars", FakeStars);
    auto& stars = graph->vertices;
    const int n = static_cast<int>(stars.size());

    minParsecDistance = std::numeric_limits<double>::infinity();
    maxParsecDistance = 0;
    // Magnitudes are negated here, so the larger value is the brighter star: maxMagnitude belongs
    // to the brightest.
    minMagnitude = std::numeric_limits<double>::infinity();
    maxMagnitude = -std::numeric_limits<double>::infinity();
    std::vector<double> distances;
    for (const auto& s : stars) {
        minParsecDistance = std::min(minParsecDistance, static_cast<double>(s->distance()));
        maxParsecDistance = std::max(maxParsecDistance, static_cast<double>(s->distance()));
        minMagnitude = std::min(minMagnitude, -static_cast<double>(s->magnitude()));
        maxMagnitude = std::max(maxMagnitude, -static_cast<double>(s->magnitude()));
        distances.push_back(s->distance());
    }
    std::sort(distances.begin(), distances.end());
    // For an even count this is the upper of the two middle values: the third of four.
    medianParsecDistance = n > 0 ? distances[n / 2] : 0;
    const double R = c.RadiusInScene();
    const double below = medianParsecDistance - minParsecDistance, above = maxParsecDistance - medianParsecDistance;
    // Each side of the median is stretched over two scene radii. When a side has no extent the
    // divisor becomes 1, which avoids dividing by zero if the stars are equally far.
    distanceCoef1 = 2 * R / (below > 0 ? below : 1);
    distanceCoef2 = 2 * R / (above > 0 ? above : 1);

    starPos.clear();
    for (const auto& s : stars)
        starPos[s.get()] = static_cast<Engine::Vector3>(s->direction()) * static_cast<float>(FakeDistance(s->distance()));
    const Vector3D v = c.direction();
    const double dmin = n > 0 ? FakeDistance(minParsecDistance) : 0, dmax = n > 0 ? FakeDistance(maxParsecDistance) : 0;
    constellationCenter = v * ((dmin + dmax) / 2);
    constellationRadius = (dmax - dmin) / 2;
    // Halfway between the point at MagicDistance and the figure's centre. With 40 and a centre at
    // 70 it lies at 55.
    rotationCenter = (v * Constellation::MagicDistance + constellationCenter) / 2;

    int start = 0;
    float best = std::numeric_limits<float>::infinity();
    const auto vf = static_cast<Engine::Vector3>(v);
    for (int i = 0; i < n; ++i) {
        const float d = (static_cast<Engine::Vector3>(stars[i]->direction()) - vf).sqrMagnitude();
        // The strict comparison lets the first of equally near stars win. An empty figure leaves
        // start at 0, which ComputeSteps does not read.
        if (d < best) {
            best = d;
            start = i;
        }
    }
    std::vector<std::pair<int, int>> lines;
    for (const auto& [a, b] : graph->arcs) {
        const auto ia = std::find(stars.begin(), stars.end(), a) - stars.begin();
        const auto ib = std::find(stars.begin(), stars.end(), b) - stars.begin();
        // Stars are matched by pointer, not by id. A line with an end that is not among the
        // vertices takes no part in the spreading.
        if (ia < n && ib < n) lines.emplace_back(static_cast<int>(ia), static_cast<int>(ib));
    }
    const Steps steps = ComputeSteps(n, lines, start);
    starOrder.clear();
    std::vector<StarPtr> sorted;
    // step is indexed by the input order, so starOrder has to be filled before the vertices are
    // replaced by the sorted list.
    for (int i : steps.sorted) {
        sorted.push_back(stars[i]);
        starOrder[stars[i].get()] = steps.step[i];
    }
    stars = std::move(sorted);
    Depth = steps.depth;
    // Shortens the steps of a deep figure to fit AnimationTime. Depth 4 gives min(0.15, 1.5 / 5) =
    // 0.15 s. The added 1 counts step 0 and keeps the divisor above zero.
    stepTime = std::min(StepTime, AnimationTime / static_cast<float>(Depth + 1));
    visibilityAnimationTime = selectionAnimationTime = 0;
    soundTrack = 0;
    BuildMeshes();
}

// Reads starPos, starOrder, stepTime, the centre and the radius, so Set calls it last. Each
// child's mesh is created once and cleared on later calls.
void StarGraph::BuildMeshes() {
    const auto meshOf = [](Engine::Transform* t) -> Engine::Mesh& {
        auto* filter = t->gameObject().GetComponent<Engine::MeshFilter>();
        if (filter->sharedMesh() == nullptr) filter->SetMesh(std::make_unique<Engine::Mesh>());
        Engine::Mesh& mesh = filter->mesh();
        mesh.Clear();
        return mesh;
    };
    // The bounds are set by hand because a line's positions hold just its earlier end; bounds
    // taken from them would miss the far ends.
    const Engine::Bounds bounds{static_cast<Engine::Vector3>(constellationCenter),
                                Engine::Vector3(1, 1, 1) * static_cast<float>(5 * constellationRadius)};
    const auto quadTriangles = [](int quads) {
        std::vector<int> t;
        for (int q = 0; q < quads; ++q)
            for (int k : triangles) t.push_back(4 * q + k);
        return t;
    };

    {  // The stars: quads at their places, sized and timed in the normals.
        Engine::Mesh& mesh = meshOf(Vertices);
        std::vector<Engine::Vector3> positions, normals;
        std::vector<Engine::Vector2> uv;
        for (const auto& s : graph->vertices) {
            // Size runs from 0.5 for the faintest star to 1.5 for the brightest: with magnitudes 1
            // to 5, magnitude 1 gives (-1 + 5) / 4 + 0.5 = 1.5. Equal magnitudes would divide by
            // zero and get 1 instead.
            const float t = maxMagnitude > minMagnitude
                                ? static_cast<float>((-s->magnitude() - minMagnitude) / (maxMagnitude - minMagnitude) + 0.5)
                                : 1.0f;
            // Step 0 appears after one stepTime, not at 0, which matches the moment SoundSteps
            // first returns 1.
            const float T = stepTime * static_cast<float>(starOrder[s.get()] + 1);
            const int cell = AtlasCell(s->bv);
            for (int j = 0; j < 4; ++j) {
                positions.push_back(starPos[s.get()]);
                normals.emplace_back(corners[j].x * t, corners[j].y * t, T);
                uv.push_back(AtlasUV(j, cell));
            }
        }
        mesh.vertices = positions;
        mesh.normals = normals;
        mesh.uv = uv;
        mesh.triangles = quadTriangles(static_cast<int>(graph->vertices.size()));
        mesh.SetBounds(bounds);
    }
    {  // The lines: from the earlier star to the later, each end's time in the second coordinates.
        Engine::Mesh& mesh = meshOf(Lines);
        std::vector<Engine::Vector3> positions, normals;
        std::vector<Engine::Vector2> uv, uv2;
        int quads = 0;
        for (auto [a, b] : graph->arcs) {
            // Must come before the lookups below, since operator[] would add a missing star with
            // order 0.
            if (!starOrder.contains(a.get()) || !starOrder.contains(b.get())) continue;
            // a and b are copies, so the swap leaves the graph's own arcs unchanged.
            if (starOrder[b.get()] < starOrder[a.get()]) std::swap(a, b);
            const Engine::Vector2 times(stepTime * static_cast<float>(starOrder[a.get()] + 1),
                                        stepTime * static_cast<float>(starOrder[b.get()] + 1));
            for (int j = 0; j < 4; ++j) {
                // The four corners share both end points, the start as position and the end as
                // normal; the corner in uv tells them apart.
                positions.push_back(starPos[a.get()]);
                normals.push_back(starPos[b.get()]);
                uv.push_back(corners[j]);
                uv2.push_back(times);
            }
            ++quads;
        }
        mesh.vertices = positions;
        mesh.normals = normals;
        mesh.uv = uv;
        mesh.uv2 = uv2;
        mesh.triangles = quadTriangles(quads);
        mesh.SetBounds(bounds);
    }
    {  // The fake stars around the figure.
        Engine::Mesh& mesh = meshOf(FakeStars);
        std::vector<Engine::Vector3> positions;
        std::vector<Engine::Vector2> uv;
        const float spread = 0.75f * static_cast<float>(constellationCenter.magnitude());
        for (int q = 0; q < 100; ++q) {
            const float r1 = Engine::Random::Range(-1.0f, 1.0f), r2 = Engine::Random::Range(-1.0f, 1.0f),
                        r3 = Engine::Random::Range(-1.0f, 1.0f), u = Engine::Random::value();
            // The fourth power favours small stars: u = 0.5 gives 0.0625, raised to 0.2, which at
            // a starInfoScale of 24 makes a size of 4.8.
            const float s = starInfoScale * std::clamp(u * u * u * u, 0.2f, 1.0f);
            const Engine::Vector3 p = static_cast<Engine::Vector3>(rotationCenter) + Engine::Vector3(r1, r2, r3) * spread;
            for (int j = 0; j < 4; ++j) {
                positions.push_back(p);
                uv.push_back(corners[j] * s);
            }
        }
        mesh.vertices = positions;
        mesh.uv = uv;
        mesh.triangles = quadTriangles(100);
        mesh.RecalculateBounds();
    }
    if (auto* m = verticesRenderer->sharedMaterial()) {
        // The texture is loaded once and held in _atlas, because the material receives a raw
        // pointer.
        if (!_atlas) _atlas = StarTextures::Load(StarTextures::Main);
        m->SetMainTexture(_atlas.get());
    }
}

// Update compares alpha with exactly 0 and 1 to stop and start its clocks, so the fade has to land
// on those values. A visible image delays the animation by 0.25 s, and a magnitude of 4 doubles
// the star size factor.
void StarGraph::UpdateParameters(bool targetVisible, bool imageVisible, float magnitude) {
    MathLib::MathEx::go_to(_alpha, targetVisible ? 1.0f : 0.0f, std::max(Engine::Time::deltaTime(), 0.05f));
    delay = imageVisible ? 0.25f : 0;
    magCoef = magnitude * 0.25f + 1;
}

std::vector<StarGraph::StarPtr> StarGraph::GetStars() const { return graph ? graph->vertices : std::vector<StarPtr>{}; }

// A star outside the figure yields the zero vector.
Vector3D StarGraph::GetStarPos(const Star& s) const {
    const auto it = starPos.find(&s);
    return it == starPos.end() ? Vector3D::zero : Vector3D(it->second);
}

// Distance from rotationCenter along a unit ray to the far side of the sphere about
// constellationCenter that passes through the origin: k reaches the point nearest the centre and
// the root adds half the chord. With the centre at 70 and the rotation centre at 55, the ray back
// to the origin gives -15 + 70 = 55. The opposite ray gives 85, capped at 1.25 * 55 = 68.75.
double StarGraph::FunCameraDistance(const Vector3D& ray) const {
    const Vector3D& c = constellationCenter;
    const Vector3D& p = rotationCenter;
    const double k = Vector3D::Dot(c - p, ray);
    const double inside = c.sqrMagnitude() - (c - (p + ray * k)).sqrMagnitude();
    return std::min(1.25 * p.magnitude(), k + std::sqrt(inside));
}

// Keeps the figure centred on the navigator, then derives fades, clocks and widths for the three
// materials. Without a viewer just the position is updated.
void StarGraph::Update() {
    if (constellation == nullptr) return;
    transform().SetPosition(static_cast<Engine::Vector3>(SkyCoreBase::NavigatorPosition()));
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return;
    const Engine::Color colour =
        VisualState::GetColorByKey ? VisualState::GetColorByKey("FilterColor", "") : Engine::Color(1, 1, 1, 1);
    const float f = InfoState::infoFade;
    const float F = viewer->UniversalFieldOfView();
    const auto tf = static_cast<float>(constellation->targetFov());
    const float a1 = _alpha * std::clamp((F - 0.01f) / 0.99f, 0.0f, 1.0f);
    // Lines fade in as the field of view grows from a third to two thirds of the target: for a
    // target of 30, a view of 15 gives 0.5.
    const float a2 = _alpha * std::clamp((F - tf / 3) / (tf / 1.5f - tf / 3), 0.0f, 1.0f);
    float starFactor, lineFactor, fakeFactor;
    // For the object shown in the info state the factors blend from full strength at f = 0 to the
    // view-dependent fade at f = 1. Other figures fall off with the fourth power: f = 0.5 leaves
    // 0.0625.
    if (f < 1 && InfoState::skyObject == constellation) {
        starFactor = a1 * f + 1 - f;
        lineFactor = f * a2 + 1 - f;
        fakeFactor = 0.8f * (1 - f);
    } else {
        const float f4 = f * f * f * f;
        starFactor = f4 * a1;
        lineFactor = f4 * a2;
        fakeFactor = 0;
    }
    const float now = Engine::Time::time();
    const bool selected = SkyCoreBase::SelectedObject() == constellation;
    // The selection clock starts once the fade is complete and stops on deselection or at alpha 0.
    // In between, a running clock keeps its start time.
    if (_alpha == 1 && selected && selectionAnimationTime == 0)
        selectionAnimationTime = now;
    else if ((_alpha == 0 || !selected) && selectionAnimationTime > 0)
        selectionAnimationTime = 0;
    if (_alpha == 1 && visibilityAnimationTime == 0)
        visibilityAnimationTime = now;
    else if (_alpha == 0 && visibilityAnimationTime > 0)
        visibilityAnimationTime = 0;
    // During the delay these are negative, hence the tests against 0 before they are used for
    // widths and sounds.
    const float e = visibilityAnimationTime > 0 ? now - visibilityAnimationTime - delay : 0;
    const float s = selectionAnimationTime > 0 ? now - selectionAnimationTime - delay : 0;

    const float pixel = Utils::PixelScale(1);
    const float c = std::clamp(static_cast<float>(maxMagnitude), -1.0f, 1.0f);
    const float g = (viewer->Scale() * 2.5f + 1) * pixel;
    // The brightest star sets the factor: c = -1 gives 1 and c = 1 gives 1.25.
    const float K = (1 - c + (c + 1) * 1.25f) * 0.5f * g * magCoef;
    const auto times = [](Engine::Color col, float k) { return Engine::Color(col.r * k, col.g * k, col.b * k, col.a * k); };
    if (auto* m = verticesRenderer->sharedMaterial()) {
        m->SetFloat("_BaseScale", K * starBaseScale);
        m->SetFloat("_SelectedScale", K * starSelectedScale * f + g * starInfoScale * (1 - f));
        m->SetFloat("_MinStar", f);
        m->SetFloat("_AnimationTime", s);
        m->SetColor("_Color", times(colour, starFactor));
    }
    if (auto* m = linesRenderer->sharedMaterial()) {
        // Lines start wide and settle: 1.75 times the base just after the start, 1.375 times at 1
        // s, approaching 1.
        m->SetFloat("_BaseWidth", lineBaseWidth * (e > 0 ? (e + 1.75f) / (e + 1) : 1) * pixel);
        m->SetFloat("_SelectedWidth", lineSelectedWidth * (s > 0 ? (s + 2.25f) / (s + 1) : 1) * pixel);
        m->SetFloat("_StarOffset", lineOffset * pixel);
        m->SetFloat("_StarFade", lineFade * pixel);
        const auto forward = static_cast<Engine::Vector3>(viewer->Forward());
        m->SetVector("_CameraDir", Engine::Vector4(forward.x, forward.y, forward.z, 0));
        const auto centre = static_cast<Engine::Vector3>(constellationCenter);
        m->SetVector("_Center", Engine::Vector4(centre.x, centre.y, centre.z, 0));
        m->SetFloat("_Radius", static_cast<float>(constellationRadius));
        m->SetFloat("_InfoFade", f);
        m->SetFloat("_Alpha", (1 - f) * lineInfoAlpha + f * lineBaseAlpha);
        m->SetFloat("_VisibilityTime", e);
        m->SetFloat("_SelectionTime", s);
        m->SetColor("_Color", times(colour, lineFactor));
    }
    if (auto* m = fakeStarsRenderer->sharedMaterial()) {
        m->SetFloat("_Scale", g);
        m->SetColor("_Color", times(colour, fakeFactor));
    }
    if (s > 0 && stepTime > 0) {
        const int k = SoundSteps(s, stepTime, Depth);
        if (soundTrack < k)
            if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayOneOfCategory("Stars");
        // Assigned even when k is smaller. After a reselection the count drops from its old value
        // to 0, so the steps sound again; a long frame that passes several steps plays one sound.
        soundTrack = k;
    }
}

}  // namespace Tarq::Sky::Stars
