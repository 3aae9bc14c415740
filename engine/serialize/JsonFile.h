#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads a JSON content file (comments allowed). On failure `error` says where: "file:line:column:
// ...".
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& label,
                                            std::string& error);

}  // namespace engine
