#pragma once

#include <filesystem>

#include "engine/serialize/LoadContext.h"

namespace engine {

// Checks one animator controller file for the content validator: JSON syntax, the format, and
// (when the content root is given) that every sprite frame exists. Problems go to `report`.
bool ValidateAnimatorFile(const std::filesystem::path& path, LoadReport& report,
                          const std::filesystem::path& contentRoot = {});

}  // namespace engine
