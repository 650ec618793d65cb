#pragma once
// The packaged stand-in for the satellite and spacecraft models the surfaces load from bundles:
// a box-shaped body wrapped in gold foil with two dark-blue solar-panel wings on a boom along x,
// made from numbers at build time (no model files are packaged). The model is an object template
// with its mesh and its two materials ("Sky/Model") written inline, so that one bundle holds the
// whole model as one asset, as the loader expects of a model bundle.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace Tarq::Sky::SatelliteModel {

// Proportions: the body 1 x 1 x 1.4 (z along the flight direction), each wing 3 x 1.2, the span
// from wing tip to wing tip 8.2; the whole shrunk so that it fits the unit sphere (a wing tip's
// far corner on it), the sphere by which the camera frames a satellite's model (its radius is
// the satellite's, one model unit). Submesh 0 the body, 1 the wings and the boom.
constexpr float Span = 8.2f;
// The model units of one unit of the proportions above.
float Shrink();
Engine::Mesh Mesh();

// The template file of the model named `name` (the bundle's asset name, e.g. "Default_00").
nlohmann::json Template(const std::string& name);

// The logical model names the packaged bundles serve: the mission surface's default model
// ("<prefix>/Default_" at level 0, the prefix being the one the application gives satellites).
constexpr const char* DefaultModelName = "Default_";

}  // namespace Tarq::Sky::SatelliteModel
