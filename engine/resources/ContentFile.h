#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Largest content file read whole: scenes, prefabs, controllers, grid maps. The dictionary has
// its own, smaller, limit because every cell of it costs far more memory than its bytes.
inline constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t{16} << 20;
inline constexpr std::uintmax_t kMaxDictionaryFileBytes = std::uintmax_t{2} << 20;

// Reads a regular file whole. Folders, devices and pipes are refused without blocking on them,
// and so is a file of more than `maxBytes` (also one that grows past it while being read). On
// failure `error` reads "file: what is wrong".
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error,
                                           std::uintmax_t maxBytes = kMaxContentFileBytes);

}  // namespace engine
