/*
 * Fades a group of sprites out when the player enters and, with `repeat`, back in when he leaves.
 * Each change first destroys the running tweens in `nghtTween`, so two fades do not work on one
 * sprite. `stepIn` keeps a second entry from restarting the fade. When a sprite has faded,
 * `SpriteFaded` hides it and, without `repeat`, stores the area as cleared; `Load` reads that at
 * the next start.
 */
#include "game/puzzles/BlockAreaTrigger.h"

#include "engine/scene/Scene.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/DesativaObjectsTrigger.h"
#include "game/tween/NightTween.h"

namespace game {

namespace {

// Fixed, unlike the fade out, which takes `timer` seconds.
constexpr float kComeBackSeconds = 2.0f;
constexpr float kPassableAlpha = 0.8f;

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

void SetSpriteCollider(engine::SpriteRenderer& s, bool enabled) {
    if (auto* c = s.gameObject().GetComponent<engine::Collider2D>()) c->setEnabled(enabled);
}

}  // namespace

void BlockAreaTrigger::Start() { Load(); }

// The linked objects are switched before the area turns itself off, giving the state a finished
// fade leaves.
void BlockAreaTrigger::Load() {
    if (AppPrefs::GetInt(name()) != 1) return;
    statusBlock = 1;
    ApplyObjects();
    gameObject().SetActive(false);
}

void BlockAreaTrigger::Save() { AppPrefs::SetInt(name(), 1); }

void BlockAreaTrigger::ApplyObjects() {
    if (auto* d = gameObject().GetComponent<DesativaObjectsTrigger>()) d->DesactvAll();
}

void BlockAreaTrigger::DestroyTweens() {
    for (auto& t : nghtTween) {
        if (!t) continue;
        t->SetActive(false);  // no further steps before the deferred destroy
        engine::Destroy(t.get());
    }
    nghtTween.clear();
}

// Without `repeat` the exit handler does nothing, so `stepIn` stays true and the fade runs once.
void BlockAreaTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || stepIn) return;
    StopAllRoutines();
    stepIn = true;
    DestroyTweens();
    GameMaster* gm = GameMaster::Instance();
    if (fadeAudio && gm && gm->soundController) gm->soundController->PlayAudio(fadeAudio);
    for (const auto& s : sr) {
        if (!s) continue;
        // Switched off at the start of the fade, so the player need not wait for its end to walk
        // through.
        SetSpriteCollider(*s, false);
        engine::Ref<engine::SpriteRenderer> sprite = s;
        nghtTween.push_back(NightTween::Create(
            &s->gameObject(), timer,
            NightTweenParams::New()
                .Property(NTPropType::spriteRendererColor, WithAlpha(s->color, 0.0f))
                .Ease(ease)
                .OnFinish([this, sprite] {
                    if (sprite) SpriteFaded(sprite.get());
                })));
    }
}

// Runs for each sprite that finishes, so the same saved value may be written several times.
void BlockAreaTrigger::SpriteFaded(engine::SpriteRenderer* sprite) {
    sprite->gameObject().SetActive(false);
    if (!repeat) {
        Save();
        statusBlock = 1;
        gameObject().SetActive(false);
    }
    ApplyObjects();
}

void BlockAreaTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player") || !stepIn || !repeat) return;
    StopAllRoutines();
    stepIn = false;
    DestroyTweens();
    for (const auto& s : sr) {
        if (!s) continue;
        // `SpriteFaded` may have hidden the object; it must be active again to be seen fading in.
        s->gameObject().SetActive(true);
        SetSpriteCollider(*s, true);
        nghtTween.push_back(NightTween::Create(
            &s->gameObject(), kComeBackSeconds,
            NightTweenParams::New()
                .Property(NTPropType::spriteRendererColor, WithAlpha(s->color, 1.0f))
                .Ease(ease)));
    }
}

// Sets the end state at once instead of by tween, so a repeating area is whole and ready for a new
// entry when it is enabled again.
void BlockAreaTrigger::OnDisable() {
    if (!repeat) return;
    stepIn = false;
    DestroyTweens();
    for (const auto& s : sr) {
        if (!s) continue;
        s->gameObject().SetActive(true);
        SetSpriteCollider(*s, true);
        s->color.a = 1.0f;
    }
}

// Leaves `stepIn` and the colliders alone: the sprites stay, at alpha 0.8, and take the tag
// "ground".
void BlockAreaTrigger::FadeABit() {
    for (const auto& s : sr) {
        if (!s) continue;
        nghtTween.push_back(NightTween::Create(
            &s->gameObject(), timer,
            NightTweenParams::New()
                .Property(NTPropType::spriteRendererColor, WithAlpha(s->color, kPassableAlpha))
                .Ease(ease)));
        s->gameObject().setTag("ground");
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BlockAreaTrigger, "BlockAreaTrigger", s) {
    using T = game::BlockAreaTrigger;
    s.field("fadeAudio", &T::fadeAudio)
        .field("ease", &T::ease)
        .field("repeat", &T::repeat)
        .field("sr", &T::sr)
        .field("stepIn", &T::stepIn)
        .field("timer", &T::timer)
        .field("statusBlock", &T::statusBlock)
        .method("FadeABit", &T::FadeABit)
        .method("Save", &T::Save);
}
