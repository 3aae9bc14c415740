#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class GameMaster;

// The backpack panel that counts the book keys (later the medallions) towards the next book.
// Only declared so far, except AddChave, whose counting the player's key pickup relies on. The
// slides and the full-backpack announcement are not built yet: they only log so. Nothing
// takes `gm` until the backpack's initialisation is built, so until then every key is refused.
class ChavesCountUI : public engine::Behaviour {
    ORVIK_COMPONENT("ChavesCountUI")
  public:
    // Class-wide state.
    static inline engine::Ref<GameMaster> gm;
    static inline engine::Ref<ChavesCountUI> chavesCount;  // the scene's backpack
    static inline int count = 0;                           // keys (or medallions) in the backpack
    static inline bool add = false;    // a collected key waits to be drawn into its slot
    static inline int qntUiChave = 0;  // key slots: keys needed for the next book

    // Medallion mode.
    bool endGame = false;

    // Offers one collected key; false means it is refused and stays in the world.
    static bool AddChave();

    // Not built yet.
    void MoveChaveMenuDown(int delay, bool announce);
    void CheckChave();
};

}  // namespace game
