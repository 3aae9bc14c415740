/*
 * Checks the two links set in content and copies them into NativeAppStore's static strings on
 * waking. Both strings are overwritten each time, so with several of these components the last to
 * wake decides, even if its fields are empty.
 */
#include "game/ui/NativeAppStoreLinks.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/ui/NativeAppStore.h"

ORVIK_REGISTER_COMPONENT(game::NativeAppStoreLinks, "NativeAppStoreLinks", s) {
    s.field("androidMoreGamesLink", &game::NativeAppStoreLinks::androidMoreGamesLink)
        .field("appStoreDetailsLink", &game::NativeAppStoreLinks::appStoreDetailsLink);
}

namespace game {

namespace {

// An empty link passes without a log entry, as simply not set. A refused one is quoted up to 80
// characters and becomes empty.
std::string CheckedStoreLink(const std::string& link, const std::string& where) {
    if (link.empty() || engine::Application::IsOpenableUrl(link)) return link;
    engine::Log::Error("erro " + where + ": \"" + link.substr(0, 80) +
                       "\" is not a plain web address; the link stays unset");
    return {};
}

}  // namespace

void NativeAppStoreLinks::Awake() {
    const std::string where = gameObject().path() + "#NativeAppStoreLinks";
    NativeAppStore::androidMoreGamesLink =
        CheckedStoreLink(androidMoreGamesLink, where + ".androidMoreGamesLink");
    NativeAppStore::appStoreDetailsLink =
        CheckedStoreLink(appStoreDetailsLink, where + ".appStoreDetailsLink");
}

}  // namespace game
