/*
 * Plays the captain's fight by watching the game's own state and pulling levers until the captain
 * is dead or gone. Each pass of the main loop checks for the end, then for the opening pull, then
 * for the lane aimed at, and otherwise lets one frame go by. A pull walks, taps and waits, so it
 * takes many frames; these are counted against the same time limit as the idle ones.
 */
#include "tools/walkthrough/PirateFightStep.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/Alavanca_BossPirata.h"
#include "game/characters/BossPirata.h"
#include "game/puzzles/CadeadoClass.h"
#include "tools/walkthrough/LiveGame.h"
#include "tools/walkthrough/StepRunner.h"

namespace walkthrough {

namespace {

using engine::Vector2;
using engine::Vector3;

// At 60 frames a second this allows 18000 frames.
constexpr float kFightSeconds = 300.0f;
constexpr float kLeverReach = 1.2f;  // the levers answer within 1.5
constexpr float kOnTrack = 0.05f;

// Lanes 1 and 2 are the left lever's track places 0 and 1; lanes 4 and 3 the right one's.
int TrackPlaceFor(int side) { return side == 1 || side == 4 ? 0 : 1; }

// True when the lever's statue stands at the given track place, compared by x alone, and has its
// object placed. A missing statue, spot or component, or a place beyond the track, counts as not
// there.
bool StatueOn(const game::Alavanca_BossPirata& lever, int place) {
    if (!lever.estatuaMove || place >= static_cast<int>(lever.pointsToMove.size())) return false;
    const engine::SceneObject* spot = lever.pointsToMove[static_cast<size_t>(place)].get();
    if (!spot) return false;
    const auto* statue = lever.estatuaMove->GetComponent<game::CadeadoClass>();
    return std::fabs(lever.estatuaMove->transform().position().x - spot->transform().position().x) <
               kOnTrack &&
           statue && statue->hasPlacedObject();
}

}  // namespace

bool PirateFightStep::Run(StepRunner& r, const Step& step, std::string& error) {
    engine::SceneObject* bossObj = nullptr;
    engine::SceneObject* leftObj = nullptr;
    engine::SceneObject* rightObj = nullptr;
    if (!r.find(step, "/Piratas/Boss_Capitao", bossObj, error) ||
        !r.find(step, "/Piratas/Alavanca_pirata_Esquerda", leftObj, error) ||
        !r.find(step, "/Piratas/Alavanca_pirata_Direita", rightObj, error))
        return false;
    auto* boss = bossObj->GetComponent<game::BossPirata>();
    auto* left = leftObj->GetComponent<game::Alavanca_BossPirata>();
    auto* right = rightObj->GetComponent<game::Alavanca_BossPirata>();
    if (!boss || !left || !right) return step.Failed(error, "the deck has no captain or levers");

    // Steps up to the lever (on its inner side, clear of its handle) and taps it.
    const auto pull = [&](game::Alavanca_BossPirata& lever) {
        const Vector3 at = lever.transform().position();
        // The spot is about 0.85 from the lever. Since walkTo accepts 0.6 short of its goal, he
        // may stop some 1.45 away, still inside the lever's 1.5.
        const Vector3 stand = at + Vector3{&lever == left ? 0.8f : -0.8f, 0.3f, 0.0f};
        for (int tries = 0; tries < 4; ++tries) {
            if (Vector2::Distance(r.feet().xy(), at.xy()) < kLeverReach) break;
            std::string ignored;  // a rocked deck stops him now and then: try again
            if (!r.walkTo(stand, step, ignored)) r.Frames(0.5f);
        }
        std::string ignored;
        r.tap(live::Screen(at), step, ignored);
        // The lever gets a moment to start its animation; without it the wait below could end
        // before the movement began. That wait gives up after 120 frames.
        r.Frames(0.2f);
        for (int i = 0; i < 120 && lever.doingAnimation; ++i) r.Frame();
    };

    // The captain is inactive before the fight as well as after it, so his absence means the end
    // only once he has been seen.
    bool appeared = false;
    int64_t openingPull = -1;
    for (int frames = 0; frames < static_cast<int>(kFightSeconds * 60.0f);) {
        if (boss->gameObject().activeSelf()) appeared = true;
        if (boss->dead || (appeared && !boss->gameObject().activeSelf())) return true;
        // The fight starts once a statue stands on its shield: pull again if, three seconds
        // after the last pull, it does not.
        if (!appeared && !StatueOn(*left, 0) && !left->doingAnimation &&
            (openingPull < 0 || r.frame() - openingPull > 180)) {
            // The recorder's count tells how many frames the pull took, which keeps the time limit
            // honest.
            const int64_t before = r.frame();
            pull(*left);
            openingPull = r.frame();
            frames += static_cast<int>(r.frame() - before);
            continue;
        }
        // Before the captain starts, side 0 matches no lane and the loop just runs a frame.
        const int side = boss->start ? boss->ladoAtirar : 0;
        if (side >= 1 && side <= 4) {
            game::Alavanca_BossPirata& lever = side <= 2 ? *left : *right;
            // One pull may not bring the statue to the right place. The next pass tests again and
            // pulls again: side 3, for example, needs the right lever's statue at place 1.
            if (!StatueOn(lever, TrackPlaceFor(side)) && !lever.doingAnimation) {
                const int64_t before = r.frame();
                pull(lever);
                frames += static_cast<int>(r.frame() - before);
                continue;
            }
        }
        r.Frame();
        ++frames;
    }
    return step.Failed(error, appeared ? "the captain is still there" : "the captain never came");
}

}  // namespace walkthrough
