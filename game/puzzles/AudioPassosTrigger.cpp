/*
 * Registers the list of footstep clips so that scene data can fill it.
 */
#include "game/puzzles/AudioPassosTrigger.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

ORVIK_REGISTER_COMPONENT(game::AudioPassosTrigger, "AudioPassosTrigger", s) {
    s.field("passosAudio", &game::AudioPassosTrigger::passosAudio);
}
