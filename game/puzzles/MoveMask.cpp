#include "game/puzzles/MoveMask.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/RefCodec.h"
#include "game/guidance/TutorialAcelerometer.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

void MoveMask::Init() { init = true; }
void MoveMask::Load() {}
engine::Routine MoveMask::ChangeMaskScale() { co_return; }
engine::Routine MoveMask::FadeSound() { co_return; }
void MoveMask::Resume() {}
void MoveMask::Start() {}
void MoveMask::OnEnable() {}
void MoveMask::OnTriggerEnter2D(engine::Collider2D&) {}
void MoveMask::Complete() {}
void MoveMask::WritePosition() {}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::MoveMask, "MoveMask", s) {
    using T = game::MoveMask;
    s.field("speed", &T::speed)
        .field("actv", &T::actv)
        .field("acelObjs", &T::acelObjs)
        .field("desactvObj", &T::desactvObj)
        .field("actvColliders", &T::actvColliders)
        .field("actveCadeado", &T::actveCadeado)
        .field("actveCadeadoCol", &T::actveCadeadoCol)
        .field("tutorialAcelerometer", &T::tutorialAcelerometer)
        .field("audioComplete", &T::audioComplete);
}
