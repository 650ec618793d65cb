#pragma once
// The star field: the scene component that owns the star layers (StarMesh, one per prebuilt
// layer mesh). It gives the layers their sprite textures and twinkle keywords, computes the
// field's projection matrix once per frame (the stars are drawn from the observer's place, at
// infinity), keeps the per-layer sizes that a driver sets through SetStarParameters, feeds the
// star trails and the selected-star highlight, and maps catalogue star ids to quads of the layers
// and back through the packaged "StarsIndex" (StarsIndexFile.h).
//
// An index that can't be read or is refused leaves the field drawn without highlights, with the
// reason logged and kept in indexError(); every lookup whose id or quad lies outside the index
// answers none. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "render/stars/StarMesh.h"
#include "sky/IObjects.h"
#include "sky/catalogue/Star.h"

namespace Engine {
class Texture;
}

namespace Tarq::Sky::Stars {

class StarSelectedGameObject;
class StarTrails;

class StarsScript : public Engine::Component {
public:
    // The layers in layer order (at least two), and the optional companions.
    explicit StarsScript(std::vector<StarMesh*> layers, StarTrails* trails = nullptr,
                         StarSelectedGameObject* highlight = nullptr);
    ~StarsScript() override;

    std::vector<StarMesh*> stars;
    std::vector<Engine::Mesh*> starMeshes;
    std::vector<int> starCounts;
    // The field's projection, shared by every layer and the highlight: the last frame's.
    static inline Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::vector<int32_t> bufferMap;
    std::vector<int32_t> indexMap;
    StarTrails* trails;
    IObjects* _objects = nullptr;
    StarSelectedGameObject* starSelectedScript;
    float scaleFactor = 64;
    float minMagnitude = 0;
    float maxMagnitude = 6;
    int layerFactor = 6;

    // The smallest and largest on-screen star radius, pixels.
    static float MinRadius();
    static float MaxRadius();

    // Sizes every layer from a brightness and a zoom argument (0 to 1 each); faint layers
    // (2 and up) fade out instead of shrinking below MinRadius.
    virtual void SetStarParameters(float magnitude, float scale);
    float RadiusScale(int bufferIndex, float magnitude, float scale) const;
    // The catalogue star drawn as quad `offset` of layer `buffer`; none outside the layers.
    std::shared_ptr<Star> GetStar(int buffer, int offset) const;
    // The on-screen radius of the star; none for a star the index does not place.
    std::optional<float> StarVisualRadius(const Star& star) const;
    static float FirstShaderRadius(float radius);
    virtual void SetAdditionalParams(StarMesh& who);
    // The highlight step of the per-frame step.
    void BaseUpdate();
    // The file of that name in "catalogs" of the packaged data; none when it can't be read.
    static std::optional<std::string> getStreamingAssetsFile(const std::string& name);

    // Empty while the index was read; else why the field has no highlights.
    const std::string& indexError() const { return _indexError; }
    // The layer that holds the star, none when the index does not place it.
    std::optional<int> LayerOf(int starId) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string _indexError;
    std::shared_ptr<Engine::Texture> _mainTexture;
    std::shared_ptr<Engine::Texture> _secondTexture;
};

}  // namespace Tarq::Sky::Stars
