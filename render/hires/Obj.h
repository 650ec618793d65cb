#pragma once
// One face of one layer of the high-resolution sphere: a scene component with one mesh that
// holds the whole face at the finest grid once. What changes at run time is only how the grid's
// Z-ordered triangles are split into submeshes: every tile on the face gets one submesh (its
// cells that none of its existing children covers) and its own material. The grid positions,
// texture coordinates and triangles of the base face are built once per process and shared;
// neighbouring tiles of different levels share their border vertices, so no cracks appear.
//
// The visibility test (CheckTileVisibility) decides which tiles are worth drawing: from the root
// down, a tile's corners (and, when no corner faces the camera, its edge midpoints and centre) are
// tested for facing the camera, then its screen quad against the screen square (separating axes)
// and its area; a tile wholly on screen is listed with its children one level finer, a tile
// crossing the screen edge is refined down to the draw level, a tile below 2.5 % of the screen is
// neither listed nor refined. Main thread.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "math/Vector3D.h"
#include "render/hires/ObjTile.h"
#include "render/hires/ObjUtils.h"

namespace Tarq::Sky::HiRes {

class Obj6;
struct Obj6LayerData;

// The screen quad of a tile.
class Polygon {
public:
    std::array<Engine::Vector2, 4> Points{};
    std::array<Engine::Vector2, 4> Edges{};

    Polygon() = default;
    Polygon(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2, const Engine::Vector3& p3) {
        Set(p0, p1, p2, p3);
    }
    void Set(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2, const Engine::Vector3& p3);
    // E0 = P0 - P1, E1 = P2 - P0, E2 = P3 - P2, E3 = P1 - P3: once around the tile.
    void RecalcEdges();
    float Square() const;
    // Whether the quad overlaps the screen square [0, 1] x [0, 1].
    bool EQuadCollision() const;
    void ProjectAxis(const Engine::Vector2& axis, float& min, float& max) const;
    void ProjectX(float& min, float& max) const;
    void ProjectY(float& min, float& max) const;
    static void ProjectEQuad(const Engine::Vector2& axis, float& min, float& max);
    static void ProjectPolygon(const Engine::Vector2& axis, const Polygon& polygon, float& min, float& max);
};

class Obj : public Engine::Component {
public:
    using SimpleTile = HiRes::SimpleTile;
    using SimpleTileComparer = HiRes::SimpleTileComparer;
    enum class TileVisibility { Undefined = 0, TotalVisible = 1, PartlyVisible = 2, Invisible = 3, SmallSquare = 4 };

    bool LogEnabled = false;
    float NormalDotCamPntLimit = -0.1f;
    float NormalDotCamPntLimitWeak = -0.25f;
    float NormalDotCamFwdLimit = -0.1f;
    float NormalDotCamFwdLimitStrong = -0.75f;

    int _maxLevel = 0;
    int _maxVertex = 0;
    int _layer = 0;
    int objIndex = 0;
    std::vector<ObjTile*> tileList;
    std::vector<ObjTile*> removedTileList;
    std::vector<std::string> texTypeList;
    Obj6* owner = nullptr;
    // The layer's pool, queue and colour, shared with the layer.
    std::shared_ptr<Obj6LayerData> layerData;

    std::vector<Engine::Vector3> vertex, normal;
    std::vector<Engine::Vector4> tangent;
    std::vector<Engine::Vector3> vertexTransformed, vertexObjNormalized, vertexScreen;
    Engine::Vector3 objPos;
    std::array<int, 9> tileVertex{};
    std::array<bool, 9> normalVisibility{};
    std::array<Engine::Vector3, 9> vc{}, vc_obj{};
    int curDrawLevel = 100;
    bool drawLevelUpdated = false;

    // Shared by every face of every layer (built by the first Init).
    static std::vector<Engine::Vector3> stat_vertex;
    static std::vector<Engine::Vector2> stat_uv;
    static std::vector<int> stat_triangles;

    void Init(Obj6* myOwner, int layer, const std::string& name, int initMaxLevel, int initMaxSplitLevel, float r,
              const Engine::Quaternion& q);
    ObjTile* GetTile(int x, int y, int level);
    ObjTile* FindTile(int x, int y, int level) const;
    void InsertTileToList(ObjTile* tile);
    void RemoveTile(ObjTile* tile);
    void RemoveTiles();
    void RemoveTileImmediately(ObjTile* tile);
    void RequestTexture(ObjTile& tile, int texType);
    void CleanData();
    void FixUpdate();
    void LightUpdate();
    bool ObjReady() const;
    bool HasColor() const;
    Engine::Color MainColor() const;
    void SetMeshRendererActive(bool value);
    static int CompareObjTile(const ObjTile& a, const ObjTile& b);

    // The image file of a tile of this face (the sphere's folder, the face, the texture type).
    std::string TexturePath(const std::string& texType, int level, int x, int y) const;

    // Visibility.
    void PrepareVertex();
    int PrepareVisibilityLists(int _objIndex, int commonDrawLayer);
    TileVisibility CheckTileVisibility(const SimpleTile& tile);
    void AddTotalVisibleTile(const SimpleTile& tile, int drawLevel, int selfLevel);
    Engine::Vector3 WorldToViewportPoint(const MathLib::Vector3D& p) const;
    Engine::Vector3 WorldToViewportPoint(const Engine::Vector3& p) const;
    static std::string VectorToString(const MathLib::Vector3D& v);
    static std::string VectorToString(const Engine::Vector3& v);

    Engine::Mesh& mesh() { return _mesh; }
    Engine::MeshRenderer* meshRenderer() const { return _meshRenderer; }

protected:
    void OnDestroy() override;

private:
    static void BuildSharedArrays(int n);
    void BuildTangents();
    void Trace(const std::string& text) const;

    Engine::Mesh _mesh;
    Engine::MeshFilter* _meshFilter = nullptr;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    static Polygon objTile;
};

}  // namespace Tarq::Sky::HiRes
