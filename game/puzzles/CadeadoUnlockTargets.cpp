// The padlock's targets that belong to the passages and masks: finding them at set-up and
// acting on them when unlocking.
#include "engine/app/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/core/AppPrefs.h"
#include "game/puzzles/BlockAreaTrigger.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/CadeadoClickerTime.h"
#include "game/puzzles/DoubleCadeadoTrigger.h"
#include "game/puzzles/MoveMask.h"
#include "game/puzzles/PassagemTrigger.h"

namespace game {

// Remembers one group and one passage; when several targets qualify, the last in the list wins. A
// target carrying both components counts as a group, because that test comes first.
void CadeadoClass::ScanUnlockCompanions() {
    for (const auto& target : unlock) {
        if (!target) continue;
        if (auto* group = target->GetComponent<DoubleCadeadoTrigger>()) {
            doubleCadeado = group;
        } else if (auto* passage = target->GetComponent<PassagemTrigger>()) {
            passagemTrigger = passage;
            engine::Log::Debug(name() + " passagem trigger");
        }
    }
}

PassagemTrigger* CadeadoClass::PassageOf(engine::SceneObject& entry) const {
    return entry.GetComponent<PassagemTrigger>();
}

int CadeadoClass::SavedPassage() const {
    // The saved value is keyed by the passage's object name, so renaming the object loses its
    // entry and two passages with one name share it. Without a passage the answer is 0.
    return passagemTrigger ? AppPrefs::GetInt(passagemTrigger->name()) : 0;
}

void CadeadoClass::EnablePassage() {
    if (passagemTrigger) passagemTrigger->setEnabled(true);
}

// Without blockAgain the unlocking goes one way: a passage already activated is not moved again,
// and a disabled one has its whole entry switched off. With blockAgain an enabled passage
// alternates, so the clicker's second unlocking run resets what the first one moved.
void CadeadoClass::UnlockPassage(engine::SceneObject& entry, PassagemTrigger& passage) {
    if (!blockAgain) {
        if (passage.enabled()) {
            if (cadeadoClicker) passage.timer = static_cast<float>(cadeadoClicker->timerMax);
            if (!passage.actvated) passage.MoveBlock();
        } else {
            entry.SetActive(false);
        }
        return;
    }
    if (!passage.enabled()) return;
    if (passage.actvated) {
        passage.ResetPos();
    } else {
        passage.MoveBlock();
    }
}

// A mask stopped by a tilt item waits for the padlock that holds that item.
bool CadeadoClass::UnlockMask(engine::SceneObject& entry) {
    auto* mask = entry.GetComponentInChildren<MoveMask>(true);
    // False means the entry has no mask. True is returned for a mask even if it is left waiting,
    // so the result does not tell whether it opened.
    if (!mask) return false;
    auto* collider = mask->gameObject().GetComponent<engine::Collider2D>();
    const engine::SceneObject* stopper = mask->objColidido.get();
    // The mask counts as ours when it was stopped by this padlock or by the item placed in it.
    // With no stopper recorded it is not ours, and an enabled collider then keeps it waiting.
    const bool ours = stopper == &gameObject() || (stopper && stopper == placedObject.get());
    if (collider && collider->enabled() && !ours) return true;
    mask->actv = true;
    StartRoutine(mask->ChangeMaskScale());
    return true;
}

bool CadeadoClass::UnlockBlockedArea(engine::SceneObject& entry) {
    auto* area = entry.GetComponent<BlockAreaTrigger>();
    // An area whose statusBlock is not 0 is reported like an entry without an area, and nothing on
    // it changes.
    if (!area || area->statusBlock != 0) return false;
    entry.SetActive(true);
    area->FadeABit();
    if (auto* box = entry.GetComponent<engine::BoxCollider2D>()) box->setEnabled(true);
    return true;
}

}  // namespace game
