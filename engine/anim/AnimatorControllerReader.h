#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/serialize/LoadContext.h"

namespace engine {

class Resources;

// Reads and checks a controller document. Every problem goes to `report` with the file and the
// JSON path of the value; the result is only usable when the report stays empty. Without
// `resources` the sprite frames are checked as paths but not loaded.
class AnimatorControllerReader {
  public:
    static std::shared_ptr<AnimatorController> Read(const nlohmann::json& doc,
                                                    const std::string& file, Resources* resources,
                                                    LoadReport& report);
};

}  // namespace engine
