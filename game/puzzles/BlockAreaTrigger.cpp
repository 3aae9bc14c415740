#include "game/puzzles/BlockAreaTrigger.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/RefCodec.h"

namespace game {

void BlockAreaTrigger::Load() {}
void BlockAreaTrigger::FadeABit() {}
void BlockAreaTrigger::Save() {}
void BlockAreaTrigger::Start() {}
void BlockAreaTrigger::OnDisable() {}
void BlockAreaTrigger::OnTriggerEnter2D(engine::Collider2D&) {}
void BlockAreaTrigger::OnTriggerExit2D(engine::Collider2D&) {}
void BlockAreaTrigger::DestroyTweens() {}
void BlockAreaTrigger::SpriteFaded(engine::SpriteRenderer*) {}
void BlockAreaTrigger::ApplyObjects() {}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BlockAreaTrigger, "BlockAreaTrigger", s) {
    using T = game::BlockAreaTrigger;
    s.field("fadeAudio", &T::fadeAudio)
        .field("ease", &T::ease)
        .field("repeat", &T::repeat)
        .field("sr", &T::sr)
        .field("stepIn", &T::stepIn)
        .field("timer", &T::timer)
        .field("statusBlock", &T::statusBlock)
        .method("FadeABit", &T::FadeABit)
        .method("Save", &T::Save);
}
