/*
 * Registers the listener with no serialized fields and passes its volume straight to AudioOutput,
 * keeping no state of its own.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioOutput.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::AudioListener, "AudioListener", s) {}

float AudioListener::volume() { return AudioOutput::masterVolume(); }
void AudioListener::setVolume(float v) { AudioOutput::setMasterVolume(v); }

}  // namespace engine
