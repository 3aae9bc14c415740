/*
 * Loads an animator controller from a JSON file and finds its parameters, layers and clips by
 * name. LoadFromFile parses the file, has AnimatorControllerReader build the controller, and hands
 * it out only when the report is clear. The look-ups are linear and return the first match, or -1
 * or null when there is none.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

const AnimatorClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips_)
        if (c.name == clipName) return &c;
    return nullptr;
}

// FindClip searches the list while it is being built, which keeps out duplicates. The first state
// to name a clip fixes its length: "walk" at 0.8 and later at 1.2 seconds is listed with 0.8.
void AnimatorController::IndexClips() {
    clips_.clear();
    for (const auto& layer : layers)
        for (const auto& s : layer.states)
            if (!FindClip(s.clip)) clips_.push_back({s.clip, s.length});
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(
    const std::filesystem::path& file, Resources& res, std::string& error) {
    auto doc = ReadJsonFile(file, error);
    if (!doc) return nullptr;
    LoadReport report;
    auto controller = AnimatorControllerReader::Read(*doc, file.string(), &res, report);
    // The reader returns a controller even for faulty content, so the report decides; a partly
    // filled one is not passed on.
    if (!report.ok()) {
        error = report.text();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    std::error_code ec;
    auto rel = std::filesystem::relative(file, res.root(), ec);
    // For anim/orvik.json under the content root this gives "anim/orvik", with forward slashes on
    // every platform. If no relative path can be made, the full file name is used.
    controller->contentPath = ec ? file.string() : rel.replace_extension().generic_string();
    return controller;
}

}  // namespace engine
