/*
 * Builds one cube face bent onto a sphere, cuts it into a quadtree of textured tiles and works out
 * which tiles a camera can see. Init fills the mesh from static arrays shared between faces;
 * GetTile and RemoveTile change the tile list, and FixUpdate turns that list into one submesh and
 * one material per tile. For visibility, PrepareVertex has to run first, since
 * PrepareVisibilityLists reads the positions it stored; the walk down the quadtree then appends
 * its results to the owner's lists.
 */
#include "render/hires/Obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "math/MathEx.h"
#include "render/hires/Obj6.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky::HiRes {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using MathLib::Vector3D;

std::vector<Vector3> Obj::stat_vertex;
std::vector<Vector2> Obj::stat_uv;
std::vector<int> Obj::stat_triangles;
Polygon Obj::objTile;

namespace {

Vector3 Unit(const Vector3& v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3(0, 0, 0);
}

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

std::string Text(const Vector3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

}  // namespace

// --- Polygon

void Polygon::Set(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    // Corners 0-1 lie along one side and 2-3 along the opposite one, so 0-3 and 1-2 are diagonals.
    // z is dropped, and Edges keep their old values until RecalcEdges runs.
    Points = {Vector2(p0.x, p0.y), Vector2(p1.x, p1.y), Vector2(p2.x, p2.y), Vector2(p3.x, p3.y)};
}

void Polygon::RecalcEdges() {
    Edges[0] = Points[0] - Points[1];
    Edges[1] = Points[2] - Points[0];
    Edges[2] = Points[3] - Points[2];
    Edges[3] = Points[1] - Points[3];
}

float Polygon::Square() const {
    // Adds the triangles 0-1-3 and 0-2-3, each half the absolute cross product of two edges. A 0.2
    // by 0.1 rectangle gives (0.02 + 0.02) / 2 = 0.02.
    return (std::fabs(Cross(Edges[0], Edges[3])) + std::fabs(Cross(Edges[1], Edges[2]))) / 2;
}

void Polygon::ProjectAxis(const Vector2& axis, float& min, float& max) const { ProjectPolygon(axis, *this, min, max); }

void Polygon::ProjectX(float& min, float& max) const { ProjectAxis(Vector2(1, 0), min, max); }

void Polygon::ProjectY(float& min, float& max) const { ProjectAxis(Vector2(0, 1), min, max); }

void Polygon::ProjectEQuad(const Vector2& a, float& min, float& max) {
    const float values[4] = {0, a.x, a.y, a.x + a.y};
    min = *std::min_element(values, values + 4);
    max = *std::max_element(values, values + 4);
}

void Polygon::ProjectPolygon(const Vector2& axis, const Polygon& polygon, float& min, float& max) {
    min = max = Dot(axis, polygon.Points[0]);
    for (int i = 1; i < 4; ++i) {
        const float d = Dot(axis, polygon.Points[static_cast<size_t>(i)]);
        min = std::min(min, d);
        max = std::max(max, d);
    }
}

// Separating-axis test of the quad against the unit square, which stands for the viewport. One
// axis with a gap proves them apart; the square's own two axes are tried first, then the normal of
// each quad edge. The axes need no normalising, because both projections stretch alike.
bool Polygon::EQuadCollision() const {
    auto separates = [](float minA, float maxA, float minB, float maxB) {
        // A quad spanning 1.2 to 1.5 against 0 to 1 has a gap of 1.2 - 1 = 0.2. Touching ranges
        // have gap 0 and count as overlapping.
        const float distance = minA < minB ? minB - maxA : minA - maxB;
        return distance > 0;
    };
    float minA, maxA;
    ProjectX(minA, maxA);
    if (separates(minA, maxA, 0, 1)) return false;
    ProjectY(minA, maxA);
    if (separates(minA, maxA, 0, 1)) return false;
    for (const Vector2& e : Edges) {
        const Vector2 axis(-e.y, e.x);
        float minB, maxB;
        ProjectAxis(axis, minA, maxA);
        ProjectEQuad(axis, minB, maxB);
        if (separates(minA, maxA, minB, maxB)) return false;
    }
    return true;
}

// --- The face

void Obj::BuildSharedArrays(int n) {
    // With n = 17, m is 8 and (j - m) / span runs from -0.5 to 0.5 across the face.
    const int m = (n - 1) / 2;
    stat_vertex.assign(static_cast<size_t>(n) * n, Vector3());
    stat_uv.assign(static_cast<size_t>(n) * n, Vector2());
    const float span = static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vector3 p = Vector3(0, 0, -0.5f) + Vector3(1, 0, 0) * (static_cast<float>(j - m) / span) +
                              Vector3(0, 1, 0) * (static_cast<float>(i - m) / span);
            // Normalising moves the point from the flat cube face to the unit sphere, so the same
            // vector serves as direction and normal.
            stat_vertex[static_cast<size_t>(i * n + j)] = Unit(p);
            stat_uv[static_cast<size_t>(i * n + j)] = Vector2(static_cast<float>(j) / span, static_cast<float>(i) / span);
        }
    const int cells = n - 1;
    int maxLevel = 0;
    while ((1 << maxLevel) < cells) ++maxLevel;
    stat_triangles.assign(static_cast<size_t>(6 * cells * cells), 0);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            int p0, p1, p2, p3, k;
            ObjUtils::GetVerticesByXY(x, y, maxLevel, p0, p1, p2, p3);
            ObjUtils::XYToIndex(x, y, k);
            const int t[6] = {p0, p2, p1, p3, p1, p2};
            // Cells are stored in XYToIndex order, not row by row: FixUpdate copies a tile, or a
            // quarter of one, as a single unbroken range.
            std::copy(t, t + 6, stat_triangles.begin() + 6 * k);
        }
}

