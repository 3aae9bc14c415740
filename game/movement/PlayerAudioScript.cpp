/*
 * Plays a character's sounds through two sources: footsteps on sourcePassos, one-shot effects and
 * the idle sound on sourceEfeitos. Because effects and idle sound share a source, PlayEffect drops
 * the idle clip before it plays, and PlayWaitEffect sets or clears the clip. stopAudio links the
 * two sides: it keeps the WaitLunessa sequence going and silences PlayPassos. Start has to find
 * the source's place in the sound controller's list before EffectVolume can use the volume kept
 * there.
 */
#include "game/movement/PlayerAudioScript.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/movement/PlayerController.h"

namespace game {

namespace {

constexpr float kSleepingVolume = 0.3f;
constexpr float kLunessaFirstWait = 0.5f;
constexpr float kLunessaStep = 0.58f;
constexpr float kFootstepPoll = 0.2f;

SoundController* Sounds() {
    GameMaster* gm = GameMaster::Instance();
    return gm ? gm->soundController.get() : nullptr;
}

}  // namespace

void PlayerAudioScript::Start() {
    // Recomputed on each start, so a loaded value is discarded; -1 stays when the source is not
    // listed.
    posList = -1;
    SoundController* sounds = Sounds();
    if (!sounds || !sourceEfeitos) return;
    for (size_t i = 0; i < sounds->sourceSFX.size(); ++i) {
        if (sounds->sourceSFX[i].get() == sourceEfeitos.get()) {
            posList = static_cast<int>(i);
            break;
        }
    }
}

bool PlayerAudioScript::SfxOn() const {
    // Without a sound controller the settings are what a first run has: on.
    SoundController* sounds = Sounds();
    return !sounds || sounds->sfxToggleCurrentState;
}

bool PlayerAudioScript::IsSecondCharacter() const {
    auto* controller = gameObject().GetComponent<PlayerController>();
    return controller && controller->lunessa;
}

float PlayerAudioScript::EffectVolume() const {
    SoundController* sounds = Sounds();
    if (sounds && posList >= 0 && posList < static_cast<int>(sounds->sfxVolume.size()))
        return sounds->sfxVolume[static_cast<size_t>(posList)];
    return sourceEfeitos ? sourceEfeitos->volume : 1.0f;
}

bool PlayerAudioScript::EffectPlaying() const {
    return sourceEfeitos && sourceEfeitos->isPlaying();
}

bool PlayerAudioScript::IdleSoundPlaying() const {
    if (!EffectPlaying()) return false;
    // Despite its name, stopAudio is true while her sequence is wanted, so a sounding source then
    // counts as the idle sound.
    if (stopAudio) return true;  // the second character's sequence
    return efeitos.size() > kIdleLoop && sourceEfeitos->clip &&
           sourceEfeitos->clip == efeitos[kIdleLoop];
}

void PlayerAudioScript::PlayEffect(int i) {
    if (!SfxOn() || !sourceEfeitos) return;
    if (sourceEfeitos->clip) {
        sourceEfeitos->loop = false;
        sourceEfeitos->clip = nullptr;
    }
    // Tested after the idle clip has been cleared, so an index without a clip still takes the idle
    // clip off the source.
    if (i < 0 || i >= static_cast<int>(efeitos.size()) || !efeitos[static_cast<size_t>(i)]) return;
    sourceEfeitos->PlayOneShot(efeitos[static_cast<size_t>(i)]);
    sourceEfeitos->volume = EffectVolume();
}

void PlayerAudioScript::PlayWaitEffect(bool actv) {
    if (!SfxOn() || !sourceEfeitos) return;
    if (IsSecondCharacter()) {
        if (actv) {
            stopAudio = true;
            // Her sequence starts at clip 4 and wraps before the last clip: with at most four
            // clips there is nothing to play.
            if (efeitos.size() > kFirstLunessaIdle) {
                sourceEfeitos->clip = efeitos[kFirstLunessaIdle];
                StartRoutine(WaitLunessa());
            }
        } else {
            stopAudio = false;
            sourceEfeitos->loop = false;
            sourceEfeitos->clip = nullptr;
        }
        return;
    }
    if (actv) {
        sourceEfeitos->clip = efeitos.size() > kIdleLoop ? efeitos[kIdleLoop] : nullptr;
        sourceEfeitos->loop = true;
        sourceEfeitos->Play();
        sourceEfeitos->volume = kSleepingVolume;
    } else {
        sourceEfeitos->loop = false;
        sourceEfeitos->clip = nullptr;
        sourceEfeitos->volume = 1.0f;
    }
}

engine::Routine PlayerAudioScript::WaitLunessa() {
    if (!SfxOn()) co_return;
    const size_t count = efeitos.size();
    size_t i = kFirstLunessaIdle;
    co_await engine::Wait::Seconds(kLunessaFirstWait);
    // Clearing stopAudio ends the sequence at the next check, up to kLunessaStep later. The source
    // is tested again after each wait because it may be gone by then.
    while (stopAudio && sourceEfeitos) {
        sourceEfeitos->Play();
        co_await engine::Wait::Seconds(kLunessaStep);
        ++i;
        // With seven clips the order is 4, 5, 4, 5, and clip 6 is left out; with five, clip 4
        // repeats.
        if (i + 1 >= count) i = kFirstLunessaIdle;
        if (!sourceEfeitos || i >= count) co_return;
        sourceEfeitos->clip = efeitos[i];
    }
}

engine::Routine PlayerAudioScript::PlayPassos() {
    size_t c = 0;
    const size_t count = passoClips.size();
    if (count == 0) co_return;
    // The last clip of the list never plays; a list of one clip plays nothing.
    while (c + 1 < count) {
        // Polling sets the rhythm: a clip of 0.5 seconds is found finished at about 0.6 seconds,
        // and the next one starts then.
        if (sourcePassos && !sourcePassos->isPlaying()) {
            if (stopAudio) {
                sourcePassos->Stop();
            } else {
                sourcePassos->clip = passoClips[c];
                sourcePassos->Play();
                ++c;
                // Wrapping here keeps the loop condition true, so with two or more clips the
                // routine runs until it is stopped from outside. Four clips play as 0, 1, 2, 0.
                if (c + 1 >= count) c = 0;
            }
        }
        co_await engine::Wait::Seconds(kFootstepPoll);
    }
}

// Ends WaitLunessa; the footsteps run as a routine of PlayerController and are stopped there.
void PlayerAudioScript::Stop() { StopAllRoutines(); }

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::PlayerAudioScript, "PlayerAudioScript", s) {
    using T = game::PlayerAudioScript;
    s.field("efeitos", &T::efeitos)
        .field("passoClips", &T::passoClips)
        .field("sourcePassos", &T::sourcePassos)
        .field("sourceEfeitos", &T::sourceEfeitos)
        .field("stopAudio", &T::stopAudio)
        .field("posList", &T::posList)
        .method("Stop", &T::Stop);
}
