#include "game/puzzles/TeleporterPoints.h"

#include "engine/serialize/RefCodec.h"

namespace game {

void TeleporterPoints::Save() {}
void TeleporterPoints::Load() {}
void TeleporterPoints::Start() {}
void TeleporterPoints::OnTriggerEnter2D(engine::Collider2D&) {}
void TeleporterPoints::OnTriggerExit2D(engine::Collider2D&) {}
void TeleporterPoints::LiftOrder(bool) {}
void TeleporterPoints::LowerOrder() {}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::TeleporterPoints, "TeleporterPoints", s) {
    using T = game::TeleporterPoints;
    s.field("size", &T::size)
        .field("myColor", &T::myColor)
        .field("teleportedGO", &T::teleportedGO)
        .field("orderLayerObj", &T::orderLayerObj)
        .method("Save", &T::Save);
}
