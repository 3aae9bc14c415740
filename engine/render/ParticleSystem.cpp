/*
 * Simulates and registers a particle effect. Play seeds the random stream and starts the clock;
 * each Step then emits by rate and burst, moves and ages the particles, removes the dead ones and
 * detects the end of the effect. The flags playing_, emitting_ and paused_ carry the state between
 * calls, and wasAlive_ lets Step notice the moment the effect dies, when the stop action runs.
 * Renderers read the result through the position, size, colour and bounds queries, which compute
 * it from age on demand.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

// This specialisation must stand before the component registration, which uses it for the bursts
// field. A missing key leaves the value already in out, so a default burst with only "time" given
// keeps its count of 10.
template <>
struct FieldCodec<ParticleBurst> {
    static const char* label() { return "{ \"time\": seconds, \"count\": n }"; }
    static void read(const Json& j, ParticleBurst& out, const LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_object()) return ctx.error(path, "expected { \"time\": seconds, \"count\": n }");
        if (j.contains("time")) FieldCodec<float>::read(j["time"], out.time, ctx, path + "/time");
        if (j.contains("count")) FieldCodec<int>::read(j["count"], out.count, ctx, path + "/count");
    }
    static void copy(ParticleBurst& dst, const ParticleBurst& src, const CloneContext&) {
        dst = src;
    }
    static Json write(const ParticleBurst& b) { return Json{{"time", b.time}, {"count", b.count}}; }
};

namespace {
constexpr float kGravity = 9.81f;
}

float ParticleSystem::random01() {
    // xorshift64*: a private stream so effects never disturb each other's sequence.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    uint64_t r = rng_ * 2685821657736338717ull;
    // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and strictly
    // below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

// Lets Play, Stop, Pause, Clear and Simulate use one loop with or without children.
std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) {
        // Resuming keeps the clock, the particles and the random stream where Pause left them.
        if (ps->paused_) {
            ps->paused_ = false;
            ps->playing_ = true;
            continue;
        }
        // A system that is still emitting is left alone. One that has finished emitting restarts
        // its clock, and its living particles stay.
        if (ps->playing_ && ps->emitting_) continue;
        // The low bit is forced on because a xorshift state of zero would stay zero forever.
        ps->rng_ = Random::NextBits() | 1ull;
        ps->time_ = 0.0f;
        ps->emitCarry_ = 0.0f;
        ps->playing_ = true;
        ps->emitting_ = true;
        // Makes sure the stop action still runs for an effect that ends without ever having a
        // particle.
        ps->wasAlive_ = true;
        // Step fires only bursts later than its start time, so bursts at time zero have to be
        // emitted here.
        for (const auto& b : ps->bursts)
            if (b.time <= 0.0f) ps->Emit(b.count);
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->emitting_ = false;
        ps->paused_ = false;
        ps->playing_ = false;
        if (clear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) {
        // A stopped system is not paused, so its remaining particles keep moving and fading.
        if (!ps->playing_) continue;
        ps->paused_ = true;
        ps->playing_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_; }

void ParticleSystem::Emit(int count) {
    // Requests beyond maxParticles are dropped, not queued; a negative count emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) emitOne();
}

// The order of the random01() calls is part of the result: adding or moving one changes every
// later particle of the same run.
void ParticleSystem::emitOne() {
    Particle p;
    float angle = 0.0f;  // direction, degrees from local up
    Vector3 offset{};
    switch (shape) {
        case ParticleShape::Cone:
            // Maps 0..1 to both sides of local up: 0.75 with a shapeAngle of 25 gives 0.5 * 25 =
            // 12.5 degrees.
            angle = (random01() * 2.0f - 1.0f) * shapeAngle;
            offset = {(random01() * 2.0f - 1.0f) * shapeRadius, 0, 0};
            break;
        case ParticleShape::Circle: {
            angle = random01() * 360.0f;
            // The square root spreads births evenly over the disc's area; without it they would
            // crowd the centre. A draw of 0.25 gives half the radius.
            float r = std::sqrt(random01()) * shapeRadius;
            float a = random01() * 2.0f * Mathf::PI;
            offset = {std::cos(a) * r, std::sin(a) * r, 0};
            break;
        }
        case ParticleShape::Point:
            angle = random01() * 360.0f;
            break;
    }
    float rad = angle * Mathf::Deg2Rad;
    // Angle 0 points up and 90 points left, as angles run counter-clockwise.
    Vector3 dir{-std::sin(rad), std::cos(rad), 0};
    float speed = startSpeed.Evaluate(random01());
    // The lower limit keeps the age / lifetime divisions in ParticleSize and ParticleColor away
    // from zero.
    p.lifetime = std::max(0.01f, startLifetime.Evaluate(random01()));
    p.startSize = startSize.Evaluate(random01());
    p.rotation = startRotation.Evaluate(random01());
    p.color = startColor;
    p.velocity = dir * speed;
    p.position = offset;
    // World particles are converted once at birth, so later moves of the object do not drag them
    // along. The velocity is rotated but not scaled.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0.0f) return;
    if (playing_ && emitting_) {
        float before = time_;
        time_ += dt;
        // Emission stops at duration even when the step runs past it.
        float end = std::min(time_, duration);
        if (end > before) {
            // The fraction is carried over: at rate 10 and 60 steps a second each step adds about
            // 0.167, so a particle appears roughly every sixth step.
            emitCarry_ += rateOverTime * (end - before);
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            // The range excludes its start and includes its end, so a burst on a step boundary
            // fires once.
            for (const auto& b : bursts)
                if (b.time > before && b.time <= end) Emit(b.count);
        }
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot: with duration 5, a time of 5.02 becomes 0.02. Bursts up to
                // that point fire here, since the next step looks only past it.
                time_ = std::fmod(time_, duration);
                for (const auto& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
    float gravity = -kGravity * gravityModifier * dt;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        // Particles born in this step move and age too.
        p.velocity.y += gravity;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // A finished effect counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    bool alive = playing_ || !particles_.empty();
    // Only the change from alive to dead triggers the action, so it runs once per run, also after
    // Stop once the particles have died.
    if (wasAlive_ && !alive) finishStopAction();
    wasAlive_ = alive;
}

void ParticleSystem::finishStopAction() {
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            scene().Destroy(&gameObject());
            break;
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->playing_ = false;
            // Play gets false because this loop already visits the children.
            ps->Play(false);
        }
        const float step = 1.0f / 60.0f;
        // Splits the time into steps of at most 1/60 second, with a shorter last one: 0.04 seconds
        // runs as two full steps and one of about 0.0067.
        for (float t = 0.0f; t < seconds; t += step) ps->Step(std::min(step, seconds - t));
    }
}

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    return p.startSize * Mathf::LerpUnclamped(1.0f, endSizeFactor, t);
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    Color c = p.color;
    c.a *= Mathf::LerpUnclamped(1.0f, endAlphaFactor, t);
    return c;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    // The limits start inverted so that the first particle sets both; the early return keeps an
    // empty system from returning them.
    Vector3 lo{1e30f, 1e30f, 0}, hi{-1e30f, -1e30f, 0};
    float scale = std::abs(transform().lossyScale().x);
    for (const auto& p : particles_) {
        Vector3 w = ParticleWorldPosition(p);
        float r = ParticleSize(p) * scale * 0.5f;
        lo = {std::min(lo.x, w.x - r), std::min(lo.y, w.y - r), 0};
        hi = {std::max(hi.x, w.x + r), std::max(hi.y, w.y + r), 0};
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    scene().system<RenderQueue>().AddParticles(*this);
    if (playOnAwake) {
        // Clearing the flags first makes Play start afresh instead of resuming or skipping.
        particles_.clear();
        playing_ = false;
        paused_ = false;
        Play(false);
    }
    // Taken from the real state, so an idle system does not run its stop action on the first step.
    wasAlive_ = IsAlive();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (auto* q = scene().findSystem<RenderQueue>()) q->RemoveParticles(*this);
    particles_.clear();
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    // Being disabled is not a natural end, so the next Step must not see a change from alive to
    // dead.
    wasAlive_ = false;
}

ORVIK_REGISTER_COMPONENT(engine::ParticleSystem, "ParticleSystem", s) {
    Renderer::DescribeRenderer(s);
    s.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("maxParticles", &ParticleSystem::maxParticles,
               FieldRule{0, 100000, false, "a particle count"})
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .field("endAlphaFactor", &ParticleSystem::endAlphaFactor)
        .field("stopAction", &ParticleSystem::stopAction)
        .field("sprite", &ParticleSystem::sprite);
    // The wrappers are registered because they take no arguments, while Play and Stop take flags.
    s.method("Play", &ParticleSystem::PlayWithChildren)
        .method("Stop", &ParticleSystem::StopWithChildren);
}

}  // namespace engine