void Obj::Init(Obj6* myOwner, int layer, const std::string& name, int initMaxLevel, int initMaxSplitLevel, float r,
               const Engine::Quaternion& q) {
    owner = myOwner;
    gameObject().SetName(name);
    _layer = layer;
    layerData = owner ? owner->layers.at(static_cast<size_t>(layer))->data : nullptr;
    texTypeList = layerData ? layerData->texType : std::vector<std::string>{};
    _meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
    _meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    _meshFilter->SetSharedMesh(&_mesh);
    _maxLevel = initMaxLevel;
    _maxVertex = (1 << initMaxLevel) + 1;
    const int n = _maxVertex;
    // The arrays are shared, so faces in use together need the same maximum level; another size
    // replaces the triangles that FixUpdate of the older faces copies from.
    if (stat_vertex.size() != static_cast<size_t>(n) * n) BuildSharedArrays(n);
    const size_t count = static_cast<size_t>(n) * n;
    vertex.assign(count, Vector3());
    normal.assign(count, Vector3());
    vertexTransformed.assign(count, Vector3());
    vertexObjNormalized.assign(count, Vector3());
    vertexScreen.assign(count, Vector3());
    for (size_t k = 0; k < count; ++k) {
        // The rotation turns the shared face into this one. stat_vertex holds unit directions, so
        // the result is the normal and, times r, the sphere's vertex.
        normal[k] = q * stat_vertex[k];
        vertex[k] = normal[k] * r;
    }
    _mesh.vertices = vertex;
    _mesh.normals = normal;
    _mesh.triangles = stat_triangles;
    _mesh.uv = stat_uv;
    BuildTangents();
    _mesh.RecalculateBounds();
    _meshRenderer->SetEnabled(false);
}

