#pragma once
// The content of a planet's cut-away interior, made from numbers rather than models (none are
// packaged): the two parts of a globe cut by the planes x = 0 and z = 0, and the picture of the
// layers seen on the cut faces. The fixed part is the globe without its front-left quarter
// (x < 0, z < 0), the opening part is that quarter; the opening part turns about the vertical
// line through its hinge, the globe's point (-r, 0, 0), which it touches, so a positive turn
// about +y swings it out to the left and front without passing through the fixed part.
//
// Submeshes: the fixed part has its shell (0), its face in the plane z = 0 (1) and its face in
// the plane x = 0 (2); the opening part has its shell (0) and both its faces (1). The faces' uv
// map the globe's centre to (0.5, 0.5) and its radius to 0.5, so one concentric picture fits
// every face.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::InteriorModel {

// The parts' radius in the globe's frame, where the sphere mesh's radius 0.5 is the body's: a
// little inside the globe, so that the globe drawn over the shell wins the depth test, yet close
// enough that no gap shows at the limb.
constexpr float PartRadius = 0.499f;

// One layer: its name, its outer radius and its colour on the cut faces.
struct Layer {
    const char* name;
    float outerRadiusKm;
    Engine::Color color;
};

// The Earth's layers outside in, the radii of the Preliminary Reference Earth Model (Dziewonski
// and Anderson, Phys. Earth Planet. Inter. 25, 1981): the surface at 6371 km, the crust's base
// (PREM's Moho) at 6346.6 km, the core-mantle boundary at 3480 km and the inner-core boundary at
// 1221.5 km.
const std::vector<Layer>& EarthLayers();

// The concentric picture of the layers (outermost first, the first one's radius the body's): a
// size x size disc around the centre, each texel the colour of the layer its radius falls in,
// every layer at least `minimumTexels` wide (the Earth's crust is under half a percent of its
// radius), shaded a little darker toward each layer's outer edge. Beyond the disc the outermost
// colour, so that filtering leaves no seam at the rim.
std::unique_ptr<Engine::Texture2D> LayersTexture(const std::vector<Layer>& layers, int size = 256,
                                                 int minimumTexels = 2);

// The point about which the opening part turns, in the globe's frame.
inline Engine::Vector3 Hinge(float radius = PartRadius) { return {-radius, 0, 0}; }

// The fixed part, in the globe's frame.
Engine::Mesh FixedPart(float radius = PartRadius, int segments = 96);
// The opening part, relative to its hinge (place it at Hinge to close the globe).
Engine::Mesh OpeningPart(float radius = PartRadius, int segments = 96);

}  // namespace Tarq::Sky::InteriorModel
