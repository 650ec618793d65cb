#pragma once
// The prominence item's mesh, made at build time (surface_asset_generator): one arc of glowing
// gas standing on the Sun, in the item's frame, where +y points away from the Sun's centre and
// the Sun's radius is FootRadius (the set's emitters are scaled by 0.1, so that it is 0.5 in the
// surface's frame, the radius of the globe meshes). The arc is half an ellipse in the x-y plane,
// from a foot at x = -HalfSpan to one at x = +HalfSpan, a little below the surface, up to Height
// above it, drawn as two crossed ribbons (one in the arc's plane, one across it) so that it
// shows from every side. u runs along the arc (0 to 1, foot to foot), v across a ribbon (0 to 1).
#include "engine/render/Mesh.h"

namespace Tarq::Sky::ProminenceArc {

constexpr float FootRadius = 5;
constexpr float HalfSpan = 0.8f;
constexpr float Height = 1.2f;
// How far the feet reach below the surface.
constexpr float Sink = 0.2f;
constexpr float HalfWidth = 0.2f;
constexpr int Segments = 24;

Engine::Mesh Arc();

}  // namespace Tarq::Sky::ProminenceArc
