/*
 * Moves particles along straight lines and emits new ones at a steady rate, however long the step.
 * Update feeds the frame time to Simulate, which ages, moves and removes the living before it adds
 * births, so newborns are not moved twice. The fraction of a particle still owed is carried in
 * _pending.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

void ParticleSystem::Play() { _playing = true; }

void ParticleSystem::Stop() {
    _playing = false;
    _pending = 0;
}

void ParticleSystem::Clear() {
    _particles.clear();
    _pending = 0;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSystemSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float seconds) {
    // Written this way round, the test also turns away NaN.
    if (!(seconds > 0)) return;
    for (auto& p : _particles) {
        p.remainingLifetime -= seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!_playing || !(emissionRate > 0)) return;

    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Vector3 origin = world ? transform().position() : Vector3();
    const Vector3 forward = world ? transform().forward() : Vector3(0, 0, 1);
    _pending += static_cast<double>(emissionRate) * seconds;
    // At rate 10 a step of 0.25 s owes 2.5 particles: two are born, aged 0.15 s and 0.05 s, and
    // 0.5 carries over.
    while (_pending >= 1) {
        _pending -= 1;
        // Born `age` seconds before the end of this step (the last one born just now).
        const float age = static_cast<float>(_pending / emissionRate);
        // A skipped birth is still paid off, so a full system does not burst once there is room.
        if (static_cast<int>(_particles.size()) >= maxParticles || age >= startLifetime) continue;
        Particle p;
        p.velocity = forward * startSpeed;
        p.position = origin + p.velocity * age;
        p.startSize = startSize;
        p.startLifetime = startLifetime;
        p.remainingLifetime = startLifetime - age;
        p.startColor = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace Engine
