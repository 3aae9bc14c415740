#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MinMaxFloat.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleShape { Cone, Circle, Point };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees
    Color color = Color::white();
};

// A simple particle effect: particles are born at a rate and in bursts within `duration`,
// fly from the shape with their start speed, fall with gravity, shrink and fade as set, and
// die after their lifetime. Playing children too is the default. The simulation is stepped
// on the game clock with its own random stream seeded from engine::Random at Play, so a run
// repeats exactly.
//
// Sizes and positions are in the object's units (world units in the world; canvas units on a
// canvas, see UIParticleSystem).
class ParticleSystem : public Renderer {
    ORVIK_COMPONENT("ParticleSystem")
  public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f};
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half angle around local up, degrees
    float shapeRadius = 1.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Size at the end of life as a factor of the start size (1: constant).
    float endSizeFactor = 1.0f;
    // Alpha at the end of life as a factor of the start alpha (1: no fade).
    float endAlphaFactor = 0.0f;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // nullptr: soft round dots.
    std::shared_ptr<Sprite> sprite;

    void Play(bool withChildren = true);
    // Stops emitting; living particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the effect as if `seconds` had passed (restarting it when `restart`).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Named operations for buttons and animation events.
    void PlayWithChildren() { Play(true); }
    void StopWithChildren() { Stop(true); }

    // Playing: started and not stopped, until a non-looping effect has finished and its
    // particles are gone. After Stop the living particles still move and fade (IsAlive).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const;
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Particle position in world space.
    Vector3 ParticleWorldPosition(const Particle& p) const;
    // Current size and colour of a particle.
    float ParticleSize(const Particle& p) const;
    Color ParticleColor(const Particle& p) const;

    // One step of the simulation (the render queue calls it every frame).
    void Step(float dt);

    Bounds bounds() const override;
    bool drawnInWorld() const override { return !drawnByCanvas; }
    // Set by a UIParticleSystem on the same object.
    bool drawnByCanvas = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void emitOne();
    float random01();
    std::vector<ParticleSystem*> family(bool withChildren);
    void finishStopAction();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool wasAlive_ = false;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::ParticleShape, {"Cone", 0}, {"Circle", 1}, {"Point", 2});
ORVIK_ENUM_NAMES(engine::ParticleSimulationSpace, {"Local", 0}, {"World", 1});
ORVIK_ENUM_NAMES(engine::ParticleStopAction, {"None", 0}, {"Disable", 1}, {"Destroy", 2});
