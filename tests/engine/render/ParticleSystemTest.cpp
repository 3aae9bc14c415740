/*
 * Checks the particle system through loaded scenes and simulated time: repeatable results,
 * emission limits, the end of an effect, restarting, self-destruction and gravity. The harness
 * moves the clock, so each count follows from the duration, rate and lifetimes in the scene text.
 * The first two tests share one effect with a child system, which also shows that playing and
 * stopping reach the children.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestHarness.h"

using engine::ParticleSystem;
using engine::testing::TestHarness;

namespace {

const char* kEffect = R"({ "objects": [ { "name": "Fx", "components": [ { "type": "ParticleSystem",
    "duration": 1, "looping": false, "startLifetime": [0.5, 1.0], "startSpeed": 2, "startSize": 0.3,
    "rateOverTime": 40, "bursts": [ { "time": 0, "count": 5 } ], "maxParticles": 30, "gravityModifier": 0.5 } ],
    "children": [ { "name": "Sparks", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10 } ] } ] } ] })";

// Copies the positions out, so the first run can be compared after its harness and scene are gone.
std::vector<engine::Vector3> positions(const ParticleSystem& ps) {
    std::vector<engine::Vector3> out;
    for (auto& p : ps.particles()) out.push_back(p.position);
    return out;
}

}  // namespace

TEST(ParticleSystem, RunsTheSameWayForTheSameSeed) {
    std::vector<engine::Vector3> first;
    for (int run = 0; run < 2; ++run) {
        TestHarness h;
        ASSERT_TRUE(h.LoadSceneText(kEffect));
        h.Advance(0.3f);
        auto* ps = h.scene().Find("Fx")->GetComponent<ParticleSystem>();
        auto now = positions(*ps);
        ASSERT_FALSE(now.empty());
        if (run == 0)
            first = now;
        else
            EXPECT_EQ(now, first);
    }
}

TEST(ParticleSystem, EmitsWithinItsLimitsAndEndsWhenANonLoopingEffectIsDone) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kEffect));
    auto* ps = h.scene().Find("Fx")->GetComponent<ParticleSystem>();
    auto* sparks = h.scene().Find("Fx/Sparks")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);  // the burst at time 0
    EXPECT_FALSE(sparks->isPlaying());  // not played on awake

    h.Advance(0.9f);
    EXPECT_LE(ps->particleCount(), 30);
    // In 0.9 s the rate and the burst offer about 36 + 5 particles, more than the 30 allowed. Some
    // have already died, since lifetimes start at 0.5 s, so the lower bound leaves room.
    EXPECT_GT(ps->particleCount(), 20);
    for (auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    h.Advance(0.3f);  // past the duration: no new particles, the living ones still fly
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Emission ends at 1 s and no particle lives longer than 1 s, so at 2.3 s in total nothing is
    // left.
    h.Advance(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();  // with children
    EXPECT_TRUE(ps->isPlaying());
    // Play on the parent starts the child even though its playOnAwake is false; that flag concerns
    // only the start of the object.
    EXPECT_TRUE(sparks->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(ps->IsAlive());  // stopped particles fade out on their own
}

TEST(ParticleSystem, RestartsWhenReactivatedAndCanDestroyItselfWhenDone) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "Puff", "components": [ { "type": "ParticleSystem",
        "duration": 0.2, "looping": false, "startLifetime": 0.2, "rateOverTime": 0,
        "bursts": [ { "time": 0, "count": 8 } ], "stopAction": "Destroy" } ] } ] })"));
    auto* obj = h.scene().Find("Puff");
    auto* ps = obj->GetComponent<ParticleSystem>();
    h.Advance(0.1f);
    obj->SetActive(false);
    // Deactivating drops the living particles at once, and activating again replays the burst at
    // time 0 without any time passing.
    EXPECT_EQ(ps->particleCount(), 0);
    obj->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 8);
    // The reference turns false once its object is destroyed. obj and ps are plain pointers and
    // must not be used after the next Advance.
    engine::Ref<engine::SceneObject> ref(obj);
    // 0.5 s covers the 0.2 s duration plus the 0.2 s lifetime, after which the stop action runs.
    h.Advance(0.5f);
    EXPECT_FALSE(ref);
}

TEST(ParticleSystem, GravityPullsParticlesDown) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "Fx", "components": [ { "type": "ParticleSystem",
        "startSpeed": 0, "startLifetime": 5, "rateOverTime": 0, "bursts": [ { "time": 0, "count": 3 } ],
        "gravityModifier": 1, "shape": "Point" } ] } ] })"));
    auto* ps = h.scene().Find("Fx")->GetComponent<ParticleSystem>();
    h.Advance(1.0f);
    // With no start speed, the velocity after 1 s is gravity times time; the tolerance allows for
    // time moving in steps. The 5 s lifetime keeps the particles alive until this check.
    for (auto& p : ps->particles()) EXPECT_NEAR(p.velocity.y, -9.81f, 0.2f);
}
