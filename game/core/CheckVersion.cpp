/*
 * Builds the version label from the application version and a text resource, and logs a warning
 * when that text is missing or unusable.
 */
#include "game/core/CheckVersion.h"

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Text.h"

ORVIK_REGISTER_COMPONENT(game::CheckVersion, "CheckVersion", s) {
    s.field("_versionText", &game::CheckVersion::_versionText);
}

namespace game {

// Trims both ends before the length check, so blanks do not count towards the limit: "2.1" with "
// 57\n" gives "2.1.57".
std::string CheckVersion::Label(const std::string& version, std::string_view buildNumber) {
    // The file usually ends with a line break.
    while (!buildNumber.empty() && std::isspace(static_cast<unsigned char>(buildNumber.back())))
        buildNumber.remove_suffix(1);
    while (!buildNumber.empty() && std::isspace(static_cast<unsigned char>(buildNumber.front())))
        buildNumber.remove_prefix(1);
    bool usable = !buildNumber.empty() && buildNumber.size() <= kMaxBuildNumber;
    // A line break or control character left inside makes the whole text unusable: "57\n58" gives
    // the plain version.
    for (char c : buildNumber) usable = usable && std::isprint(static_cast<unsigned char>(c));
    if (!usable) return version;
    return version + "." + std::string(buildNumber);
}

void CheckVersion::Awake() {
    std::optional<std::string> build;
    if (engine::Engine* e = engine::Engine::currentOrNull())
        build = e->resources().LoadText(kBuildNumberResource);
    const std::string& version = engine::Application::version();
    // The view points into `build`, which outlives the call; an empty view stands for a missing
    // resource.
    const std::string label = Label(version, build ? *build : std::string_view());
    if (!build) {
        engine::Log::Warning(std::string("CheckVersion ") + gameObject().path() +
                             ": no resource \"" + kBuildNumberResource +
                             "\"; the label shows the version only");
    } else if (label == version) {
        // An accepted build number adds at least a dot and one character, so an unchanged label
        // means that Label() refused the text.
        engine::Log::Warning(std::string("CheckVersion ") + gameObject().path() + ": resource \"" +
                             kBuildNumberResource + "\" is not a short line of text; ignored");
    }
    if (_versionText) _versionText->text = label;
}

}  // namespace game
