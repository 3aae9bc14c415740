/*
 * Holds the process's one audio backend, a generation counter and the master volume in one
 * function-local static. Install and Uninstall both advance the counter, which AudioVoice compares
 * with its own copy before it uses a stored id.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

#include "engine/base/ClassStatics.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    // Starts at 1 so that it differs from the 0 of a voice that was never started.
    unsigned generation = 1;
    float master = 1.0f;
};

State& state() {
    static State s;
    return s;
}

// The backend belongs to the process (the window); only the volume is a per-run value.
[[maybe_unused]] const int kReset = ClassStatics::Register([] { state().master = 1.0f; });

}  // namespace

void AudioOutput::Install(std::unique_ptr<AudioBackend> backend) {
    state().backend = std::move(backend);
    ++state().generation;
}

std::unique_ptr<AudioBackend> AudioOutput::Uninstall() {
    ++state().generation;
    // Moving the pointer out leaves backend() null, the headless state.
    return std::move(state().backend);
}

AudioBackend* AudioOutput::backend() { return state().backend.get(); }
unsigned AudioOutput::generation() { return state().generation; }
float AudioOutput::masterVolume() { return state().master; }
void AudioOutput::setMasterVolume(float volume) { state().master = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
