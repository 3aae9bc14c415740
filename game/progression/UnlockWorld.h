#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Collider2D;
}  // namespace engine

namespace game {

class LivrosHubUnlock;

// A book on the hub's shelf that opens with keys. Books are numbered by their place in the
// hub list (`worldLivro`): 0 Pirate, 1 Detective, 2 Fantasy, 3 Jurassic, 4 Medieval.
//
// Built so far: what opening a book does to the saved game and the backpack (the book stored
// as open, the next one as next, the backpack's slots for it, the level). The tap, the book
// list's pictures, the star and the analytics come with the hub books.
class UnlockWorld : public engine::Behaviour {
    ORVIK_COMPONENT("UnlockWorld")
  public:
    int qntUnlockBook = 0;  // keys needed to open this book
    int worldLivro = 4;
    engine::Ref<LivrosHubUnlock> livrosHub;
    engine::Ref<engine::Button> btWorld;          // enters the book's world
    engine::Ref<engine::SceneObject> pnChavesUI;  // this book's key row in the book list
    engine::Ref<engine::Collider2D> collider;

    // A tap on the book (from the tap detection). Not built yet: it only says so in the log.
    void UseKeys();
    // The backpack's callback: true opens the book, false (too few keys) leaves it locked.
    void Unlock(bool hasKeys);
    // Off while the book is being opened.
    void DisableCollisions();
};

}  // namespace game
