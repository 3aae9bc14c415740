#include "game/puzzles/PassagemTrigger.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/ChaveClass.h"

namespace game {

void PassagemTrigger::Init() { init = true; }
void PassagemTrigger::Load() {}
void PassagemTrigger::MoveBlock() { actvated = !timeToPass; }
void PassagemTrigger::ResetPos() {
    if (collided) return;
    actvated = false;
}
engine::Routine PassagemTrigger::WaitToClose() { co_return; }
std::string PassagemTrigger::AnalyticsNameFor(const std::string&) { return {}; }
void PassagemTrigger::Awake() {}
void PassagemTrigger::OnEnable() {}
void PassagemTrigger::OnTriggerEnter2D(engine::Collider2D&) {}
void PassagemTrigger::OnTriggerStay2D(engine::Collider2D&) {}
void PassagemTrigger::Pass(engine::Collider2D&) {}
void PassagemTrigger::Save(int) {}
void PassagemTrigger::PlayClip(const std::shared_ptr<engine::AudioClip>&) {}
void PassagemTrigger::SetBlockColliders(bool, bool) {}
void PassagemTrigger::SetOwnTriggerCollider(bool) {}
void PassagemTrigger::HideClicker() {}
void PassagemTrigger::DestroyTween() {}
void PassagemTrigger::TweenBlock(engine::Vector3, float, std::function<void()>,
                                 std::function<void()>) {}
engine::Vector3 PassagemTrigger::OpenPosition() const { return {}; }

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::PassagemTrigger, "PassagemTrigger", s) {
    using T = game::PassagemTrigger;
    s.field("gm", &T::gm)
        .field("audioAbrindo", &T::audioAbrindo)
        .field("audioFechando", &T::audioFechando)
        .field("ease", &T::ease)
        .field("timer", &T::timer)
        .field("actvated", &T::actvated)
        .field("timeToPass", &T::timeToPass)
        .field("closeInstantly", &T::closeInstantly)
        .field("collided", &T::collided)
        .field("disableAfterColision", &T::disableAfterColision)
        .field("blockPassage", &T::blockPassage)
        .field("moveBlockTo", &T::moveBlockTo)
        .field("cadeadoClicker", &T::cadeadoClicker)
        .field("timerClock", &T::timerClock)
        .field("trap", &T::trap)
        .field("areaTrigger", &T::areaTrigger)
        .field("chaveClassUnlock", &T::chaveClassUnlock)
        .field("blockIniPos", &T::blockIniPos)
        .field("init", &T::init)
        .field("close", &T::close)
        .field("analyticsSent", &T::analyticsSent)
        .field("dontLoad", &T::dontLoad)
        .field("analyticsName", &T::analyticsName)
        .method("MoveBlock", &T::MoveBlock)
        .method("ResetPos", &T::ResetPos)
        .method("Load", &T::Load);
}
