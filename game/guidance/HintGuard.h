#pragma once

#include "game/core/AppPrefs.h"
#include "game/director/Events.h"

namespace game {

// Whether the text a hand hint waits for is out of the way: stored as shown (in this session or
// an earlier one) or impossible to show (no text panel), with no text on screen or waiting.
// Only the hiding of that text marks the hint active, and a text shows once per saved game:
// without this, a later session with the puzzle unsolved would wait for it for ever.
inline bool PrecedingTextDone(const Events* events, const char* key) {
    if (!events) return true;
    const bool shownOrUnshowable = AppPrefs::GetInt(key, 0) == 1 || !events->painelTutorial;
    return shownOrUnshowable && !events->painelTutorialActiveSelf() &&
           !events->waitTutorial.running();
}

}  // namespace game
