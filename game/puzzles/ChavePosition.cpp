/*
 * Keeps an item's starting place and its saved place, and can put the item back at either. Init
 * takes the starting parent and local position once; Load needs posLocal and the item's world
 * filled in beforehand, and replays the placement and then the lit or filled state through
 * ChaveClass. SavePos writes the placement to AppPrefs. Everything saved is keyed by the object's
 * name, so two items with the same name would share one save.
 */
#include "game/puzzles/ChavePosition.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/ChaveClass.h"

namespace game {

namespace {
// A saved position this close to the origin counts as "never placed".
constexpr float kNoPlacement = 1e-10f;
}  // namespace

void ChavePosition::Init() {
    if (GameMaster* gm = GameMaster::Instance()) eventClick = gm->evntClick;
    const engine::Vector3 local = transform().localPosition();
    posIni = {local.x, local.y};
    engine::Transform* parent = transform().parent();
    worldFather = parent ? &parent->gameObject() : nullptr;
    chaveClass = gameObject().GetComponent<ChaveClass>();
    init = true;
}

void ChavePosition::Start() {
    // Load or SavePos may have run Init already; a second run could record a restored place as the
    // starting one.
    if (!init) Init();
}

void ChavePosition::Load() {
    // Has to precede the re-parenting below, or posIni and worldFather would describe the restored
    // place.
    if (!init) Init();
    if (!chaveClass) return;
    // Compares the squared length, so the cut-off is a distance of 0.00001: (0.001, 0, 0) gives
    // 1e-6 and is restored.
    if (posLocal.sqrMagnitude() >= kNoPlacement) {
        GameMaster* gm = GameMaster::Instance();
        const auto world = static_cast<std::size_t>(chaveClass->worldNow);
        if (gm && world < gm->worlds.size() && gm->worlds[world]) {
            transform().SetParent(&gm->worlds[world]->transform(), false);
        }
        // Comes after the parent change because posLocal is relative to the world's object. If
        // that world is missing, the position applies under the current parent.
        transform().setLocalPosition(posLocal);
        chaveClass->Load();
    }
    const std::string fogo = name() + "_fogo_";
    const std::string agua = name() + "_agua_";
    if (!AppPrefs::HasKey(fogo) && !AppPrefs::HasKey(agua)) return;
    // Fire is tested first, so it wins if both keys hold 1.
    if (AppPrefs::GetInt(fogo) == 1) {
        chaveClass->Load();
        chaveClass->fire = true;
        chaveClass->isPassive = true;
        if (chaveClass->fireObject) chaveClass->fireObject->SetActive(true);
        chaveClass->ActiveObjEffect();
    } else if (AppPrefs::GetInt(agua) == 1) {
        chaveClass->Load();
        chaveClass->fullWater = true;
        chaveClass->ActiveObjEffect();
    }
}

void ChavePosition::ResetPosIni() {
    transform().SetParent(worldFather ? &worldFather->transform() : nullptr, false);
    transform().setLocalPosition({posIni.x, posIni.y, 0.0f});
}

void ChavePosition::ResetPosBefore() {
    if (eventClick) eventClick->SetObjectUI(&gameObject());
    engine::Log::Debug("Reset Pos " + name());
}

void ChavePosition::SavePos() {
    if (!init) Init();
    // Writes the posLocal field, not the transform's current position, so the caller must update
    // the field first.
    AppPrefs::SetPosition(name(), posLocal);
    if (chaveClass) AppPrefs::SetWorld(name(), chaveClass->worldNow);
}

ORVIK_REGISTER_COMPONENT(game::ChavePosition, "ChavePosition", s) {
    s.field("posIni", &ChavePosition::posIni)
        .field("worldFather", &ChavePosition::worldFather)
        .field("posAtual", &ChavePosition::posAtual)
        .field("posLocal", &ChavePosition::posLocal)
        .field("changingWorld", &ChavePosition::changingWorld)
        .field("eventClick", &ChavePosition::eventClick)
        .field("chaveClass", &ChavePosition::chaveClass)
        .field("init", &ChavePosition::init)
        .field("nghtTween", &ChavePosition::nghtTween)
        .field("ease", &ChavePosition::ease)
        .field("actvTween", &ChavePosition::actvTween)
        .field("overlap", &ChavePosition::overlap)
        .method("Load", &ChavePosition::Load)
        .method("ResetPosIni", &ChavePosition::ResetPosIni)
        .method("ResetPosBefore", &ChavePosition::ResetPosBefore)
        .method("SavePos", &ChavePosition::SavePos);
}

}  // namespace game
