// Lets the content validator read the header of every sound under content/audio.
#include "engine/audio/AudioFileInfo.h"
#include "engine/serialize/ContentValidator.h"

namespace engine {

namespace {

[[maybe_unused]] const int kRegistered = ContentValidator::AddChecker(
    "sound",
    [](const std::string& rel) {
        auto ext = std::filesystem::path(rel).extension();
        return rel.rfind("audio/", 0) == 0 && (ext == ".wav" || ext == ".ogg");
    },
    [](const std::filesystem::path& file, const std::filesystem::path&, LoadReport& report) {
        std::string error;
        if (!ReadAudioFileInfo(file, error)) report.errors.push_back(error);
    });

}  // namespace

}  // namespace engine
