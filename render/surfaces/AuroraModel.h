#pragma once
// The packaged stand-in for the aurora model the aurora surface loads (no aurora model files
// exist here): two curtains of light, one around each magnetic pole, made from numbers at build
// time. Each is a ring of quads standing on the auroral oval, in the globe's frame (the sphere
// mesh's radius 0.5 is the planet's radius, +y its north pole): the magnetic poles lie
// MagneticTiltDeg from the rotation axis, the oval OvalColatitudeDeg from its pole (wider on one
// side and gently wavy), the curtain from FootRadius to TopRadius (about 100 to 300 km above the
// Earth). Texture coordinates: u along the ring (0 to 1), v from the foot (0) to the top (1).
// The model is an object template with the mesh and its material ("Sky/Aurora") inline.
#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace Tarq::Sky::AuroraModel {

constexpr float MagneticTiltDeg = 9.6f;
constexpr float OvalColatitudeDeg = 20;
constexpr float FootRadius = 0.5f * 1.016f;
constexpr float TopRadius = 0.5f * 1.047f;
constexpr int Segments = 160;

Engine::Mesh Mesh();

// The template file of the model (the logical template "Aurora/EarthAurora" of the packaged
// resources).
nlohmann::json Template();
constexpr const char* TemplatePath = "Aurora/EarthAurora";

}  // namespace Tarq::Sky::AuroraModel
