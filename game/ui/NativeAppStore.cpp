/*
 * Hands a store link to the platform only while at least one Grant object is alive. Both public
 * openers go through Open, which logs and returns false without a grant or a link.
 */
#include "game/ui/NativeAppStore.h"

#include "engine/base/Application.h"
#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"

namespace game {

namespace {

// A count rather than a flag, so with overlapping grants the permission lasts until the last one
// is destroyed.
int g_storeLinkGrants = 0;

[[maybe_unused]] const int kResetStoreLinks = engine::ClassStatics::Register([] {
    NativeAppStore::androidMoreGamesLink.clear();
    NativeAppStore::appStoreDetailsLink.clear();
    g_storeLinkGrants = 0;
});

}  // namespace

NativeAppStore::Grant::Grant() { ++g_storeLinkGrants; }
NativeAppStore::Grant::~Grant() { --g_storeLinkGrants; }

bool NativeAppStore::granted() { return g_storeLinkGrants > 0; }

bool NativeAppStore::Open(const std::string& link, const char* what) {
    if (!granted()) {
        engine::Log::Warning(std::string("NativeAppStore: the ") + what +
                             " link is refused: links open only through the parental gate");
        return false;
    }
    if (link.empty()) {
        engine::Log::Warning(std::string("NativeAppStore: no ") + what + " link is set");
        return false;
    }
    return engine::Application::OpenURL(link);
}

bool NativeAppStore::OpenMoreGames() { return Open(androidMoreGamesLink, "more-games"); }

bool NativeAppStore::OpenAppInStore() {
    // The empty base is tested before the identifier is appended; otherwise the identifier alone
    // would get past Open's check for a missing link.
    if (appStoreDetailsLink.empty()) return Open(appStoreDetailsLink, "store page");
    return Open(appStoreDetailsLink + engine::Application::identifier(), "store page");
}

}  // namespace game
