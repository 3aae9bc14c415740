/*
 * Keeps the game's saved values behind static calls that share one engine store and one flag,
 * g_init. An accessor goes through Ready(), which runs Init() while the flag is down, so the
 * version stamp is settled before a value is read or written. Init() and UpgradeVersion() use
 * Store() directly, because Ready() would call Init() again without end. Positions, angles and
 * worlds are stored as plain numbers under keys made by Derived().
 */
#include "game/core/AppPrefs.h"

#include "engine/base/Application.h"
#include "engine/base/ClassStatics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefsText.h"
#include "game/core/GameMaster.h"

namespace game {

namespace {

bool g_init = false;

[[maybe_unused]] const int kResetAppPrefs = engine::ClassStatics::Register([] { g_init = false; });

engine::PrefStore& Store() { return engine::Engine::current().prefs(); }

engine::PrefStore& Ready() {
    if (!g_init) AppPrefs::Init();
    return Store();
}

// "npc1" with "_posX_" gives "npc1_posX_". HasKey("npc1") therefore does not find a saved
// position; ask for one of the derived keys.
std::string Derived(std::string_view key, const char* suffix) {
    std::string k(key);
    k += suffix;
    return k;
}

}  // namespace

void AppPrefs::Init() {
    engine::PrefStore& store = Store();
    const std::string& version = engine::Application::version();
    // A missing stamp reads as "" and differs from a running version such as "2.0".
    // UpgradeVersion() returns the running version on each of its paths, so the loop runs once at
    // most.
    std::string stamp = store.GetString(kVersionKey);
    while (stamp != version) stamp = UpgradeVersion(stamp);
    // Overwrites the old stamp, so UpgradeVersion() must have taken it into GameMaster::oldVersion
    // by now.
    store.SetString(kVersionKey, version);
    store.Save();
    g_init = true;
}

std::string AppPrefs::UpgradeVersion(const std::string& current) {
    engine::PrefStore& store = Store();
    if (current.empty()) {
        // Values without a stamp may still be a child's progress (the stamp lost to damage, or
        // not a text): they go to a file of their own before the store is cleared.
        if (!store.values().empty() && !store.file().empty()) {
            auto copy = store.KeepCopy("backup");
            if (!copy) {
                engine::Log::Warning(
                    "preferences without a version stamp are kept as they are: no copy could be "
                    "made before clearing them");
                // Leaves before DeleteAll(), so nothing is lost. Init() still stamps the store,
                // and the next run finds these values under a valid stamp.
                return engine::Application::version();
            }
            engine::Log::Warning("preferences without a version stamp (\"" +
                                 std::string(kVersionKey) + "\" missing or not a text): the " +
                                 std::to_string(store.values().size()) + " values were copied to " +
                                 engine::PrintableText(copy->string()) + " before clearing");
        }
        store.DeleteAll();
        engine::Log::Debug("Creating new AppPrefs.");
    } else {
        GameMaster::hasOldSave = true;
        // The store still holds the old stamp here, since Init() replaces it only after this
        // returns.
        GameMaster::oldVersion = store.GetString(kVersionKey);
    }
    return engine::Application::version();
}

bool AppPrefs::initialized() { return g_init; }

bool AppPrefs::HasKey(std::string_view key) { return Ready().HasKey(key); }

// The pointer refers to the entry inside the store, so do not keep it across DeleteKey() or
// DeleteAll().
const engine::PrefValue* AppPrefs::Find(std::string_view key) {
    const engine::PrefValues& values = Ready().values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

int AppPrefs::GetInt(std::string_view key) { return GetInt(key, 0); }
int AppPrefs::GetInt(std::string_view key, int defaultValue) {
    return Ready().GetInt(key, defaultValue);
}
float AppPrefs::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
float AppPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Ready().GetFloat(key, defaultValue);
}
std::string AppPrefs::GetString(std::string_view key) { return GetString(key, std::string()); }
std::string AppPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Ready().GetString(key, defaultValue);
}

void AppPrefs::SetInt(std::string_view key, int value) { Ready().SetInt(key, value); }
void AppPrefs::SetFloat(std::string_view key, float value) { Ready().SetFloat(key, value); }
void AppPrefs::SetString(std::string_view key, const std::string& value) {
    Ready().SetString(key, value);
}

void AppPrefs::SetPosition(std::string_view key, engine::Vector3 position) {
    SetFloat(Derived(key, "_posX_"), position.x);
    SetFloat(Derived(key, "_posY_"), position.y);
    SetFloat(Derived(key, "_posZ_"), position.z);
}

engine::Vector3 AppPrefs::GetPosition(std::string_view key) {
    return {GetFloat(Derived(key, "_posX_")), GetFloat(Derived(key, "_posY_")),
            GetFloat(Derived(key, "_posZ_"))};
}

void AppPrefs::SetEulerAngles(std::string_view key, engine::Vector3 angles) {
    SetFloat(Derived(key, "_eulerX_"), angles.x);
    SetFloat(Derived(key, "_eulerY_"), angles.y);
    SetFloat(Derived(key, "_eulerZ_"), angles.z);
}

engine::Vector3 AppPrefs::GetEulerAngle(std::string_view key) {
    return {GetFloat(Derived(key, "_eulerX_")), GetFloat(Derived(key, "_eulerY_")),
            GetFloat(Derived(key, "_eulerZ_"))};
}

void AppPrefs::SetWorld(std::string_view key, WORLD world) {
    SetInt(Derived(key, "_world_"), static_cast<int>(world));
}

// The default is passed explicitly, so a missing key gives Medieval whatever number that world
// has.
WORLD AppPrefs::GetWorld(std::string_view key) {
    return static_cast<WORLD>(GetInt(Derived(key, "_world_"), static_cast<int>(WORLD::Medieval)));
}

void AppPrefs::DeleteKey(std::string_view key) { Ready().DeleteKey(key); }

void AppPrefs::DeleteAll() {
    // Ready() comes first, so values without a stamp are copied to the backup even when this is
    // the first access.
    Ready().DeleteAll();
    // Without this, later writes would lie in a store without a stamp, and the next run would
    // clear them.
    g_init = false;
}

void AppPrefs::Save() { Ready().Save(); }

}  // namespace game
