/*
 * Passes mount and flush requests to JavaScript and holds one flag, set when the page calls back.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace {
bool g_loaded = false;
}  // namespace

extern "C" {
// web/orvik_library.js
void orvik_storage_mount(const char* folder);
void orvik_storage_flush();

EMSCRIPTEN_KEEPALIVE void orvik_storage_loaded(int ok) {
    if (!ok)
        engine::Log::Warning(
            "browser storage: not available; the saved game lasts only while the page is open");
    // Set on failure too: the frame callback waits for this flag, so the game would otherwise
    // never start.
    g_loaded = true;
}
}

namespace engine::web {

void BrowserStorage::Mount(const std::filesystem::path& folder) {
    orvik_storage_mount(folder.c_str());
}

bool BrowserStorage::loaded() { return g_loaded; }

void BrowserStorage::Flush() { orvik_storage_flush(); }

}  // namespace engine::web
