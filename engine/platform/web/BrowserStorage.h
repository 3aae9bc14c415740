#pragma once

#include <filesystem>

namespace engine::web {

// Keeps a folder of the in-memory file system in the browser's own storage (IndexedDB), so the
// saved game survives a reload. The copy in is asynchronous: nothing may read the folder before
// loaded() turns true.
class BrowserStorage {
  public:
    // Mounts the storage at `folder` and starts copying what it holds into memory. When the
    // browser gives no storage (a private window), the game runs from memory alone.
    static void Mount(const std::filesystem::path& folder);
    static bool loaded();
    // Starts copying the folder out to the storage; a copy asked for while one runs follows it.
    static void Flush();
};

}  // namespace engine::web
