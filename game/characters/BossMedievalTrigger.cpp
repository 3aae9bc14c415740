/*
 * Prepares the boss room when the scene starts and, on AtivaBoss, plays the timed opening that
 * leads into the fight. Start either clears the room after a saved win or unlocks the boss button.
 * StartBoss takes the controls away, resets the gate and switches the boss on after waits of 2, 1
 * and 2 seconds, so about 5 seconds after the call. Many of the objects it touches are optional: a
 * missing one skips its step while the waits go on.
 */
#include "game/characters/BossMedievalTrigger.h"

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/characters/LunessaAI.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/FocusPoint.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/PassagemTrigger.h"

namespace game {

using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

constexpr const char* kFightWonKey = "_lunessa_";
constexpr int kEffectGateShut = 4;

}  // namespace

void BossMedievalTrigger::Start() {
    GameMaster* master = GameMaster::Instance();
    gm = master;
    if (master) {
        mainCanvas = master->mainCanvas;
        overlapCanvas = master->overlapCanvas;
    }
    // A missing entry reads as 0, so a new game takes the fight branch below.
    if (AppPrefs::GetInt(kFightWonKey, 0) == 1) {
        // Won already: the room stays as the win left it.
        if (lunessaAI) {
            if (auto* ai = lunessaAI->GetComponent<LunessaAI>(); ai && ai->desactive)
                ai->desactive->SetActive(false);
        }
        if (blockVision) {
            if (auto* block = blockVision->GetComponent<BlockAreaTrigger>()) block->Save();
            blockVision->SetActive(false);
        }
        gameObject().SetActive(false);
        return;
    }
    // The backpack's own object: the panel hidden while the fight runs.
    if (ChavesCountUI::chavesCount) pnChaves = &ChavesCountUI::chavesCount->gameObject();
    if (botaoBoss) {
        if (auto* a = botaoBoss->GetComponentInChildren<engine::Animator>()) a->SetTrigger("ativa");
        if (auto* focus = botaoBoss->GetComponent<FocusPoint>()) focus->SetEnabled(false);
        // The routine is started on the padlock, not on this trigger, so it belongs to the
        // padlock's component.
        if (auto* padlock = botaoBoss->GetComponent<CadeadoClass>())
            padlock->StartRoutine(padlock->UnlockItens());
    }
}

void BossMedievalTrigger::AtivaBoss() {
    // started_ isn't reset anywhere in the class, so entering the area again can't start a second
    // opening; a disabled trigger ignores the call.
    if (started_ || !enabled()) return;
    started_ = true;
    engine::Log::Debug("BossMedievalTrigger.AtivaBoss: the fight in " + gameObject().path() +
                       " starts");
    StartRoutine(StartBoss());
}

engine::Routine BossMedievalTrigger::StartBoss() {
    GameMaster* master = gm ? gm.get() : GameMaster::Instance();
    Events* events = master ? master->events.get() : nullptr;
    if (events) events->bossMedieval = true;
    // The game master's Orvik wins over the one set in the scene, which serves only when there is
    // no master; the result is stored back in orvikPlayer.
    engine::SceneObject* orvik = master ? master->playerOrvik.get() : orvikPlayer.get();
    orvikPlayer = orvik;
    PlayerController* pc = orvik ? orvik->GetComponent<PlayerController>() : nullptr;
    if (orvik) {
        if (auto* tilt = orvik->GetComponent<InputAccelerometer>()) tilt->SetEnabled(false);
    }
    if (pc && pc->anim) pc->anim->SetBool("cantMove", true);
    if (master) mouseTarget = master->targetPlayer;
    // Controls and panels go off before the first wait, so the player can't use them while the
    // opening plays.
    if (master && master->btListaLivros) master->btListaLivros->SetEnabled(false);
    if (master && master->changeCharacter) master->changeCharacter->SetEnabled(false);
    if (pnChaves) pnChaves->SetActive(false);
    if (mouseTarget) mouseTarget->SetActive(false);
    engine::Analytics::events().LogEvent("Boss", engine::AnalyticsService::kParameterGroupId,
                                         "Boss_1_start");
    co_await Seconds(2.0f);

    if (pc && pc->audioScript) pc->audioScript->PlayEffect(kEffectGateShut);
    PassagemTrigger* gate = portao ? portao->GetComponent<PassagemTrigger>() : nullptr;
    if (gate) gate->ResetPos();
    co_await Seconds(1.0f);

    if (pc && pc->anim) pc->anim->SetBool("grade", true);
    if (events) events->changeScene = true;
    co_await Seconds(2.0f);

    if (gate) gate->timer = -1.0f;
    if (bossMedieval) bossMedieval->SetActive(true);
    co_await NextFrame();

    // One frame has passed since the boss was switched on, so what it loads while coming up is in
    // use before unused assets are dropped.
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->resources().UnloadUnusedAssets();
    if (master && master->soundController) master->soundController->ChangeMusic(1);
    // The area turns solid (no walking back out through it) and stops reacting.
    for (auto* c : gameObject().GetComponents<engine::Collider2D>()) {
        c->isTrigger = false;
        c->SetEnabled(false);
    }
    if (master && master->boundCamera) master->boundCamera->focusing = true;
    // Comes last because this routine runs on the same object; nothing of the opening is left to
    // do once it is off.
    gameObject().SetActive(false);
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossMedievalTrigger, "BossMedievalTrigger", s) {
    using T = game::BossMedievalTrigger;
    // The name botãoBoss is written with a tilde while the member is botaoBoss; the other names
    // match their members.
    s.field("bossMedieval", &T::bossMedieval)
        .field("orvikPlayer", &T::orvikPlayer)
        .field("mouseTarget", &T::mouseTarget)
        .field("portao", &T::portao)
        .field("lunessaAI", &T::lunessaAI)
        .field("botãoBoss", &T::botaoBoss)
        .field("blockVision", &T::blockVision)
        .method("AtivaBoss", &T::AtivaBoss);
}
