/*
 * Sends the carried item to another world by dragging its picture onto that world's entry in the
 * book list. All the preconditions are checked before the finger goes down: a known world, a
 * carried picture with an item, and an open list. After the release, success is read from the
 * item's own world and not from the picture.
 */
#include "tools/walkthrough/SendStep.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tools/walkthrough/LiveGame.h"
#include "tools/walkthrough/StepRunner.h"
#include "tools/walkthrough/WorldNames.h"

namespace walkthrough {

namespace {

using engine::Vector2;

constexpr int kSlideFrames = 24;
constexpr int kHoldFrames = 180;  // at most 3 s for the picture to catch up
constexpr int kRestFrames = 30;
constexpr float kOverEntry = 20.0f;  // pixels: the picture's middle over the entry
constexpr float kArriveSeconds = 3.0f;

}  // namespace

bool SendStep::Run(StepRunner& r, const Step& step, std::string& error) {
    const auto world = ParseWorld(step.args[0]);
    if (!world) return step.Failed(error, "no world named " + step.args[0]);
    game::GameMaster* gm = live::Master();
    game::MoveObjectsUI* picture =
        gm && gm->evntClick ? gm->evntClick->currentObjectUI.get() : nullptr;
    if (!picture || !picture->clickedGO) return step.Failed(error, "nothing is carried");
    // Looked up before the drag, since the item itself is what the wait at the end has to follow.
    auto* item = picture->clickedGO->GetComponent<game::ChaveClass>();
    if (!item) return step.Failed(error, "the carried picture has no item");
    engine::SceneObject* entry = nullptr;
    if (!r.find(step, "/MainCanvas/Pn_Livros/Bt_" + WorldName(*world), entry, error)) return false;
    if (!entry->activeInHierarchy())
        return step.Failed(error, "the book list is not open (open it before taking the item)");

    const Vector2 from = r.screenOf(picture->gameObject());
    // Measured once, so the list must stay where it is during the drag.
    const Vector2 to = r.screenOf(*entry);
    r.h_.TouchDown(from);
    r.Frame();
    // The finger arrives at step 24, where t reaches 1, and then stays on the entry for up to 180
    // more frames. The 0.3 pixel shift on odd steps keeps the touch moving even while it rests.
    for (int i = 1; i <= kSlideFrames + kHoldFrames; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / kSlideFrames);
        r.h_.TouchMove(Vector2::LerpUnclamped(from, to, t) +
                       Vector2{0.3f * static_cast<float>(i % 2), 0});
        r.Frame();
        // The picture is measured and not the finger, because it lags behind and would otherwise
        // be let go short of the entry.
        if (i >= kSlideFrames &&
            Vector2::Distance(r.screenOf(picture->gameObject()), to) < kOverEntry)
            break;
    }
    // A moment over the entry, as a finger rests, so that the entry takes the picture.
    for (int i = 0; i < kRestFrames; ++i) {
        r.h_.TouchMove(to + Vector2{0.3f * static_cast<float>(i % 2), 0});
        r.Frame();
    }
    r.h_.TouchUp(to);
    r.Frame();
    for (int i = 0; i < static_cast<int>(kArriveSeconds * 60.0f); ++i) {
        // Polled for up to 180 frames; once the world matches, one more second lets the game
        // settle before the next step.
        if (item->worldNow == *world) {
            r.Frames(1.0f);
            return true;
        }
        r.Frame();
    }
    return step.Failed(
        error,
        item->name() + " was not sent (that world full, or the entry did not take the picture)");
}

}  // namespace walkthrough
