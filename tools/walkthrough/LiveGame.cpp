/*
 * Answers the steps' questions about the running game: which object a name means, where a world
 * point or an interface object lies on the screen, and what a stored value reads as text. A step
 * usually turns a name into an object with Find, then into pixels with UiCenter or Screen. Nothing
 * is cached here, so an answer holds for the current frame and has to be asked for again once the
 * game has run on.
 */
#include "tools/walkthrough/LiveGame.h"

#include <sstream>
#include <vector>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"

namespace walkthrough::live {

namespace {

// Goes through the whole subtree, parents before children, and does not stop at the first match,
// because Find needs to see a second one to call a name ambiguous.
void Collect(engine::Transform& t, std::string_view name, std::vector<engine::SceneObject*>& out) {
    if (t.gameObject().name() == name) out.push_back(&t.gameObject());
    for (engine::Transform* child : t.children()) Collect(*child, name, out);
}

// Prepends each parent's name on the way up, so B under A gives "/A/B", the form Find accepts as a
// full path.
std::string PathOf(engine::SceneObject& o) {
    std::string path;
    for (engine::Transform* t = &o.transform(); t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

}  // namespace

game::GameMaster* Master() { return game::GameMaster::Instance(); }

engine::SceneObject* Find(engine::testing::TestHarness& h, std::string_view name,
                          std::string& error) {
    if (name.starts_with('/')) {
        engine::SceneObject* o = h.scene().Find(name, true);
        if (!o) error = "no object " + std::string(name);
        return o;
    }
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        // "Unique/Child": the first name found as below, the rest a path under it.
        engine::SceneObject* head = Find(h, name.substr(0, slash), error);
        if (!head) return nullptr;
        // The head becomes a full path again, so the second lookup starts from the object just
        // found: "Box/Lid" with Box at "/World/Box" looks for "/World/Box/Lid".
        const std::string path = PathOf(*head) + std::string(name.substr(slash));
        engine::SceneObject* o = h.scene().Find(path, true);
        if (!o) error = "no object " + path;
        return o;
    }
    std::vector<engine::SceneObject*> found;
    if (game::GameMaster* gm = Master()) {
        // worldNow serves as an index into worlds; a value outside the list or an empty slot
        // leaves `found` empty, and the whole scene is searched instead.
        const int world = static_cast<int>(gm->worldNow);
        if (world >= 0 && world < static_cast<int>(gm->worlds.size()) && gm->worlds[world])
            Collect(gm->worlds[world]->transform(), name, found);
    }
    // Matches in the current world hide those elsewhere. Two matches there are already an error,
    // and the wider search is not tried.
    if (found.empty())
        for (engine::Transform* root : h.scene().roots()) Collect(*root, name, found);
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        error = "no object named " + std::string(name);
    } else {
        error = "the name " + std::string(name) + " is not unique (" + PathOf(*found[0]) + ", " +
                PathOf(*found[1]) + (found.size() > 2 ? ", ..." : "") + "): give the full path";
    }
    return nullptr;
}

engine::Vector2 Screen(engine::Vector3 world) {
    game::GameMaster* gm = Master();
    // Without a camera the point's x and y come back unconverted.
    engine::Camera* cam = gm && gm->cam ? gm->cam.get() : engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

bool UiCenter(const engine::SceneObject& obj, engine::Vector2& out) {
    auto* rect = obj.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie on a diagonal, whose midpoint is the centre even when the rectangle is
    // turned.
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    // Below a canvas, world space is the canvas's own (pixels, or the game world).
    auto* canvas = obj.GetComponentInParent<engine::Canvas>(true);
    out = canvas ? canvas->WorldToScreen(middle) : middle.xy();
    return true;
}

bool OnScreen(engine::Vector2 p, float margin) {
    return p.x >= margin && p.y >= margin &&
           p.x <= static_cast<float>(engine::Application::screenWidth()) - margin &&
           p.y <= static_cast<float>(engine::Application::screenHeight()) - margin;
}

// `found` tells a missing key from a stored empty string; both return empty text.
std::string StoredText(engine::testing::TestHarness& h, std::string_view key, bool& found) {
    const auto& values = h.prefs().values();
    const auto it = values.find(key);
    found = it != values.end();
    if (!found) return {};
    if (const auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    std::ostringstream out;
    out << std::get<float>(it->second);
    return out.str();
}

}  // namespace walkthrough::live
