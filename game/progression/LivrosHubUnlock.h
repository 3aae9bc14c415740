#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class UnlockWorld;

// The hub's book-unlocking controller: the books by book index, and the hub area where they can
// be tapped.
// Only the list is built so far; the area and restoring the books come with the hub books.
class LivrosHubUnlock : public engine::Behaviour {
    ORVIK_COMPONENT("LivrosHubUnlock")
  public:
    std::vector<engine::Ref<UnlockWorld>> unlockWorlds;  // entry i is book i
};

}  // namespace game
