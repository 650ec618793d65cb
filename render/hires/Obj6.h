#pragma once
// The tiled high-resolution sphere of a planet: layers (the surface, optionally the clouds), each
// a cube of six faces (Obj) bent onto the sphere, each face a quadtree of tiles with their own
// images. Each frame in which it has a camera and no pass is running, a refinement pass starts
// (UpdateObjects, a per-frame task): per layer it prepares the faces' screen points (one face a
// frame), runs the visibility test of each face (one a frame), lifts the listed tiles to the
// draw level, makes exactly those tiles (with their ancestors and every face's root), defers the
// removal of the rest and rebuilds each face's submeshes (one a frame): 21 frames per layer.
// Disabling the sphere stops the pass and drops every tile but the roots, whose images stay.
//
// A layer's data (its tile pool, its image queue, its texture types and colour) is shared by the
// layer and its faces, so that faces going after their layer still return their tiles safely.
// Main thread.
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/render/Shader.h"
#include "math/Vector3D.h"
#include "render/hires/Obj.h"
#include "render/hires/ObjTextureManager.h"
#include "render/hires/ObjTile.h"

namespace Tarq::Sky::HiRes {

struct Obj6LayerData {
    std::vector<std::string> texType;
    std::string shaderString;
    const Engine::Shader* sh = nullptr;
    ObjTileManager tileManager;
    ObjTextureManager textureManager;
    Engine::Color mainColor;
    bool hasColor = false;
    // A pooled tile, with a material of the layer's shader when it has none yet.
    ObjTile* GetTile();
    void TileRemoved(ObjTile* tile) { tileManager.Deactivate(tile); }
};

class Obj6Layer : public Engine::Component {
public:
    std::array<Obj*, 6> objArray{};
    float angleDisp = 0;
    std::shared_ptr<Obj6LayerData> data;

    void Init();
    float AngleRot() const { return angleRot; }
    void SetAngleRot(float value);
    bool IsLayerReady() const;
    void SetColor(const Engine::Color& c);
    void UpdateOrder();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float angleRot = 0;
};

class Obj6 : public Engine::Component {
public:
    int _maxMeshLevel = 5;
    int _maxTexLevel = 4;
    std::string dirName;
    bool hasCamera = false;
    Engine::Vector4 lightDir;
    Engine::Color lightPos = Engine::Color(0, 0, 0, 0);
    // The body's lighting lookup (its main surface's), which the tiles light by; the main surface
    // owns it. None: the tile shaders' white, lit everywhere.
    Engine::Texture* lightingLut = nullptr;
    float shadow = 0;
    std::vector<Obj6Layer*> layers;
    int commonDrawLevel = 0;
    int commonDrawLevelLimiter = 0;
    MathLib::Vector3D solarObjectPosition;
    MathLib::Vector3D camPos, camForward;
    std::vector<SimpleTile> totalVisibleTiles, partlyVisibleTiles;
    std::unordered_set<SimpleTile, SimpleTileComparer, SimpleTileComparer> drawTiles;
    bool objectsUpdating = false;

    // The folder below which the planets' tile sets lie: the setting "ContentDirectory", by
    // default "Storage" below the persistent data folder (made when missing).
    static std::string ContentDirectory();
    static void SetContentDirectory(const std::string& path);

    void Init(const std::string& pname, int maxTexLevel, int maxMeshLevel);
    int AddLayer(const std::vector<std::string>& tmpList, const std::string& shader, const std::string& name);
    void SetLightDir(const Engine::Vector4& light);
    void SetLightPos(const Engine::Color& sunPos);
    void SetShadow(float v);
    void SetCommonDrawLayer(int targetLevel);
    void SetDrawLevelLimit(int maxDrawLevel) { commonDrawLevelLimiter = maxDrawLevel; }
    // The deepest tile level of which an image lies in the sphere's folder for any texture type of
    // any layer (file names "<level>_<x>_<y>.jpeg" below "<face>/<type>/"); -1 when there is none.
    int GeneratedDepth() const;
    void ResetDrawLevelLimit() { commonDrawLevelLimiter = _maxTexLevel; }
    void SetColorForLayer(int layerIndex, const Engine::Color& c);
    void SetAngleRotForLayer(float angle, int layer);
    void SetShouldRender(bool value);
    bool IsReady() const;
    void UpdateBounds(const Engine::Bounds& bounds);
    ObjTile* GetTileForLayer(int layer);
    void TileRemoved(ObjTile* tile, int layer);
    Engine::Routine UpdateObjects();
    void MakeDrawTiles(const std::array<Obj*, 6>& objArray, int drawLevel);

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Steps 4 and 5 of a pass: the draw set from the lists, then the tiles from the draw set.
    void LiftToDrawLevel();
    void MakeTilesOfDrawSet(const std::array<Obj*, 6>& objArray);
    uint64_t _task = 0;
};

}  // namespace Tarq::Sky::HiRes
