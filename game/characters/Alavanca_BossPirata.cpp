/*
 * Moves a statue along a looping list of points, one step per tap on the lever. Resume keeps the
 * distance to the active character current, MoveStatue tests it and starts the tweens, and the end
 * of the statue's tween calls Finished, which may start the boss fight. doingAnimation is set in
 * MoveStatue and cleared in Finished, so taps in between are ignored.
 */
#include "game/characters/Alavanca_BossPirata.h"

#include "engine/base/Log.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/audio/SoundController.h"
#include "game/characters/BossPirataTrigger.h"
#include "game/core/GameMaster.h"
#include "game/movement/FocusPoint.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/tween/NightTween.h"

namespace game {

void Alavanca_BossPirata::OnEnable() {
    if (!init) {
        // Set even when Instance() gives null, so the game master has to exist before the first
        // enabling; later ones do not look again.
        init = true;
        gm = GameMaster::Instance();
        focusPoint = gameObject().GetComponent<FocusPoint>();
    }
    if (gm && !registered_) {
        gm->Resume.Add(*this, &Alavanca_BossPirata::Resume);
        gm->Pause.Add(*this, &Alavanca_BossPirata::Pause);
        registered_ = true;
    }
}

void Alavanca_BossPirata::OnDisable() {
    if (gm && registered_) {
        gm->Resume.Remove(*this, &Alavanca_BossPirata::Resume);
        gm->Pause.Remove(*this, &Alavanca_BossPirata::Pause);
    }
    registered_ = false;
}

void Alavanca_BossPirata::Resume() {
    engine::SceneObject* character = gm ? gm->activatedPlayer.get() : nullptr;
    if (!character) return;
    // Depth is left out: a character 3 units across and 4 up is 5 away, whatever its z.
    const engine::Vector3 d = character->transform().position() - transform().position();
    distance = engine::Vector2{d.x, d.y}.magnitude();
}

void Alavanca_BossPirata::MoveStatue() {
    auto* statue = estatuaMove ? estatuaMove->GetComponent<CadeadoClass>() : nullptr;
    // The limit itself is out of reach: with distMin 1.5, a tap from exactly 1.5 does nothing.
    if (distance >= distMin || doingAnimation || (statue && statue->hasNightTween())) return;
    if (!estatuaMove || pointsToMove.empty()) return;
    doingAnimation = true;
    if (audioEstatuas && gm && gm->soundController) gm->soundController->PlayAudio(audioEstatuas);
    // The handle's turn has its own length, kHandleSeconds, so with a shorter timeMove it may
    // still be running when the next tap is accepted. Old tweens are therefore removed before new
    // ones start.
    for (auto& t : nghtTween) {
        if (!t) continue;
        t->SetActive(false);
        engine::Destroy(t.get());
    }
    nghtTween.clear();
    // point is a scene field and may hold any number; one outside the list starts the track at 0.
    if (point < 0 || point >= static_cast<int>(pointsToMove.size())) point = 0;
    const auto index = static_cast<size_t>(point);

    // The lever may be gone when the tween ends, so the callback holds a Ref and tests it instead
    // of using this.
    engine::Ref<Alavanca_BossPirata> self = this;
    NightTweenParams move = NightTweenParams::New();
    // For an empty track point the statue's own position is the goal. The tween still runs, so
    // Finished still clears doingAnimation.
    const engine::Vector3 to = pointsToMove[index]
                                   ? pointsToMove[index]->transform().localPosition()
                                   : estatuaMove->transform().localPosition();
    move.Property(NTPropType::transformLocalPosition, to).Ease(ease).OnFinish([self] {
        if (self) self->Finished();
    });
    nghtTween.emplace_back(NightTween::Create(estatuaMove.get(), timeMove, move));
    // The list of handle poses may be shorter than the track; on steps without a pose the handle
    // stays as it is.
    if (alavanca && index < alavancaToRotate.size() && alavancaToRotate[index]) {
        NightTweenParams turn = NightTweenParams::New();
        turn.Property(NTPropType::transformEulerAngles,
                      alavancaToRotate[index]->transform().eulerAngles())
            .Ease(ease);
        nghtTween.emplace_back(NightTween::Create(alavanca.get(), kHandleSeconds, turn));
    }
    // Advances as soon as the move starts, so Finished already sees the following step. With 3
    // points the order is 0, 1, 2, 0.
    point = (point + 1) % static_cast<int>(pointsToMove.size());
    engine::Log::Debug("Alavanca_BossPirata " + name() + ": the statue moves");
}

void Alavanca_BossPirata::Finished() {
    doingAnimation = false;
    auto* statue = estatuaMove ? estatuaMove->GetComponent<CadeadoClass>() : nullptr;
    // The lever's own FocusPoint must be enabled for the fight to start. Disabling the other
    // lever's below therefore keeps that one from starting it as well, though it can still move
    // its statue.
    if (!focusPoint || !focusPoint->enabled() || !statue || !statue->hasPlacedObject()) return;
    if (otherAlavancaEstatua) {
        if (auto* other = otherAlavancaEstatua->GetComponent<FocusPoint>())
            other->SetEnabled(false);
    }
    if (auto* starter = gameObject().GetComponent<BossPirataTrigger>()) {
        starter->SetEnabled(true);
        starter->StartBossPirata();
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::Alavanca_BossPirata, "Alavanca_BossPirata", s) {
    using T = game::Alavanca_BossPirata;
    s.field("ease", &T::ease)
        .field("estatuaMove", &T::estatuaMove)
        .field("alavanca", &T::alavanca)
        .field("timeMove", &T::timeMove)
        .field("pointsToMove", &T::pointsToMove)
        .field("alavancaToRotate", &T::alavancaToRotate)
        .field("otherAlavancaEstatua", &T::otherAlavancaEstatua)
        .field("distMin", &T::distMin)
        .field("audioEstatuas", &T::audioEstatuas)
        .field("point", &T::point)
        .field("doingAnimation", &T::doingAnimation)
        .field("distance", &T::distance)
        .method("MoveStatue", &T::MoveStatue);
}
