#include <fstream>
#include <sstream>

#include "engine/app/Engine.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzSession.h"
#include "game/core/AppPrefs.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string FuzzPrefs(std::string_view data) {
    FuzzSession session;
    const fs::path file = session.Write(engine::PrefStore::kFileName, data);
    std::map<std::string, engine::PrefStore::Value, std::less<>> saved;
    {
        engine::Engine::Options options;
        options.contentRoot = session.root();
        options.prefsFile = file;
        engine::Engine engine(options);
        if (const auto& aside = engine.prefs().quarantined()) {
            // A damaged file is set aside, never lost.
            if (ReadAll(*aside) != data) return "the damaged file was not kept as it was";
        }
        // What the game does first with its save: bring the version stamp up to date.
        game::AppPrefs::Init();
        game::AppPrefs::GetPosition("Player");
        game::AppPrefs::GetWorld("World");
        game::AppPrefs::SetInt("fuzz", 1);
        if (!engine.prefs().Save()) return "the store could not be saved";
        saved = engine.prefs().values();
    }
    // Whatever the store wrote must read back whole.
    engine::PrefStore again(file);
    if (again.quarantined()) return "the file the store saved was set aside when read again";
    if (again.values() != saved) return "the file the store saved reads back different";
    return {};
}

}  // namespace fuzz