// Sums the texture directions of the triangles around each vertex, then makes the sum
// perpendicular to the normal. The coordinates come from longitude and latitude, not from stat_uv,
// so tangents follow the globe's map and not the face's grid.
void Obj::BuildTangents() {
    const size_t count = vertex.size();
    std::vector<Vector3> t1(count), t2(count);
    for (size_t i = 0; i + 2 < stat_triangles.size(); i += 3) {
        const size_t a = static_cast<size_t>(stat_triangles[i]), b = static_cast<size_t>(stat_triangles[i + 1]),
                     c = static_cast<size_t>(stat_triangles[i + 2]);
        auto st = [&](size_t k) {
            const Vector2 ll = MathLib::MathEx::OldDecartToLonLatDeg(vertex[k]);
            // Longitude 90, latitude 0 become (0.75, 0.5).
            return Vector2((ll.x + 180) / 360, (ll.y + 90) / 180);
        };
        const Vector2 sa = st(a), sb = st(b), sc = st(c);
        const Vector3 x1 = vertex[b] - vertex[a], x2 = vertex[c] - vertex[a];
        const float s1 = sb.x - sa.x, t1v = sb.y - sa.y, s2 = sc.x - sa.x, t2v = sc.y - sa.y;
        // Solves the two edge equations x = s * sdir + t * tdir; r is the inverse of their
        // determinant.
        const float r = 1.0f / (s1 * t2v - s2 * t1v);
        const Vector3 sdir = (x1 * t2v - x2 * t1v) * r;
        const Vector3 tdir = (x2 * s1 - x1 * s2) * r;
        for (size_t k : {a, b, c}) {
            t1[k] += sdir;
            t2[k] += tdir;
        }
    }
    tangent.assign(count, Vector4());
    for (size_t k = 0; k < count; ++k) {
        const Vector3& n = normal[k];
        // Removes the part along the normal and normalises the rest; w keeps the handedness, -1
        // where the t direction is mirrored.
        const Vector3 t = Unit(t1[k] - n * Vector3::Dot(n, t1[k]));
        const float w = Vector3::Dot(Vector3::Cross(n, t1[k]), t2[k]) < 0 ? -1.0f : 1.0f;
        tangent[k] = Vector4(t.x, t.y, t.z, w);
    }
    _mesh.tangents = tangent;
}

std::string Obj::TexturePath(const std::string& texType, int level, int x, int y) const {
    if (!owner) return {};
    namespace fs = std::filesystem;
    // Level 2, x 1, y 3 gives "2_1_3.jpeg" in the folder of the texture type, under the folder
    // with this object's name.
    return (fs::path(owner->dirName) / gameObject().name() / texType /
            (std::to_string(level) + "_" + std::to_string(x) + "_" + std::to_string(y) + ".jpeg"))
        .string();
}

ObjTile* Obj::FindTile(int x, int y, int level) const {
    for (ObjTile* t : tileList)
        if (t->x == x && t->y == y && t->level == level) return t;
    return nullptr;
}

// Returns the tile, made on demand together with its missing ancestors: (5, 3) on level 3 needs
// (2, 1) on level 2, then (1, 0) and (0, 0). Parents are made first because the tile's Init takes
// its parent.
ObjTile* Obj::GetTile(int x, int y, int level) {
    if (ObjTile* found = FindTile(x, y, level)) {
        found->SetActive(true);
        return found;
    }
    ObjTile* parent = nullptr;
    if (level > 0) {
        // FindTile comes first, so a parent that already exists is not switched active, as GetTile
        // would do.
        parent = FindTile(x / 2, y / 2, level - 1);
        if (!parent) parent = GetTile(x / 2, y / 2, level - 1);
    }
    if (!layerData) return nullptr;
    ObjTile* tile = layerData->GetTile();
    tile->Init(x, y, level, this, parent);
    InsertTileToList(tile);
    return tile;
}

void Obj::InsertTileToList(ObjTile* tile) {
    // Goes in front of the first deeper tile, so levels stay ascending: a 1 put into 0, 1, 1, 2
    // lands in fourth place. ObjReady expects the root in front, and CleanData and OnDestroy
    // remove from the deep end.
    auto at = std::find_if(tileList.begin(), tileList.end(), [&](ObjTile* t) { return t->level > tile->level; });
    tileList.insert(at, tile);
}

