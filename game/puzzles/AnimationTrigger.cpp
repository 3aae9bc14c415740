#include "game/puzzles/AnimationTrigger.h"

#include "engine/serialize/RefCodec.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

void AnimationTrigger::Start() {}
void AnimationTrigger::OnTriggerEnter2D(engine::Collider2D&) {}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::AnimationTrigger, "AnimationTrigger", s) {
    using T = game::AnimationTrigger;
    s.field("anim", &T::anim).field("aSource", &T::aSource).field("cadeadoClass", &T::cadeadoClass);
}
