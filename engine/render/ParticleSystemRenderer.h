#pragma once
// Draws the particles of the ParticleSystem on its object as sprites: for each camera, one
// square per particle of the particle's start size, centred on its world position and turned
// to face the camera (its edges along the camera's right and up), with the particle's start
// colour as vertex colour and texture coordinates 0..1 across the square. The squares are drawn
// with the renderer's material (Sprites/Default and other alpha-blended sprite shaders suit).
// Main thread.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    // The world box around the sprites (empty at the object's position without particles).
    Bounds bounds() const override;
    // The sprites as they face Camera::current() (facing -z outside rendering), in the object's
    // space; null without a particle system.
    const Mesh* drawnMesh() const override;

private:
    const ParticleSystem* system() const;
    mutable Mesh _sprites;
};

}  // namespace Engine
