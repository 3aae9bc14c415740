#include "game/guidance/Tips.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/movement/EventClick.h"
#include "game/movement/PlayerController.h"

ORVIK_REGISTER_COMPONENT(game::Tips, "Tips", s) {
    using T = game::Tips;
    s.field("balao", &T::balao)
        .field("balaoLunessa", &T::balaoLunessa)
        .field("imagemDica", &T::imagemDica)
        .field("imgsDicasAnim", &T::imgsDicasAnim)
        .field("limitClick", &T::limitClick)
        .field("actvDica", &T::actvDica)
        .method("TipsClicked", &T::TipsClicked);
}

namespace game {

namespace {

BalaoTip* BalloonOf(const engine::Ref<engine::SceneObject>& character) {
    if (!character) return nullptr;
    auto* controller = character->GetComponent<PlayerController>();
    if (controller && controller->balaoTip) return controller->balaoTip.get();
    return character->GetComponentInChildren<BalaoTip>(true);
}

}  // namespace

void Tips::OnEnable() {
    // 1.
    gameMaster = GameMaster::Instance();
    if (!balao && gameMaster) {
        balao = BalloonOf(gameMaster->playerOrvik);
        balaoLunessa = BalloonOf(gameMaster->playerLunessa);
        forPlayer = true;
    }
    if (!actvDica) SetEnabled(false);
}

void Tips::OnDisable() {
    // 2.
    clicks = 0;
    if (gameMaster) gameMaster->Resume.Remove(*this, &Tips::Resume);
}

void Tips::TipsClicked() {
    // 3.1
    if (!enabled()) return;
    if (!gameMaster) gameMaster = GameMaster::Instance();
    // 3.2 Taps count in a row on one padlock.
    EventClick* click = gameMaster ? gameMaster->evntClick.get() : nullptr;
    if (click && click->cadeadoObjTip.get() == &gameObject()) {
        ++clicks;
    } else {
        if (click) click->cadeadoObjTip = &gameObject();
        clicks = 1;
    }
    // 3.3
    if (clicks < limitClick) return;
    // 3.4
    if (balao && !balao->enabled()) {
        balao->forPlayer = forPlayer;
        BalaoTip* shown = balao.get();
        const bool mainActive =
            gameMaster && gameMaster->activatedPlayer.get() == gameMaster->playerOrvik.get();
        if (!forPlayer) {
            balao->img = imagemDica;
        } else if (mainActive) {
            if (!imgsDicasAnim.empty() && gameMaster) {
                gameMaster->Resume.Remove(*this, &Tips::Resume);
                gameMaster->Resume.Add(*this, &Tips::Resume);
            }
            balao->img = imagemDica;
        } else {
            shown = balaoLunessa.get();
            if (shown) {
                shown->forPlayer = forPlayer;
                shown->img = click ? click->onlyOrvik : nullptr;
            }
        }
        if (shown) shown->SetEnabled(true);
    }
    // 3.5
    clicks = 0;
}

void Tips::Resume() {
    if (!balao || !balao->enabled()) {
        if (gameMaster) gameMaster->Resume.Remove(*this, &Tips::Resume);
        imgChange = 1;
        return;
    }
    time += engine::Time::deltaTime();
    if (time < kAnimStepSeconds) return;
    time = 0.0f;
    // Wrapped before it is used: a one-picture animation would read past its end otherwise.
    if (imgChange >= static_cast<int>(imgsDicasAnim.size())) imgChange = 0;
    balao->img = imgsDicasAnim[imgChange];
    ++imgChange;
}

}  // namespace game
