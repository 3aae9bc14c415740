/*
 * Lets tilt objects entering or leaving the plate's trigger change tilt ranges and move a key.
 * Enter and exit share one handler that differs by a touch flag: a fitting item changes the
 * plate's own range, while a tagged padlock piece changes its own range and also slides the key.
 * Range changes are routines and the slide is a tween, so a new contact first stops the one in
 * progress. Once the outward slide finishes, the key is released and later contacts no longer move
 * it.
 */
#include "game/puzzles/Cadeado_AcelerometerTrigger.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/core/WORLD.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/tween/NightTween.h"

namespace game {

namespace {

// An empty list accepts any value, so an attribute left unset in the scene does not restrict the
// item.
bool Listed(const auto& list, auto value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Cadeado_AcelerometerTrigger::Awake() {
    inputAccelerometer = gameObject().GetComponent<InputAccelerometer>();
    // The start position is taken before any slide, because MoveChave uses it as the way back.
    if (chave) iniChavPos = chave->transform().localPosition();
    if (inputAccelerometer) limitAcel = inputAccelerometer->limit;
}

bool Cadeado_AcelerometerTrigger::CheckObjAcel(ChaveClass& item) {
    // When fire, water or cutting is needed, the four results are not recomputed here and keep the
    // values they already hold.
    if (!needFire && !needWater && !needCut) {
        _type = Listed(typeAccepted, item.typeObject);
        _peso = Listed(pesoAccepted, item.pesoObject);
        _cor = Listed(corAccepted, item.corObject);
        _formato = Listed(formatoAccepted, item.formatoObject);
    }
    if (_type && _peso && _cor && _formato) {
        oneTime = false;
        return true;
    }
    return false;
}

void Cadeado_AcelerometerTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    React(other, true);
}

void Cadeado_AcelerometerTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    React(other, false);
}

void Cadeado_AcelerometerTrigger::React(engine::Collider2D& other, bool touch) {
    engine::SceneObject& obj = other.gameObject();
    engine::Log::Debug("Cadeado_AcelerometerTrigger " + name() + (touch ? ": in " : ": out ") +
                       obj.name());
    auto* tilt = obj.GetComponent<InputAccelerometer>();
    if (!tilt) return;
    auto* item = obj.GetComponent<ChaveClass>();
    // The order matters: a fitting item is handled as an item even if it also has the padlock tag.
    // An item that does not fit can still be handled through its tag.
    if (item && CheckObjAcel(*item)) {
        if (!inputAccelerometer) return;
        // Stops an opposite change still in progress; otherwise one routine would widen the limit
        // while the other narrowed it, and neither might reach its end.
        StopAllRoutines();
        StartRoutine(ChangeLimit(inputAccelerometer, touch));
    } else if (obj.CompareTag("cadeado")) {
        StopAllRoutines();
        StartRoutine(ChangeLimit(tilt, touch));
        // Has to be set before MoveChave, which reads it to choose the direction.
        ativAnim = touch;
        MoveChave();
    }
}

engine::Routine Cadeado_AcelerometerTrigger::ChangeLimit(engine::Ref<InputAccelerometer> acel,
                                                         bool touch) {
    // The limit moves one step per frame from its current value, so a reversed change continues
    // from where it was. Going from 10 to 21 in steps of 0.1 takes about 110 frames, and the speed
    // follows the frame rate.
    while (acel && (touch ? acel->limit.y < kWideLimit : acel->limit.y > kNarrowLimit)) {
        co_await engine::Wait::EndOfFrame();
        // The target may disappear during the wait, so it is tested again before the write.
        if (!acel) break;
        acel->limit.y += touch ? kLimitStep : -kLimitStep;
    }
}

void Cadeado_AcelerometerTrigger::MoveChave() {
    if (!chave) return;
    // The old slide is removed first, or two tweens would write the key's local position at once.
    if (nightTween) {
        nightTween->SetActive(false);
        engine::Destroy(nightTween.get());
        nightTween.reset();
    }
    NightTweenParams params = NightTweenParams::New();
    // The callback runs after the slide, when this component may be gone; the reference lets it
    // check that first.
    engine::Ref<Cadeado_AcelerometerTrigger> self = this;
    if (ativAnim) {
        // Without a target position the key stays at its start, yet it is still released when the
        // tween finishes.
        const engine::Vector3 to = newPosChave ? newPosChave->localPosition() : iniChavPos;
        params.Property(NTPropType::transformLocalPosition, to).Ease(ease);
        params.OnFinish([self] {
            if (!self || !self->chave) return;
            engine::Log::Debug("Ativa anim");
            engine::SceneObject& key = *self->chave;
            GameMaster* master = GameMaster::Instance();
            const auto fantasy = static_cast<size_t>(WORLD::Fantasia);
            if (master && master->worlds.size() > fantasy && master->worlds[fantasy])
                key.transform().SetParent(&master->worlds[fantasy]->transform());
            if (auto* keyAnim = key.GetComponent<engine::Animator>()) {
                keyAnim->SetEnabled(true);
                keyAnim->SetTrigger("actv");
            }
            // Forgetting the key makes later MoveChave calls return at once, so a piece leaving
            // the plate cannot pull a released key back.
            self->chave.reset();
        });
    } else {
        params.Property(NTPropType::transformLocalPosition, iniChavPos).Ease(ease);
        params.OnFinish([] { engine::Log::Debug("Desativa anim"); });
    }
    // The duration is fixed, so a slide reversed halfway covers its shorter path more slowly.
    nightTween = NightTween::Create(chave.get(), kSlideSeconds, params);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::Cadeado_AcelerometerTrigger, "Cadeado_AcelerometerTrigger", s) {
    using T = game::Cadeado_AcelerometerTrigger;
    s.base("CadeadoClass")
        .field("newPosChave", &T::newPosChave)
        .field("chave", &T::chave)
        .field("inputAccelerometer", &T::inputAccelerometer)
        .field("iniChavPos", &T::iniChavPos)
        .field("ativAnim", &T::ativAnim)
        .field("limitAcel", &T::limitAcel);
}
