#pragma once
// The prominence item's mesh, made at build time (surface_asset_generator): one arc of glowing
// gas standing on the Sun, in the item's frame, where +y points away from the Sun's centre and
// the Sun's radius is FootRadius (the set's emitters are scaled by 0.1, so that it is 0.5 in the
// surface's frame, the radius of the globe meshes). The arc is half an ellipse in the x-y plane,
// from a foot at x = -HalfSpan to one at x = +HalfSpan, a little below the surface, up to Height
// above it. It is drawn as a tube that always faces the eye: the mesh is a strip of vertex pairs
// that both lie on the arc's middle line, each with the arc's tangent as its normal, and the
// shader ("Sky/Prominence") spreads each pair across the sight line by its "_HalfWidth", so the
// arc shows as the same soft band from every side (a flat ribbon seen on its edge would be a
// bright line a pixel wide). u runs along the arc (0 to 1, foot to foot), v across it (0 to 1).
#include "engine/render/Mesh.h"

namespace Tarq::Sky::ProminenceArc {

constexpr float FootRadius = 5;
constexpr float HalfSpan = 0.8f;
constexpr float Height = 1.2f;
// How far the feet reach below the surface.
constexpr float Sink = 0.2f;
constexpr int Segments = 24;

Engine::Mesh Arc();

}  // namespace Tarq::Sky::ProminenceArc
