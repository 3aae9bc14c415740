#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The one sound output of the process: the installed backend (none when headless) and the
// master volume every voice is scaled by.
class AudioOutput {
  public:
    // Replaces the backend; voices started on the previous one are forgotten.
    static void Install(std::unique_ptr<AudioBackend> backend);
    static std::unique_ptr<AudioBackend> Uninstall();
    static AudioBackend* backend();
    // Changes with every Install / Uninstall, so voices can tell they belong to an old backend.
    static unsigned generation();

    static float masterVolume();
    static void setMasterVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