// Only queues the tile; it stays in tileList, where FindTile still finds it, until RemoveTiles
// runs.
void Obj::RemoveTile(ObjTile* tile) {
    if (std::find(tileList.begin(), tileList.end(), tile) == tileList.end()) {
        Engine::Log::Info("Removing removed tile");
        return;
    }
    removedTileList.push_back(tile);
}

void Obj::RemoveTiles() {
    // The queue is moved out first, so a RemoveTile call made while these are being removed goes
    // into a fresh queue and does not disturb the loop.
    std::vector<ObjTile*> removed = std::move(removedTileList);
    removedTileList.clear();
    for (ObjTile* t : removed) RemoveTileImmediately(t);
}

void Obj::RemoveTileImmediately(ObjTile* tile) {
    auto it = std::find(tileList.begin(), tileList.end(), tile);
    if (it == tileList.end()) {
        Engine::Log::Info("RemoveTileImmediately error");
        return;
    }
    tileList.erase(it);
    // Before the tile forgets its address: its requests are found by its paths.
    if (layerData)
        for (int i = 0; i < static_cast<int>(tile->texList.size()); ++i) layerData->textureManager.Skip(*tile, i);
    tile->CleanData();
    if (layerData) layerData->TileRemoved(tile);
}

void Obj::RequestTexture(ObjTile& tile, int texType) {
    if (layerData) layerData->textureManager.Load(tile, texType);
}

void Obj::CleanData() {
    RemoveTiles();
    // Deepest tiles go first and the loop stops at index 1, so the front tile stays. The size is
    // checked again in case a removal shortened the list by more than one.
    for (size_t i = tileList.size(); i > 1; --i)
        if (i - 1 < tileList.size()) RemoveTileImmediately(tileList[i - 1]);
    FixUpdate();
}

// Rebuilds the submeshes from the tile list. Submesh i and material i belong to tile i, so a tile
// with nothing to draw still gets an empty submesh.
void Obj::FixUpdate() {
    RemoveTiles();
    _mesh.SetSubMeshCount(std::max<int>(1, static_cast<int>(tileList.size())));
    std::vector<Engine::Material*> materials;
    for (size_t i = 0; i < tileList.size(); ++i) {
        ObjTile* tile = tileList[i];
        int p, l;
        ObjUtils::GetArrayRange(tile->tileIndex, tile->level, _maxLevel, p, l);
        p *= 6;
        l *= 6;
        std::vector<int> indices;
        // A tile of one cell cannot be cut into quarters and is drawn whole.
        if (l == 6) {
            indices.assign(stat_triangles.begin() + p, stat_triangles.begin() + p + 6);
        } else {
            // Draws just the quarters without a child tile, since a child covers its quarter
            // itself. With a maximum level of 4, a level 2 tile has 16 cells, 96 indices, and q is
            // 24.
            const int q = l / 4;
            for (int s = 0; s < 4; ++s)
                if (!tile->childTileList[static_cast<size_t>(s)]) {
                    const int from = p + q * ObjUtils::SlotToQuarter[static_cast<size_t>(s)];
                    indices.insert(indices.end(), stat_triangles.begin() + from, stat_triangles.begin() + from + q);
                }
        }
        _mesh.SetTriangles(std::move(indices), static_cast<int>(i));
        materials.push_back(tile->mat.get());
    }
    if (tileList.empty()) _mesh.SetTriangles({}, 0);
    if (_meshRenderer) _meshRenderer->SetSharedMaterials(std::move(materials));
}

