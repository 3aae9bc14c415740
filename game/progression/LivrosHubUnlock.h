#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider2D;
}

namespace game {

class UnlockWorld;

// The hub's books by book index, and the area in front of the shelf: a book can be tapped only
// while a character stands in it. When first enabled it rebuilds the books from the saved game
// ("_livro_" + i: 1 open, 0 the next one).
class LivrosHubUnlock : public engine::Behaviour {
    ORVIK_COMPONENT("LivrosHubUnlock")
  public:
    std::vector<engine::Ref<UnlockWorld>> unlockWorlds;  // entry i is book i
    // Entry i is hidden when book i is open; may be shorter or hold empty entries.
    std::vector<engine::Ref<engine::SceneObject>> masksPassage;
    bool activated = false;  // a character is inside the area
    bool init = false;

    // Makes book `worldNext` tappable (its object's button).
    void UnlockNext(int worldNext);

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void Init();
    void RestoreOpen(int i, UnlockWorld& book);
    void EnableBooks(bool on);
};

}  // namespace game
