/*
 * Makes clips either from a bare length and rate or from the header of a sound file; neither way
 * decodes any sound.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = 1;
    c->frequency = frequency;
    c->bitsPerSample = 16;
    // The clamp matters because a negative count would wrap to a huge unsigned one. Half a second
    // at 22050 Hz gives 11025 samples.
    c->samples = static_cast<uint64_t>(
        std::llround(std::max(0.0f, lengthSeconds * static_cast<float>(frequency))));
    c->length = lengthSeconds;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file,
                                                   Resources& res, std::string& error) {
    auto info = ReadAudioFileInfo(file, error);
    if (!info) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->file = file;
    c->name = file.stem().string();
    std::error_code ec;
    auto rel = std::filesystem::relative(file, res.root(), ec);
    // Relative to the content root, without extension and with forward slashes; if no relative
    // path can be formed, the full file name is used instead.
    c->contentPath = ec ? file.string() : rel.replace_extension().generic_string();
    c->channels = info->channels;
    c->frequency = info->frequency;
    c->bitsPerSample = info->bitsPerSample;
    c->samples = info->samples;
    c->length = static_cast<float>(info->length());
    return c;
}

}  // namespace engine