void Obj::LightUpdate() {
    if (tileList.empty() || !owner) return;
    Engine::Material* first = tileList.front()->mat.get();
    // The first tile's material answers for the whole face, so its tiles need materials with the
    // same properties.
    const bool sun = first->HasProperty("_SunDirection"), light = first->HasProperty("_LightPos");
    const bool lut = owner->lightingLut != nullptr && first->HasProperty("_LightingLut");
    for (ObjTile* t : tileList) {
        if (lut) t->mat->SetTexture("_LightingLut", owner->lightingLut);
        if (sun) t->mat->SetColor("_SunDirection", owner->lightPos);
        if (light)
            t->mat->SetColor("_LightPos", Engine::Color(owner->lightDir.x, owner->lightDir.y, owner->lightDir.z,
                                                        owner->lightDir.w));
    }
}

bool Obj::ObjReady() const {
    // The level 0 tile covers the whole face, so the face counts as ready once that tile's
    // textures are there, whatever the deeper ones are doing.
    if (tileList.empty() || tileList.front()->level != 0) return false;
    for (const auto& record : tileList.front()->texList)
        if (!record || !record->tex) return false;
    return true;
}

bool Obj::HasColor() const { return layerData && layerData->hasColor; }
Engine::Color Obj::MainColor() const { return layerData ? layerData->mainColor : Engine::Color::white(); }

void Obj::SetMeshRendererActive(bool value) {
    if (!_meshRenderer) {
        Engine::Log::Info("Updated MeshRenderer is NULL in " + gameObject().name());
        return;
    }
    _meshRenderer->SetEnabled(value);
}

int Obj::CompareObjTile(const ObjTile& a, const ObjTile& b) {
    if (a.level != b.level) return a.level < b.level ? -1 : 1;
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    if (a.y != b.y) return a.y < b.y ? -1 : 1;
    return 0;
}

void Obj::OnDestroy() {
    while (!tileList.empty()) RemoveTileImmediately(tileList.back());
}

// --- Visibility

Vector3 Obj::WorldToViewportPoint(const Vector3D& p) const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    // The negative z fails the z >= 0 test in CheckTileVisibility.
    if (!viewer) return Vector3(0, 0, -1);
    const Vector3D s = viewer->WorldToScreenCenteredPoint(p);
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    // Moves the origin from the centre to a corner and scales to 0..1: at a width of 1920, x =
    // -960, 0 and 960 become 0, 0.5 and 1.
    return Vector3(static_cast<float>((s.x + w / 2) / w), static_cast<float>((s.y + h / 2) / h), static_cast<float>(s.z));
}

Vector3 Obj::WorldToViewportPoint(const Vector3& p) const { return WorldToViewportPoint(Vector3D(p)); }

std::string Obj::VectorToString(const Vector3D& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.6f, %.6f, %.6f)", v.x, v.y, v.z);
    return text;
}

std::string Obj::VectorToString(const Vector3& v) { return VectorToString(Vector3D(v)); }

void Obj::Trace(const std::string& text) const {
    if (LogEnabled) Engine::Log::Info(text);
}

// Stores direction, viewport position and world position for the even rows and columns, where the
// corners of tiles above the finest level lie. The finest tiles' vertices are computed in
// CheckTileVisibility when such a tile is reached.
void Obj::PrepareVertex() {
    if (!owner) return;
    Engine::Transform& t = transform();
    objPos = t.position();
    const Engine::Quaternion rotation = t.rotation();
    const float sx = t.lossyScale().x;
    Trace("Transform lossyScale = " + Text(t.lossyScale()));
    const int n = _maxVertex;
    for (int i = 0; i < n; i += 2)
        for (int j = 0; j < n; j += 2) {
            const size_t k = static_cast<size_t>(i * n + j);
            const Vector3 d = Unit(rotation * vertex[k]);
            vertexObjNormalized[k] = d;
            const Vector3 rel = d * sx;
            vertexScreen[k] = WorldToViewportPoint(Vector3D(rel) + owner->solarObjectPosition - owner->camPos);
            vertexTransformed[k] = rel + static_cast<Vector3>(owner->solarObjectPosition);
        }
}

