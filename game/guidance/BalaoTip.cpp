/*
 * Takes a picture balloon from fade-in to fade-out. OnEnable resets the showing and starts Fade,
 * which builds the tweens; the end of the fade-in sets activeTime, after which Resume, once the
 * counted time passes limitTime, starts Fade again towards transparent, and the end of that tween
 * disables the component. OnDisable clears up from whatever stage was reached. An empty playerAnim
 * means that no character is posed or blocked. forPlayer is read in OnEnable, so it has to be set
 * before enabling.
 */
#include "game/guidance/BalaoTip.h"

#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"
#include "game/movement/PlayerController.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"

ORVIK_REGISTER_COMPONENT(game::BalaoTip, "BalaoTip", s) {
    using T = game::BalaoTip;
    s.field("img", &T::img)
        .field("ease", &T::ease)
        .field("limitTime", &T::limitTime)
        .field("childSprite", &T::childSprite)
        .field("forPlayer", &T::forPlayer)
        .field("dontActiveAnim", &T::dontActiveAnim)
        .method("Finish", &T::Finish);
}

namespace game {

namespace {

constexpr int kBalloonActionLayer = 1;

// Layer indexes start at 0, so layer 1 needs a layerCount of at least 2; a null animator or one
// with fewer layers counts as not idle.
bool BalloonOwnerIdle(const engine::Animator* anim) {
    return anim && anim->layerCount() > kBalloonActionLayer &&
           anim->GetCurrentAnimatorStateInfo(kBalloonActionLayer).IsName("Idle");
}

engine::Color WithBalloonAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void BalaoTip::FindChildSprite() {
    if (childSprite) return;
    childSprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::SceneObject* BalaoTip::OwnerCharacter() const {
    for (const engine::Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<PlayerController>()) return &t->gameObject();
    }
    return nullptr;
}

void BalaoTip::OnEnable() {
    // 1.
    gm = GameMaster::Instance();
    // An animator kept from an earlier showing would make this one pose and block that character
    // too.
    playerAnim.reset();
    if (forPlayer && gm && gm->activatedPlayer) {
        if (auto* controller = gm->activatedPlayer->GetComponent<PlayerController>())
            playerAnim = controller->anim;
        if (playerAnim) playerAnim->ResetTrigger("endConfuse");
    }
    // 2.
    nightTween.clear();
    // 3.
    FindChildSprite();
    timeCount = 0.0f;
    if (childSprite) {
        childSprite->sprite = img;
        childSprite->color = WithBalloonAlpha(childSprite->color, 0.0f);
    }
    activeTween = false;
    // 4.
    const engine::Color c = childSprite ? childSprite->color : engine::Color::white();
    // The tween moves the whole colour, so the target keeps the sprite's red, green and blue and
    // differs only in alpha.
    StartRoutine(Fade(WithBalloonAlpha(c, 1.0f)));
}

engine::Routine BalaoTip::Fade(engine::Color to) {
    // 1. A character's fade-in waits until the character stands idle.
    if (!dontActiveAnim && playerAnim && !activeTween) {
        if (gm && gm->activatedPlayer) {
            if (auto* controller = gm->activatedPlayer->GetComponent<PlayerController>();
                controller && controller->spriteRenderer)
                controller->spriteRenderer->flipX = false;
        }
        while (playerAnim && !BalloonOwnerIdle(playerAnim.get()))
            co_await engine::Wait::NextFrame();
        if (playerAnim) playerAnim->SetTrigger("confuse");
        if (gm) gm->Resume.Add(*this, &BalaoTip::Resume);
        if (gm && gm->events) gm->events->CanMovePlayer(false);
    }
    // 2. Which way this fade goes is settled by the time counted when it began.
    const float countAtStart = timeCount;
    // The callbacks can run after this routine has ended, so they hold a Ref and test it instead
    // of using this.
    engine::Ref<BalaoTip> self(this);
    auto fadeOut = [self, to, countAtStart](const TweenArguments*) {
        if (!self || !self->childSprite || !(self->limitTime < countAtStart)) return;
        engine::SceneObject* tween =
            NightTween::Create(&self->childSprite->gameObject(), kFadeOutSeconds,
                               NightTweenParams::New()
                                   .Property(NTPropType::spriteRendererColor, to)
                                   .Ease(self->ease)
                                   .OnFinish([self] {
                                       if (!self) return;
                                       if (self->gm)
                                           self->gm->Resume.Remove(*self, &BalaoTip::Resume);
                                       self->SetEnabled(false);
                                   }));
        if (tween) self->nightTween.push_back(tween);
    };
    auto fadeIn = [self, to, countAtStart] {
        if (!self || !self->childSprite || !(countAtStart < self->limitTime)) return;
        engine::SceneObject* tween =
            NightTween::Create(&self->childSprite->gameObject(), kFadeInSeconds,
                               NightTweenParams::New()
                                   .Property(NTPropType::spriteRendererColor, to)
                                   .Ease(self->ease)
                                   .OnFinish([self] {
                                       if (!self) return;
                                       if (self->gm) self->gm->Resume.Add(*self, &BalaoTip::Resume);
                                       // Until this is set Resume does not begin the fade-out,
                                       // however large timeCount is, so an early Finish still lets
                                       // the fade-in complete.
                                       self->activeTime = true;
                                   }));
        if (tween) self->nightTween.push_back(tween);
    };
    // A zero-length tween whose start tries the fade-out and whose finish tries the fade-in; the
    // strict comparisons let at most one of them act. With limitTime 2, a count of 0 gives 0 < 2
    // and fades in, while a count of 2.01 gives 2 < 2.01 and fades out.
    engine::SceneObject* step = NightTween::Create(
        &gameObject(), 0.0f, NightTweenParams::New().OnStart(fadeOut).OnFinish(fadeIn));
    if (step) nightTween.push_back(step);
}

void BalaoTip::Resume() {
    // The doubled registration can outlive a balloon switched off from outside; a step left
    // behind would keep movement locked for good.
    if (!enabled()) {
        if (gm) gm->Resume.Remove(*this, &BalaoTip::Resume);
        return;
    }
    // 1. A world change takes the balloon away at once.
    if (gm && gm->cameraFade && gm->cameraFade->changeWorld && gm->cameraFade->isFading) {
        gm->Resume.Remove(*this, &BalaoTip::Resume);
        SetEnabled(false);
        return;
    }
    // 2.
    if (gm && gm->events && !gm->events->changeScene && playerAnim && !dontActiveAnim)
        gm->events->CanMovePlayer(false);
    // 3.
    if (childSprite && childSprite->sprite != img) childSprite->sprite = img;
    // 4.
    timeCount += engine::Time::deltaTime();
    // 5.
    if (timeCount > limitTime && !activeTween && activeTime) {
        // Set before Fade starts: it makes Fade skip the wait for the idle state and keeps later
        // frames from starting a second fade-out.
        activeTween = true;
        const engine::Color c = childSprite ? childSprite->color : engine::Color::white();
        StartRoutine(Fade(WithBalloonAlpha(c, 0.0f)));
        if (playerAnim && !BalloonOwnerIdle(playerAnim.get())) {
            playerAnim->SetTrigger("endConfuse");
            if (gm && gm->events) gm->events->CanMovePlayer(true);
        }
    }
}

void BalaoTip::OnDisable() {
    // 1.
    if (gm) gm->Resume.Remove(*this, &BalaoTip::Resume);
    // 2.
    for (auto& tween : nightTween) {
        // A fade-in left running would register Resume again and set activeTime on a balloon that
        // is already off.
        if (tween) scene().Destroy(tween.get());
    }
    nightTween.clear();
    // 3.
    timeCount = 0.0f;
    // 4.
    const bool tutorialStarting = gm && gm->events && gm->events->tutorialStart;
    engine::SceneObject* owner = OwnerCharacter();
    // Here movement is given back only by a balloon hanging under a character other than
    // playerLunessa, and not while tutorialStart is set; a balloon on a plain object leaves
    // movement alone.
    const bool underSecond = owner && gm && owner == gm->playerLunessa.get();
    if (!tutorialStarting && owner && !underSecond && gm && gm->events)
        gm->events->CanMovePlayer(true);
    // 5.
    dontActiveAnim = false;
    if (childSprite) childSprite->color = WithBalloonAlpha(childSprite->color, 0.0f);
    // With activeTime and dontActiveAnim both cleared, the next showing has to finish its own
    // fade-in first and must be told again to skip the pose.
    activeTime = false;
}

}  // namespace game
