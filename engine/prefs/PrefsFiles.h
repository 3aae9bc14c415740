#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The file operations behind the preference store. Each one reports failure as a text with the
// system's reason instead of throwing, and none of them blocks on a pipe or follows a link
// unasked.
namespace engine::prefsfiles {

// The system's reason for an errno value ("Permission denied").
std::string Reason(int err);

// Follows symbolic links from `file` to the entry they finally name, which may not exist yet.
// False (with the reason) when the links loop or cannot be read.
bool FollowLinks(const std::filesystem::path& file, std::filesystem::path& target,
                 std::string& error);

struct Entry {
    enum class Kind { Missing, Regular, Folder, Other, Unknown };
    Kind kind = Kind::Missing;
    uint64_t size = 0;
    int err = 0;  // for Unknown
};
// What stands at the path itself (links are not followed).
Entry Inspect(const std::filesystem::path& path);

enum class ReadResult { Ok, TooLarge, NotRegular, Failed };
// Reads a regular file of at most maxBytes; a pipe or a device is never waited on.
ReadResult ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes, std::string& out,
                           std::string& error);

// Replaces `file` by `bytes` so that either the old or the new file survives a crash or a power
// loss: a temporary file beside it, flushed, renamed over it, then the folder flushed.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// `file` + "." + suffix, or with ".1", ".2" ... after it when that name is taken.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file, std::string_view suffix);

// Writes bytes to a new file under a free name beside `file`; the name used, or empty.
std::filesystem::path WriteCopyBeside(const std::filesystem::path& file, std::string_view suffix,
                                      std::string_view bytes, std::string& error);

// Renames `file` to a free name beside it; the name used, or empty (error says why).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string& error);

}  // namespace engine::prefsfiles
