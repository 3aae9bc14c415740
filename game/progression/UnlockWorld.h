#pragma once

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Collider2D;
class GraphicRaycaster;
class Image;
}  // namespace engine

namespace game {

class GameMaster;
class LivrosHubUnlock;
class UiWorldButton;

// A book on the hub's shelf that opens with keys. Books are numbered by their place in the
// hub list (`worldLivro`): 0 Pirate, 1 Detective, 2 Fantasy, 3 Jurassic, 4 Medieval; they open
// from 4 down to 0. A tap asks the backpack to spend `qntUnlockBook` keys; the backpack plays
// the unlocking and calls `Unlock` back, which stores the book as open, makes the one before it
// in the list the next (its key slots: 1, 3, 3, 5) and raises the progression level.
class UnlockWorld : public engine::Behaviour {
    ORVIK_COMPONENT("UnlockWorld")
  public:
    static constexpr const char* kLevelKey = "_current_level_";
    static constexpr const char* kNextWorldKey = "_livroWorldNext_";
    static constexpr int kBooks = 5;

    // Scene settings.
    int qntUnlockBook = 0;  // keys needed to open this book
    int worldLivro = 4;
    engine::Ref<engine::SpriteRenderer> hubIcon;  // optional
    engine::Ref<engine::GraphicRaycaster> canvasLivrosWorld;
    engine::Ref<engine::SceneObject> dicaObj;  // optional hint at the locked book
    engine::Ref<LivrosHubUnlock> livrosHub;
    engine::Ref<engine::Image> livroBP;
    engine::Ref<engine::Button> btWorld;          // enters the book's world
    engine::Ref<UiWorldButton> uiWorldButton;     // the book's entry in the book list
    engine::Ref<engine::SceneObject> pnChavesUI;  // this book's key row in the book list
    engine::Ref<engine::SceneObject> posEstrela;  // where the unlock indicator sits when next

    // Taken at initialisation.
    engine::Ref<GameMaster> gm;
    engine::Ref<engine::Collider2D> collider;
    bool init = false;

    static std::string BookKey(int i);
    // The backpack's key slots once book `book` is open (0 after the last: the medallions).
    static int SlotsAfter(int book);
    static constexpr int kFirstBook = 4;

    void Init();
    // A tap on the book (from the tap detection, or a control in the scene).
    void UseKeys();
    // The backpack's callback: true opens the book, false (too few keys) leaves it locked.
    void Unlock(bool hasKeys);
    // Off while the book is being opened.
    void DisableCollisions();
    void PrepareButtonToClick();
    // The book `i` of the list has become the next: the unlock indicator goes to its place.
    void PrepareNewStar(int i);
    // Every key picture of this book's row opaque white.
    void UnlockAllKeys();

    void Awake() override;

  private:
    UnlockWorld* Book(int i) const;
    void SendOpenedEvent(int book);
};

}  // namespace game
