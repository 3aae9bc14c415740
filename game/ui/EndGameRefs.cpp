/*
 * Runs the ending's fades and credit pages as coroutines that move a canvas group's alpha a little
 * each frame. The portrait change and the credits roll share the endRoutine flag, which each
 * lowers on entry and raises as its last act, so a waiter can tell them apart only if they run one
 * at a time. The roll is built by awaiting smaller routines in turn: a page turner, which itself
 * awaits a cross-fade. Missing groups are skipped throughout, which shortens the sequence rather
 * than stopping it.
 */
#include "game/ui/EndGameRefs.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/ui/SplashScreenScript.h"

ORVIK_REGISTER_COMPONENT(game::EndGameRefs, "EndGameRefs", s) {
    using T = game::EndGameRefs;
    s.field("splashScreenScript", &T::splashScreenScript)
        .field("activeGO", &T::activeGO)
        .field("praiaGO", &T::praiaGO)
        .field("posOrvik", &T::posOrvik)
        .field("posLunessa", &T::posLunessa)
        .field("cameraFocus", &T::cameraFocus)
        .field("logoPraia", &T::logoPraia)
        .field("txtIniciaGame", &T::txtIniciaGame)
        .field("canvasWorldHUB", &T::canvasWorldHUB)
        .field("canvasHUB", &T::canvasHUB)
        .field("canvasVideo", &T::canvasVideo)
        .field("pnEndGame", &T::pnEndGame)
        .field("cenaCredito", &T::cenaCredito)
        .field("orvikImg0", &T::orvikImg0)
        .field("orvikImg1", &T::orvikImg1)
        .field("lunessaImg0", &T::lunessaImg0)
        .field("lunessaImg1", &T::lunessaImg1)
        .field("cenaTalk", &T::cenaTalk)
        .field("cenaFim", &T::cenaFim)
        .field("livroCred0", &T::livroCred0)
        .field("livroCred1", &T::livroCred1)
        .field("livroCred2", &T::livroCred2)
        .field("creditos", &T::creditos)
        .field("agradecimentos", &T::agradecimentos)
        .field("agradecimentos2", &T::agradecimentos2)
        .field("nomesCreditos", &T::nomesCreditos)
        .field("nomesAgradecimentos", &T::nomesAgradecimentos)
        .field("objsFim", &T::objsFim)
        .field("orvikEndSprite", &T::orvikEndSprite)
        .field("lunessaEndSprite", &T::lunessaEndSprite)
        .field("prefPraiaUI", &T::prefPraiaUI)
        .method("StartCredits", &T::StartCredits);
}

namespace game {

using engine::CanvasGroup;
using engine::Ref;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// The group on the object of an image (the "...Img1" pictures fade through it).
CanvasGroup* ImageGroupOf(engine::Image* image) {
    return image ? image->gameObject().GetComponent<CanvasGroup>() : nullptr;
}

// The clamp lands the alpha on exactly 1, which is what ends the loops that test for `< 1.0f`,
// whatever the frame time was.
void RaiseAlpha(CanvasGroup* group, float by) {
    if (group) group->alpha = std::min(1.0f, group->alpha + by);
}

void LowerAlpha(CanvasGroup* group, float by) {
    if (group) group->alpha = std::max(0.0f, group->alpha - by);
}

}  // namespace

float EndGameRefs::FadeStep() { return 2.0f * engine::Time::deltaTime(); }

engine::Routine EndGameRefs::FadeIn(Ref<CanvasGroup> group) {
    while (group && group->alpha < 1.0f) {
        RaiseAlpha(group.get(), FadeStep());
        co_await NextFrame();
    }
}

// The loop stops as soon as either side arrives. From 1 and 0 both finish together after half a
// second; if `from` starts at 0.5, it ends after a quarter of a second with `to` raised by only
// 0.5.
engine::Routine EndGameRefs::CrossFade(Ref<CanvasGroup> from, Ref<CanvasGroup> to) {
    // A missing group counts as already faded, so a half-authored panel cannot hang the ending.
    while (from && to && from->alpha > 0.0f && to->alpha < 1.0f) {
        const float step = FadeStep();
        LowerAlpha(from.get(), step);
        RaiseAlpha(to.get(), step);
        co_await NextFrame();
    }
}

engine::Routine EndGameRefs::ChangeAlphaImgs() {
    endRoutine = false;
    CanvasGroup* orvik = ImageGroupOf(orvikImg1.get());
    CanvasGroup* lunessa = ImageGroupOf(lunessaImg1.get());
    while (orvik && lunessa && orvik->alpha < 1.0f && lunessa->alpha < 1.0f) {
        const float step = FadeStep();
        RaiseAlpha(orvik, step);
        RaiseAlpha(lunessa, step);
        co_await NextFrame();
        // The groups are looked up again after every wait, because an image may be destroyed while
        // the routine is suspended and the old raw pointers would then dangle.
        orvik = ImageGroupOf(orvikImg1.get());
        lunessa = ImageGroupOf(lunessaImg1.get());
    }
    // The base image takes over the new sprite before the overlay is made transparent, with no
    // wait between, so the picture does not jump back. The overlay's alpha of 0 also readies it
    // for the next call.
    if (orvikImg0 && orvikImg1) orvikImg0->sprite = orvikImg1->sprite;
    if (lunessaImg0 && lunessaImg1) lunessaImg0->sprite = lunessaImg1->sprite;
    if (orvik) orvik->alpha = 0.0f;
    if (lunessa) lunessa->alpha = 0.0f;
    endRoutine = true;
}

// The list is taken by value, so the coroutine owns its copy across the waits. Writing the bound
// as `c + 1 < size` keeps an empty list from wrapping below zero. The last page is left showing:
// three pages make two turns, about 9 seconds in all.
engine::Routine EndGameRefs::RollPages(std::vector<Ref<CanvasGroup>> pages) {
    for (size_t c = 0; c + 1 < pages.size(); ++c) {
        co_await Seconds(kPageSeconds);
        Ref<CanvasGroup> page = pages[c];
        Ref<CanvasGroup> next = pages[c + 1];
        // The next page has to be active before the cross-fade, and the old one is switched off
        // only after it, so both can be seen while they blend.
        if (next) next->gameObject().SetActive(true);
        co_await CrossFade(page, next);
        if (page) page->gameObject().SetActive(false);
    }
}

void EndGameRefs::StartCredits() { StartRoutine(ShowCredits()); }

engine::Routine EndGameRefs::ShowCredits() {
    endRoutine = false;
    co_await Seconds(kRollStartSeconds);
    co_await RollPages(nomesCreditos);
    // RollPages returns with its last page just faded in, so that page's reading time is waited
    // for here.
    co_await Seconds(kPageSeconds);
    if (agradecimentos) agradecimentos->gameObject().SetActive(true);
    co_await CrossFade(creditos, agradecimentos);
    co_await RollPages(nomesAgradecimentos);
    co_await Seconds(kPageSeconds);
    endRoutine = true;
}

}  // namespace game