// Walks the quadtree from the level 0 tile. The owner's lists are appended to, not cleared, so
// several faces can add to them. Without an owner or camera nothing is added.
int Obj::PrepareVisibilityLists(int _objIndex, int commonDrawLayer) {
    if (!owner || !owner->hasCamera) return commonDrawLayer;
    objIndex = _objIndex;
    curDrawLevel = commonDrawLayer;
    drawLevelUpdated = false;
    if (LogEnabled) {
        Trace("Prepare visibility, camera position = " + Text(static_cast<Vector3>(owner->camPos)) +
              ", camera forward = " + VectorToString(owner->camForward.normalized()));
        Trace("Prepare visibility, object position = " + Text(objPos) + ", solar position = " +
              VectorToString(owner->solarObjectPosition) + ", object direction = " +
              VectorToString((Vector3D(objPos) - owner->camPos).normalized()));
    }
    CheckTileVisibility(SimpleTile(_objIndex, 0, 0, 0));
    return curDrawLevel;
}

Obj::TileVisibility Obj::CheckTileVisibility(const SimpleTile& tile) {
    const std::string description = LogEnabled ? tile.Description() : std::string();
    Trace("Check Tile Visibility: " + description);
    int corners[4];
    ObjUtils::GetTileVertices(tile.x, tile.y, tile.level, _maxLevel, corners);
    std::copy(corners, corners + 4, tileVertex.begin());
    int k = 4;
    if (tile.level != _maxLevel) {
        // Edge midpoints and the centre catch a tile whose corners face away while its middle
        // bulges towards the camera.
        tileVertex[4] = (tileVertex[0] + tileVertex[1]) / 2;
        tileVertex[5] = (tileVertex[2] + tileVertex[3]) / 2;
        tileVertex[6] = (tileVertex[0] + tileVertex[2]) / 2;
        tileVertex[7] = (tileVertex[1] + tileVertex[3]) / 2;
        tileVertex[8] = (tileVertex[4] + tileVertex[5]) / 2;
        k = 9;
    }
    const Vector3 camForward = static_cast<Vector3>(owner->camForward);
    bool anyVisible = false;
    for (int i = 0; i < k; ++i) {
        const size_t v = static_cast<size_t>(tileVertex[static_cast<size_t>(i)]);
        if (tile.level == _maxLevel) {
            vertexTransformed[v] = transform().TransformPoint(vertex[v]);
            vertexObjNormalized[v] = Unit(vertexTransformed[v] - objPos);
            vertexScreen[v] = WorldToViewportPoint(vertexTransformed[v]);
        }
        const size_t s = static_cast<size_t>(i);
        vc[s] = vertexTransformed[v];
        vc_obj[s] = vertexObjNormalized[v];
        const Vector3 toCam = static_cast<Vector3>(owner->camPos - Vector3D(vc[s]));
        const float length = toCam.magnitude();
        // The cosine between the surface direction and the line to the camera: 1 where the surface
        // faces it squarely, negative past the horizon.
        const float cosCam = length > 0 ? Vector3::Dot(toCam, vc_obj[s]) / length : 0;
        const float cosFwd = Vector3::Dot(vc_obj[s], camForward);
        // A point passes by facing the camera well enough, or by a weaker limit if it also points
        // strongly against the view direction.
        const bool pointVisible = cosCam >= NormalDotCamPntLimit ||
                                  (cosCam >= NormalDotCamPntLimitWeak && cosFwd < NormalDotCamFwdLimitStrong);
        normalVisibility[s] = cosFwd < NormalDotCamFwdLimit;
        anyVisible = anyVisible || pointVisible;
        if (LogEnabled)
            Trace("Normal visibility " + std::to_string(i) + " " + VectorToString(vc_obj[s]) + " is " +
                  (normalVisibility[s] ? "True" : "False") + " for " + description + ", pos in vewport = " +
                  Text(vertexScreen[v]));
        // One visible corner makes the midpoints needless, but the four corners are still
        // finished, because the allVisible test reads them.
        if (i <= 3 && anyVisible) k = 4;
    }
    if (!anyVisible) {
        Trace("Tile " + description + " total normal visibility is false. TileVisibility.Invisible.");
        return TileVisibility::Invisible;
    }
    bool allVisible = true;
    for (size_t i = 0; i < 4 && allVisible; ++i) {
        const Vector3& p = vertexScreen[static_cast<size_t>(tileVertex[i])];
        allVisible = normalVisibility[i] && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0;
    }
    objTile.Set(vertexScreen[static_cast<size_t>(tileVertex[0])], vertexScreen[static_cast<size_t>(tileVertex[1])],
                vertexScreen[static_cast<size_t>(tileVertex[2])], vertexScreen[static_cast<size_t>(tileVertex[3])]);
    objTile.RecalcEdges();
    if (!objTile.EQuadCollision()) {
        Trace("Tile " + description + " no quad collision. TileVisibility.Invisible.");
        return TileVisibility::Invisible;
    }
    // Under 2.5 % of the viewport the walk stops: the tile enters neither list, and its parent
    // does not count it as invisible. A 0.2 by 0.1 quad, 0.02, ends here.
    if (objTile.Square() < 0.025f) {
        Trace("Tile " + description + " small quad collision. TileVisibility.SmallSquare.");
        return TileVisibility::SmallSquare;
    }
    if (allVisible) {
        if (curDrawLevel > tile.level) drawLevelUpdated = true;
        AddTotalVisibleTile(tile, curDrawLevel, tile.level);
        Trace("Tile " + description + " all points visible. TileVisibility.TotalVisible.");
        return TileVisibility::TotalVisible;
    }
    // The recursion overwrites tileVertex, vc, normalVisibility and objTile, so whatever needs
    // them for this tile has to come before this point.
    if (tile.level < curDrawLevel) {
        int invisible = 0;
        const int cx = 2 * tile.x, cy = 2 * tile.y, cl = tile.level + 1;
        const SimpleTile children[4] = {SimpleTile(tile.objIndex, cx, cy, cl), SimpleTile(tile.objIndex, cx + 1, cy, cl),
                                        SimpleTile(tile.objIndex, cx, cy + 1, cl),
                                        SimpleTile(tile.objIndex, cx + 1, cy + 1, cl)};
        for (const SimpleTile& child : children)
            if (CheckTileVisibility(child) == TileVisibility::Invisible) ++invisible;
        // From level 3 on, four invisible children outvote the tile's own test; a coarser tile is
        // still listed as partly visible.
        if (tile.level >= 3 && invisible == 4) {
            Trace("Tile " + description + " all children are invisible. TileVisibility.Invisible.");
            return TileVisibility::Invisible;
        }
    }
    owner->partlyVisibleTiles.push_back(tile);
    Trace("Tile " + description + " visibility check is over. TileVisibility.PartlyVisible.");
    return TileVisibility::PartlyVisible;
}

// Adds the tile and, if the draw level is deeper, its four children, but goes no further: with
// tile and selfLevel 2 and drawLevel 5, the children on level 3 fail level <= selfLevel, so five
// entries are added.
void Obj::AddTotalVisibleTile(const SimpleTile& tile, int drawLevel, int selfLevel) {
    owner->totalVisibleTiles.push_back(tile);
    if (tile.level < drawLevel && tile.level <= selfLevel) {
        const int cx = 2 * tile.x, cy = 2 * tile.y, cl = tile.level + 1;
        AddTotalVisibleTile(SimpleTile(tile.objIndex, cx, cy, cl), drawLevel, selfLevel);
        AddTotalVisibleTile(SimpleTile(tile.objIndex, cx + 1, cy, cl), drawLevel, selfLevel);
        AddTotalVisibleTile(SimpleTile(tile.objIndex, cx, cy + 1, cl), drawLevel, selfLevel);
        AddTotalVisibleTile(SimpleTile(tile.objIndex, cx + 1, cy + 1, cl), drawLevel, selfLevel);
    }
}

}  // namespace Tarq::Sky::HiRes
