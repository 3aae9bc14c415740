/*
 * Puts a store file in place, or makes sure there is none, and starts the game on it up to the
 * loaded scene. The order matters: store first, then restart, then the header's preparation, then
 * the scene.
 */
#include "tools/walkthrough/SessionStart.h"

#include <fstream>
#include <sstream>

#include "engine/prefs/PrefStore.h"
#include "engine/replay/ReplayPlayer.h"

namespace walkthrough {

namespace fs = std::filesystem;

fs::path SessionStart::StoreFile(const engine::testing::TestHarness& h) {
    return h.tempDir() / engine::PrefStore::kFileName;
}

// Returns the exact bytes, or empty text when the file cannot be opened.
std::string SessionStart::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool SessionStart::Begin(engine::testing::TestHarness& h, const engine::ReplayScript& header,
                         const fs::path& store, std::string& error) {
    std::error_code ec;
    // Clears any earlier store, so a new game starts without one.
    fs::remove(StoreFile(h), ec);
    if (!store.empty()) {
        fs::copy_file(store, StoreFile(h), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = store.string() + ": cannot be copied: " + ec.message();
            return false;
        }
    }
    h.Restart();
    engine::ReplayPlayer::PrepareStart(header);
    if (!h.LoadScene(header.scene)) {
        error = header.scene + ": the scene does not load";
        return false;
    }
    return true;
}

}  // namespace walkthrough
