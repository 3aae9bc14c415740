/*
 * Tells whether the padlocks of a group have each been seen holding an object, not necessarily at
 * the same moment. Check keeps one lasting mark per member and combines them; Init sizes the marks
 * and takes a first reading, triggered by Start or by an earlier Check.
 */
#include "game/puzzles/DoubleCadeadoTrigger.h"

#include "engine/base/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/BoolListCodec.h"
#include "game/movement/FocusPoint.h"
#include "game/puzzles/CadeadoClass.h"

namespace game {

void DoubleCadeadoTrigger::Start() {
    if (!init) Init();
}

void DoubleCadeadoTrigger::Init() {
    cadeadoAberto.resize(cadeadoClasses.size(), false);
    focusPoint = gameObject().GetComponent<FocusPoint>();
    init = true;
    Check();
}

bool DoubleCadeadoTrigger::Check() {
    if (!init) {
        // Init sets the flag before calling Check, so the nesting ends after one level.
        Init();  // runs Check itself
    }
    if (cadeadoAberto.size() != cadeadoClasses.size()) cadeadoAberto.resize(cadeadoClasses.size());
    bool all = true;
    for (size_t i = 0; i < cadeadoClasses.size(); ++i) {
        CadeadoClass* member = cadeadoClasses[i].get();
        if (!member) {
            if (!missingLogged_) {
                engine::Log::Error("DoubleCadeadoTrigger " + name() + ": cadeadoClasses[" +
                                   std::to_string(i) + "] is no padlock; it is left out");
                missingLogged_ = true;
            }
            continue;
        }
        // Marks are only ever set: a padlock seen filled still counts after it is emptied, while
        // the group waits for the others.
        if (member->hasPlacedObject()) cadeadoAberto[i] = true;
        if (!cadeadoAberto[i]) all = false;
    }
    return all;
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::DoubleCadeadoTrigger, "DoubleCadeadoTrigger", s) {
    using T = game::DoubleCadeadoTrigger;
    s.field("cadeadoClasses", &T::cadeadoClasses)
        .field("unlock", &T::unlock)
        .field("npc", &T::npc)
        .field("npcDirection", &T::npcDirection)
        .field("focusPoint", &T::focusPoint)
        .field("cadeadoAberto", &T::cadeadoAberto)
        .field("init", &T::init);
}
