#pragma once
// A particle system as data: while playing it emits particles at its rate from its object's
// position along the object's forward axis (+z) at its start speed, each with the start size,
// colour and lifetime current when it was born; particles move in a straight line and die at
// the end of their lifetime. The particles are plain data that a renderer draws as sprites
// (camera-facing squares of their size at their world position).
//
// Emission is exact in time: at rate r the n-th particle leaves 1/r seconds after the one before,
// also within one frame, and it has already moved for the part of the frame since its birth.
// Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem : public Component {
public:
    struct Particle {
        // In the simulation space: the object's local space, or the world.
        Vector3 position;
        Vector3 velocity;  // units per second
        float startSize = 1;
        float startLifetime = 5;
        float remainingLifetime = 5;
        Color startColor = Color::white();
    };

    float emissionRate = 10;  // particles per second
    float startSpeed = 5;     // units per second
    float startSize = 1;
    float startLifetime = 5;  // seconds
    Color startColor = Color::white();
    int maxParticles = 1000;
    bool playOnAwake = true;
    // Local: particles move with the object (their positions are local to it). World: they
    // stay where they were born while the object moves.
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    void Play();
    // Stops emitting; the living particles go on to the end of their lives.
    void Stop();
    void Clear();
    bool isPlaying() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the particles by `seconds` and emits those born meanwhile; the frame does this
    // with its own duration.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Particle> _particles;
    double _pending = 0;  // particles owed to the rate, fractional
    bool _playing = false;
};

}  // namespace Engine
