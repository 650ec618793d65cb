#pragma once
// The names of the current atlas's features written onto a planet. Every feature gets its text
// mesh once, at Init, bent onto a sphere just above the surface around the feature's position;
// each frame only the choice of readable labels (by their size on screen and, for a planet much
// larger than the screen, by how squarely they face the viewer) and the merge into the surface's
// one mesh run. Labels fade in and out with the surface. Main thread.
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Mesh.h"
#include "engine/text/Font.h"
#include "math/AnimatedEntity.h"
#include "render/atlas/FeatureData.h"
#include "render/bodies/BaseSurface.h"

namespace Tarq {
class POIMeshBuilder;
}

namespace Tarq::Sky {

namespace Atlas {

class POIMeshBuilder_Sky {
public:
    // The name's flat text mesh bent around the feature (null without a font); halfHeight, when
    // given, receives MakeSphericalMesh's answer.
    static std::unique_ptr<Engine::Mesh> MakeMesh(POIMeshBuilder& meshBuilder, const FeatureData& data,
                                                  Engine::Font* font, int fontSize, double* halfHeight = nullptr);
    // Lays the text on the sphere of radius 1.015 + 0.01 drawSize around the feature, keeping
    // the text's aspect; the longitude span is capped at half a turn near the poles. Answers half
    // the text's latitude span in radians (0 for a missing mesh).
    static double MakeSphericalMesh(const FeatureData& data, Engine::Mesh* textMesh);
};

}  // namespace Atlas

class AtlasSurface : public Bodies::BaseSurface {
public:
    // Labels between these sizes on screen (in screen sides) are readable.
    static constexpr float MinLabelScreenSize = 0.1f;
    static constexpr float MaxLabelScreenSize = 1.7f;
    // From this planet size on screen, only the labels facing the viewer are shown.
    static constexpr float FacingPlanetScreenSize = 2;
    static constexpr float FacingCosine = 0.5f;
    // A label whose text is shorter on screen than this many pixels cannot be read and is not
    // shown; of two shown labels whose boxes on screen overlap, the one of the smaller feature
    // goes. Both keep the names from running together into a smear.
    static constexpr float MinTextPixels = 8;

    void Init(Bodies::BaseBody* body) override;
    void Show() override;
    void Hide() override;
    // The surface's matrix, then the choice of labels and the merge.
    void UpdateTransformation() override;
    using Bodies::BaseSurface::UpdateTransformation;
    bool IsReady() const override { return true; }

    void MarkUVForRebuild(Engine::Font& rebuiltFont);
    void UpdateUVS();

    // Set on the template; without a font the engine's default face at that size.
    std::shared_ptr<Engine::Font> font;
    int fontSize = 16;
    float animationTime = 1;

    std::vector<Atlas::FeatureData> fdata;
    std::vector<std::unique_ptr<Engine::Mesh>> poiMeshes;
    // Half the latitude span of each label's text (radians), from its bending.
    std::vector<double> labelHalfHeights;
    Engine::Mesh emptyMesh;
    std::vector<Engine::CombineInstance> combineMeshes;
    bool shouldUpdateUV = false;
    MathLib::AnimatedFloat showAlpha;
    float alpha = 0;

    // The merged labels drawn by the surface's renderer.
    Engine::Mesh& mesh() { return _mesh; }

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // How much of a label's height the view shows (1 face on, 0 edge on): `sight` is the unit
    // direction from the eye to the label.
    float Foreshortening(const Atlas::FeatureData& feature, const Engine::Vector3& sight) const;
    void Fade(float to, bool showing);
    void SubscribeFont();
    Engine::Mesh _mesh;
    Engine::Connection _rebuilt;
};

}  // namespace Tarq::Sky
