/*
 * Plays a world through the demo fixture: items are found once and remembered, taken by a tap and
 * dragged to a spot, while padlocks and the master's collected keys are read to see the result.
 */
#include "tests/support/WorldSceneTest.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"

namespace testsupport {

using engine::Vector3;

void WorldSceneTest::SetUp() {
    DemoSceneTest::SetUp();
    // A failed assertion in the base SetUp returns only from there, and settling would then use a
    // master that may be null.
    if (HasFatalFailure()) return;
    SettleTheStart();
}

engine::SceneObject* WorldSceneTest::Item(const char* path) {
    // The reference points into the map, so filling it stores the result; a failed lookup stays
    // null and is tried again.
    engine::SceneObject*& found = items_[path];
    if (!found) found = Obj(path);
    return found;
}

Vector3 WorldSceneTest::ItemPos(const char* path) { return Item(path)->transform().position(); }

game::MoveObjectsUI* WorldSceneTest::Take(const char* item) {
    h.TapWorld(ItemPos(item));
    h.Step(2);
    return Picture();
}

void WorldSceneTest::PutAt(Vector3 spot) {
    ASSERT_NE(Picture(), nullptr);
    Drag(Picture()->transform().position(), spot);
    h.Advance(2.5f);
}

void WorldSceneTest::WalkTo(Vector3 at, float settle) {
    h.TapWorld(at);
    auto* follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
    for (int i = 0; i < 900; ++i) {
        h.Step();
        // The flag may still be set from the previous walk, so the first frames ignore it.
        if (i > 10 && follower->reachedEndOfPath) break;
    }
    h.Advance(settle);
}

game::CadeadoClass* WorldSceneTest::Padlock(const char* name) {
    return Obj(("/" + root_ + "/" + name).c_str())->GetComponent<game::CadeadoClass>();
}

bool WorldSceneTest::Holds(const char* padlock, const char* item) {
    auto* p = Padlock(padlock);
    return p->placedObject && p->placedObject->name() == item;
}

bool WorldSceneTest::Collected(const char* key) {
    for (const auto& k : gm->chavesColetadas)
        if (k && k->name() == key) return true;
    return false;
}

}  // namespace testsupport
