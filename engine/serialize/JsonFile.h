#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Deepest nesting of lists and objects a content file may have. The loaders and the JSON copies
// recurse once per level, so this keeps any file far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

// Reads a JSON content file (comments allowed) through ReadContentFile, so only a regular file
// of at most kMaxContentFileBytes is read. On failure `error` says where: "file:line:column:
// ..." for a syntax error, "file: /json/path: ..." for a number out of range or nesting deeper
// than kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);
// The same for text already in memory; `label` names it in errors.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& label,
                                            std::string& error);

}  // namespace engine
