/*
 * Runs the pirate boss's fight as a loop of shots. Tiro aims at the side in ladoAtirar,
 * PreparaTiro readies a ball, and PutMarkOnPosition shows the mark, fires and goes to Idle.
 * IdleState waits until bolaCanhao is empty and answers the hit or miss, then WaitToShoot leads to
 * Atk, where a new side is drawn. ladoAtirar and shotFire link these steps: a side of 0 means none
 * is chosen, and IdleState acts only while shotFire is set. Strikes come in through Hit, and
 * HitState returns to the loop or starts Death, which ends in DeadState.
 */
#include "game/characters/BossPirata.h"

#include <algorithm>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/shake/CameraShaker.h"
#include "game/audio/SoundController.h"
#include "game/characters/Alavanca_BossPirata.h"
#include "game/characters/BolaTiro.h"
#include "game/characters/BossPirataTrigger.h"
#include "game/characters/DesequilibraPlayerPirata.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/BoundCamera.h"
#include "game/progression/ChaveLivro.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/InputAccelerometer.h"

namespace game {

namespace {

constexpr float kEndZoom = 4.0f;
constexpr float kEndFocusSeconds = 2.0f;

bool StatueHolds(const Alavanca_BossPirata& lever) {
    auto* lock = lever.estatuaMove ? lever.estatuaMove->GetComponent<CadeadoClass>() : nullptr;
    return lock && lock->hasPlacedObject();
}

}  // namespace

void BossPirata::Awake() {
    BossClass::Awake();
    desequilibraPlayer = gameObject().GetComponent<DesequilibraPlayerPirata>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (test) {
        dead = true;
        StartRoutine(Death());
    }
    // Without a controller of its own among the children the boss loads its sprite child.
    if (!anim) {
        std::string error;
        auto sprite = engine::Engine::current().resources().Load<engine::Prefab>(
            kSpriteResource + name(), error);
        if (sprite) {
            objChildren = engine::Instantiate(sprite, &transform());
            if (objChildren) anim = objChildren->GetComponentInChildren<engine::Animator>(true);
        } else {
            engine::Log::Error("erro " + name() + ": " + error);
        }
    }
}

bool BossPirata::InState(const char* state) const {
    // False when there is no animator, so the routines that wait for idle_costas go on waiting
    // until there is one.
    return anim && anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}

engine::Transform* BossPirata::Side(const std::vector<engine::Ref<engine::Transform>>& list) const {
    // The side is used as the index itself, so posTiro and posMarca need five entries to serve
    // sides 1 to 4, entry 0 included. PutMarkOnPosition checks for the null result before it uses
    // it.
    if (ladoAtirar < 0 || ladoAtirar >= static_cast<int>(list.size())) {
        engine::Log::Error("erro " + name() + ": no position for side " +
                           std::to_string(ladoAtirar));
        return nullptr;
    }
    return list[static_cast<size_t>(ladoAtirar)].get();
}

void BossPirata::PlayAudio(int i) {
    if (i < 0 || i >= static_cast<int>(audioClips.size()) || !audioClips[static_cast<size_t>(i)])
        return;
    if (audioSource) audioSource->PlayOneShot(audioClips[static_cast<size_t>(i)]);
}

void BossPirata::PlayThroughSoundController(int i) {
    if (i < 0 || i >= static_cast<int>(audioClips.size())) return;
    // Goes through the sound controller and not the boss's own source, because DeadState switches
    // the boss's object off in the same call that plays the medallion clip.
    if (gm && gm->soundController)
        gm->soundController->PlayAudio(audioClips[static_cast<size_t>(i)]);
}

void BossPirata::SetCharactersTilt(bool on) {
    for (engine::SceneObject* c : {playerOrvik.get(), playerLunessa.get()}) {
        if (!c) continue;
        if (auto* tilt = c->GetComponent<InputAccelerometer>()) tilt->SetEnabled(on);
    }
}

// --- The opening ---------------------------------------------------------------------------

void BossPirata::StartState() {
    // The step comes back each frame until the first shot sets Idle, so shotFire doubles as the
    // mark that StartBattle has been started.
    if (shotFire) return;
    shotFire = true;
    StartRoutine(StartBattle());
}

engine::Routine BossPirata::StartBattle() {
    while (true) {
        if (InState("idle_frente") && !oneAudio) {
            PlayAudio(kClipGloats);
            oneAudio = true;
        }
        if (InState("idle_costas")) {
            oneAudio = false;
            for (const auto& lever : alavanca_Boss) {
                // Aims at a lever whose statue holds nothing: 1 for the left one, 4 for another.
                // With several such levers the last in the list decides.
                if (lever && !StatueHolds(*lever)) ladoAtirar = lever->name() == kLeftLever ? 1 : 4;
            }
            // Set before Tiro so that the shot ends in Idle and not in AtiraTiroEstatua.
            start = true;
            Tiro();
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

// --- A shot --------------------------------------------------------------------------------

void BossPirata::Tiro() {
    StartRoutine(WaitAnimPreparaTiro());
    // Sides 1 and 2 belong to the left cannon, 3 and 4 to the right; PreparaTiro and the firing
    // trigger use the same split and must change with it.
    if (anim) anim->SetTrigger(ladoAtirar > 2 ? "preparaDireito" : "preparaEsquerdo");
    PlayAudio(kClipAims);
}

engine::Routine BossPirata::WaitAnimPreparaTiro() {
    while (anim && anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
        co_await engine::Wait::NextFrame();
    const float length = anim ? anim->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    // The loop ends at one full play of the current state; this adds a second wait as long as the
    // state current at that moment.
    co_await engine::Wait::Seconds(length);
    PreparaTiro();
}

void BossPirata::PreparaTiro() {
    engine::Vector3 mouth{0, 0, 0};
    if (ladoAtirar > 3) {
        // Brings larger values back into range, so 7 becomes 4 and can index the position lists.
        ladoAtirar = 4;
        if (canhaoDireito) mouth = canhaoDireito->position();
    } else if (ladoAtirar == 3) {
        if (canhaoDireito) mouth = canhaoDireito->position();
    } else if (ladoAtirar >= 0) {
        if (canhaoEsquerdo) mouth = canhaoEsquerdo->position();
    }
    // Looks for a ball out of use before a new one is made, so the pool grows only when the search
    // finds none and bolaCanhao is empty.
    for (const auto& ball : bolasList) {
        if (ball && !ball->activeSelf()) {
            bolaCanhao = ball;
            break;
        }
    }
    if (!bolaCanhao) {
        engine::SceneObject* ball =
            prefebBolaCanhao ? engine::Instantiate(prefebBolaCanhao, transform().parent())
                             : nullptr;
        if (ball) {
            ball->transform().setPosition(mouth);
            bolasList.emplace_back(ball);
            // The link is set at creation; a ball taken again from bolasList isn't given it a
            // second time.
            if (auto* shot = ball->GetComponent<BolaTiro>()) shot->bossPirata = this;
            ball->SetActive(false);
            bolaCanhao = ball;
        } else {
            engine::Log::Error("erro " + name() + ": no cannonball template");
        }
    } else {
        bolaCanhao->SetActive(false);
        bolaCanhao->transform().setPosition(mouth);
    }
    StartRoutine(PutMarkOnPosition());
}

engine::Routine BossPirata::PutMarkOnPosition() {
    // Read before the waits, while ladoAtirar still holds the side; it is set to 0 after firing.
    engine::Transform* markAt = Side(posMarca);
    engine::SceneObject* mark = nullptr;
    if (marcaList.empty()) {
        mark =
            prefebMarcaTiro ? engine::Instantiate(prefebMarcaTiro, transform().parent()) : nullptr;
        if (mark) marcaList.emplace_back(mark);
    } else {
        // Takes a mark that is not in use. If they are all active, mark stays null and the shot
        // goes on without one.
        for (const auto& m : marcaList) {
            if (m && !m->activeSelf()) {
                mark = m.get();
                break;
            }
        }
    }
    if (mark) {
        if (markAt) mark->transform().setPosition(markAt->position());
        mark->SetActive(true);
    }
    marcaTiro = mark;
    engine::Animator* markAnim = mark ? mark->GetComponentInChildren<engine::Animator>() : nullptr;
    // With speed 2 the first shot fires after 1 second, its mark animated at 1. Later ones fire
    // after 1 + 1 seconds, the mark going at 0.5, then 1, then 2.
    if (firstShot) {
        if (markAnim) markAnim->speed = 1.0f;
        firstShot = false;
        co_await engine::Wait::Seconds(speed * 0.5f);
    } else {
        if (markAnim) markAnim->speed = 0.5f;
        co_await engine::Wait::Seconds(speed * 0.5f);
        if (markAnim) markAnim->speed = 1.0f;
        co_await engine::Wait::Seconds(speed * 0.5f);
        if (markAnim) markAnim->speed = 2.0f;
    }
    // Fire.
    if (anim) anim->SetTrigger(ladoAtirar > 2 ? "tiroDireito" : "tiroEsquerdo");
    PlayAudio(kClipFires);
    shotFire = true;
    engine::Transform* target = Side(posTiro);
    if (bolaCanhao) {
        bolaCanhao->SetActive(true);
        if (auto* shot = bolaCanhao->GetComponent<BolaTiro>(); shot && target)
            shot->MoveDirection(&target->gameObject());
    }
    engine::Log::Debug(name() + " fires at side " + std::to_string(ladoAtirar));
    // A side of 0 lets AtkState draw again, so this must come after both Side lookups above. No
    // wait lies between this and the change to Idle, so AtkState can't slip in.
    ladoAtirar = 0;
    if (start) {
        stateAtual = StateBoss::Idle;
    } else {
        StartRoutine(AtiraTiroEstatua());
    }
}

engine::Routine BossPirata::AtiraTiroEstatua() {
    while (bolaCanhao) co_await engine::Wait::NextFrame();
    if (shotFire) {
        if (acertouTiro && anim) anim->SetTrigger("acertouTiro");
        PlayAudio(kClipGloats);
    }
    co_await engine::Wait::Seconds(1.0f);
    while (!InState("idle_costas")) co_await engine::Wait::NextFrame();
    for (const auto& lever : alavanca_Boss) {
        // The reverse of StartBattle: here a lever counts when its statue does hold something. The
        // left one gives 1, or 3 with a nonzero point; another gives 4, or 2.
        if (!lever || !StatueHolds(*lever)) continue;
        if (lever->name() == kLeftLever) {
            ladoAtirar = lever->point != 0 ? 3 : 1;
        } else {
            ladoAtirar = lever->point != 0 ? 2 : 4;
        }
    }
    start = true;
    Tiro();
}

// --- The answer ----------------------------------------------------------------------------

void BossPirata::IdleState() {
    // Waits until the ball is gone; BolaTiro clears bolaCanhao on a strike. shotFire is cleared
    // below, so one shot gets one answer.
    if (bolaCanhao || !shotFire) return;
    if (acertouTiro) {
        if (anim) anim->SetTrigger("acertouTiro");
        PlayAudio(kClipGloats);
    } else {
        if (!fumacas.empty()) {
            const auto i =
                static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fumacas.size())));
            if (fumacas[i]) fumacas[i]->SetTrigger("ativa");
        }
        if (anim) anim->SetTrigger("dano");
    }
    shotFire = false;
    StartRoutine(WaitToShoot());
}

engine::Routine BossPirata::WaitToShoot() {
    co_await engine::Wait::Seconds(timeWaitBetweenShots);
    for (const auto& starter : pirataTrigger) {
        if (starter) starter->startBattle = true;
    }
    stateAtual = StateBoss::Atk;
}

void BossPirata::AtkState() {
    // A side already chosen means a shot is being readied; without this check Tiro would start
    // again in each frame.
    if (ladoAtirar != 0) return;
    const int n = engine::Random::Range(1, 40);  // 1 .. 39
    // Sides 1 to 3 have ten numbers each and side 4 has nine; 25, for example, gives side 3 and so
    // the right cannon.
    const int side = n <= 10 ? 1 : (n <= 20 ? 2 : (n <= 30 ? 3 : 4));
    if (side == oldLadoAtirar) {
        ladoAtirar = 0;  // never the same side twice: draw again next frame
        return;
    }
    ladoAtirar = side;
    Tiro();
    oldLadoAtirar = side;
}

// --- Hits and the end ----------------------------------------------------------------------

void BossPirata::Hit() {
    if (gm && gm->cameraShake) gm->cameraShake->ShakeWithStrength(2.0f);
    stateAtual = StateBoss::Hit;
    --health;
}

void BossPirata::HitState() {
    if (dead) return;
    if (health > 0) {
        // HitState runs each frame, so waitingIdle_ keeps it to one waiting routine at a time.
        if (!waitingIdle_) StartRoutine(WaitIdleAfterHit());
        return;
    }
    dead = true;
    StartRoutine(Death());
}

engine::Routine BossPirata::WaitIdleAfterHit() {
    waitingIdle_ = true;
    while (!InState("idle_costas")) co_await engine::Wait::NextFrame();
    waitingIdle_ = false;
    if (stateAtual == StateBoss::Hit) stateAtual = StateBoss::Idle;
}

engine::Routine BossPirata::Death() {
    engine::Analytics::events().LogEvent("Boss", engine::AnalyticsService::kParameterGroupId,
                                         "Boss_2_end");
    const float t = anim ? anim->GetClipLength("death 2") : 0.0f;
    for (const auto& smoke : fumacas) {
        if (smoke) smoke->SetTrigger("loop");
    }
    if (gm && gm->cameraShake) {
        // With a 3 second clip both fades are 2.5; a clip under half a second gives 0 and not a
        // negative time.
        gm->cameraShake->preset.fadeInTime = std::max(0.0f, t - 0.5f);
        gm->cameraShake->preset.fadeOutTime = std::max(0.0f, t - 0.5f);
        gm->cameraShake->ShakeWithStrength(3.0f);
    }
    if (anim) anim->SetTrigger("desaparece");
    PlayThroughSoundController(kClipVanishes);
    // The tune goes quiet for the vanishing and comes back only if the player had it on.
    SoundController* sound = gm ? gm->soundController.get() : nullptr;
    returnMusicState = sound && sound->returnMusicState();
    if (returnMusicState) sound->OnMusicToggle(false);
    co_await engine::Wait::Seconds(t);
    stateAtual = StateBoss::Dead;
}

void BossPirata::DeadState() {
    if (deadShown_) return;
    deadShown_ = true;
    if (medalhaoChave) {
        medalhaoChave->SetActive(true);
        if (auto* key = medalhaoChave->GetComponent<ChaveLivro>()) key->SetEnabled(true);
    }
    PlayThroughSoundController(kClipMedallion);
    SoundController* sound = gm ? gm->soundController.get() : nullptr;
    if (sound) sound->ChangeMusic(false);
    if (gm && gm->boundCamera) {
        BoundCamera& cam = *gm->boundCamera;
        // Equal limits leave the camera a single position to stand at.
        cam.minCameraPos = cameraFimPos;
        cam.maxCameraPos = cameraFimPos;
        cam.focusing = false;
        // Started on events, not on the boss, whose object is switched off a few lines below.
        if (gm->events)
            gm->events->StartRoutine(gm->events->FocusTimed(kEndFocusSeconds, cameraFimPos));
        cam.ChangeZoomFunct(kEndZoom, 0.0f);
    }
    SetCharactersTilt(true);
    engine::Log::Debug(name() + " is beaten");
    gameObject().SetActive(false);
    if (sound) {
        // returnMusicState is true only if Death turned the music off, so a player who had it off
        // keeps it off.
        if (returnMusicState) sound->OnMusicToggle(true);
        sound->ChangeMusic(false);
    }
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BossPirata, "BossPirata", s) {
    using T = game::BossPirata;
    s.base("BossClass")
        .field("posTiro", &T::posTiro)
        .field("posMarca", &T::posMarca)
        .field("canhaoEsquerdo", &T::canhaoEsquerdo)
        .field("canhaoDireito", &T::canhaoDireito)
        .field("medalhaoChave", &T::medalhaoChave)
        .field("prefebBolaCanhao", &T::prefebBolaCanhao)
        .field("prefebMarcaTiro", &T::prefebMarcaTiro)
        .field("pirataTrigger", &T::pirataTrigger)
        .field("alavanca_Boss", &T::alavanca_Boss)
        .field("timeWaitBetweenShots", &T::timeWaitBetweenShots)
        .field("shotFire", &T::shotFire)
        .field("firstShot", &T::firstShot)
        .field("start", &T::start)
        .field("fumacas", &T::fumacas)
        .field("audioClips", &T::audioClips)
        .field("test", &T::test)
        .field("cameraFimPos", &T::cameraFimPos)
        .field("ladoAtirar", &T::ladoAtirar)
        .field("oldLadoAtirar", &T::oldLadoAtirar)
        .field("acertouTiro", &T::acertouTiro)
        .field("dead", &T::dead)
        .method("Tiro", &T::Tiro)
        .method("PreparaTiro", &T::PreparaTiro)
        .method("Hit", &T::Hit);
}
