#pragma once
// The world map: a flat equirectangular Earth lit by the Sun (day and night), the selected
// satellite's ground track with its point and pulsing rings, and the observer's place. The map
// scrolls so that the satellite sits at the horizontal centre: the track is one line whose
// longitudes are unwrapped across the date line, and the map's textures (which repeat
// horizontally) are shifted under it by the same amount, so the line is never cut at +-180.
//
// Map coordinates: x longitude and y latitude in degrees, one degree = height / 180 pixels on
// both axes; a control twice as wide as high shows exactly 360 degrees, a wider one repeats the
// map at the sides. Drawn by the interface camera (layer "UI"). Main thread.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "math/AnimatedEntity.h"
#include "math/Vector3D.h"
#include "render/trails/PlaneTrajectoryObject.h"
#include "render/trails/Trajectory.h"
#include "ui/core/Control.h"

namespace Engine {
class Camera;
class Mesh;
}  // namespace Engine
namespace Tarq::Sky {
class IViewer;
class SolarObject;
class SkyObject;
}  // namespace Tarq::Sky

namespace Tarq::Zandrel {

class NaturalViewer;
class PlaneTrackerLineMesh;

// A marker quad of the world map (drawn by "Zandrel/MapMarker"), sized in pixels.
class MapMarker : public Engine::Component {
public:
    // Points; times the interface's large pixel scale.
    float width = 30;
    Engine::MeshRenderer* meshRenderer = nullptr;

    void Build(const Engine::Color& color, const Engine::Color& ringColor, float dot);
    Engine::Material* DrawnMaterial() { return meshRenderer ? meshRenderer->material() : nullptr; }
    void SetAlpha(float alpha);

private:
    std::unique_ptr<Engine::Material> _material;
};

// The satellite's point with two rings that grow from the dot and fade, half a period apart; a
// period lasts 2 s.
class TrackerPointSurface : public MapMarker {
public:
    float WaveAlpha = 0.7f;
    float waveAnimation = 0;
    // The dot's and a ring's full size, and the rim around the dot, points.
    float dotWidth = 9;
    float ringWidth = 30;
    float rimWidth = 0;

    // The selected satellite's marker on the map and the graph, under `parent`: a disc in the
    // selection's colour twice the track's dots across, in a white rim, with white rings, so that
    // it stands out from the track's dots at a glance.
    static TrackerPointSurface& CreateSatelliteMarker(Engine::GameObject& parent, float waveAlpha);
    // Without it the rings are off; the map's point always animates.
    bool animating = true;

    struct Ring {
        float size;   // points
        float alpha;
    };
    // Ring i (0 or 1) at wave phase w.
    static Ring RingAt(int i, float w, float dotWidth, float ringWidth, float waveAlpha);
    void UpdateSprites();

protected:
    void Update() override;
};

// The observer's place on the map.
class UserPoint : public MapMarker {};

class MapControl : public Interface::Control {
public:
    // The map's columns of longitude: column j's texture coordinate is u = h / (Columns - 1).
    static constexpr int Columns = 256;
    // The column at the control's centre, where u is 0.5 and the longitude 0 (before the shift)
    // at every aspect.
    static constexpr double GridCentre = (Columns - 1) / 2.0;

    // The longitude at the map's horizontal centre, degrees.
    double mapShift = 0;
    Sky::SolarObject* Earth = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::Vector2 prevSize{};

    // One quad for a W x H control: corners in pixels about the centre (z = 1), texture
    // coordinates that repeat beyond 0..1 on a control wider than 2:1 (column j of the grid has
    // h = (j - GridCentre) * (W/H) / 2 + GridCentre, u = h / (Columns - 1); v runs 0..1 from the
    // south pole). The shader takes each fragment's sphere normal from its (u, v): a grid would
    // cost the software rasterizer a triangle per few pixels for the same picture.
    static void BuildMesh(Engine::Mesh& mesh, float W, float H);
    // The direction to the Sun in the map's frame at JD: in the Earth-fixed frame, turned by
    // mapShift about the pole, so that the centre column's normal is longitude mapShift's.
    MathLib::Vector3D LightDirection(double JD) const;
    // The day and night maps (repeating horizontally, kept readable); loaded once.
    static std::shared_ptr<Engine::Texture2D> DayTexture();
    static std::shared_ptr<Engine::Texture2D> NightTexture();

protected:
    void Awake() override;
    void OnLayout() override;
    void Update() override;
    virtual void FrameUpdate();
    void UpdateMesh();
    void UpdateLighting();

    std::unique_ptr<Engine::Material> _material;
};

class MapControlWithLine : public MapControl {
public:
    // The interface camera's object and the main camera (the track's viewer asks its size).
    Engine::Camera* mainCamera = nullptr;
    PlaneTrackerLineMesh* lineMesh = nullptr;
    TrackerPointSurface* objectPoint = nullptr;
    UserPoint* userPoint = nullptr;
    double userPointX = 0;
    MathLib::AnimatedFloat userPointAnimation;
    std::shared_ptr<NaturalViewer> viewer;
    std::unique_ptr<Sky::Trails::Trajectory> trajectory;
    std::unique_ptr<Sky::Trails::PlaneTrajectoryObject> planeObject;

    // Builds the track for a satellite (none: the track goes); reuses both markers.
    void SetLineObject(Sky::SkyObject* obj);
    // (longitude, latitude, distance) of the object in the Earth-fixed frame at JD.
    MathLib::Vector3D LonLatAlt(Sky::SkyObject& obj, double JD) const;
    const Sky::SkyObject* LineObject() const { return _lineObject; }

protected:
    void FrameUpdate() override;
    void OnDestroy() override;

private:
    void PlaceUserPoint();
    Sky::SkyObject* _lineObject = nullptr;
    std::unique_ptr<Engine::Material> _lineMaterial;
    bool _fadingOut = false;
};

}  // namespace Tarq::Zandrel
