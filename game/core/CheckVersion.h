#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The build label: the application version, a dot and the build number from the resource
// "build_number", written into `_versionText` at creation.
class CheckVersion : public engine::Behaviour {
    ORVIK_COMPONENT("CheckVersion")
  public:
    static constexpr const char* kBuildNumberResource = "build_number";
    // A build number longer than this is not a build number.
    static constexpr size_t kMaxBuildNumber = 32;

    engine::Ref<engine::Text> _versionText;

    // "version.build"; the version alone when the build number is missing or unusable.
    static std::string Label(const std::string& version, std::string_view buildNumber);

    void Awake() override;
};

}  // namespace game
