#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/tween/EaseType.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class GameMaster;
class UnlockWorld;

// The backpack panel: one slot per key the next book needs, filled as book keys are collected.
// It drops into view (its anchored position with y negated) when a key comes in and rises again
// 3 s after it has landed; when it is full the book list announces the new book. Spending the
// keys on a book plays the unlocking animation and calls the book back. After the last book it
// counts three medallions instead, and the third starts the end game.
//
// Child 0 of the panel is the key row (its children are the slots), child 1 the medallion row.
// The counters are class-wide so that the player's pickup and the books reach them directly.
class ChavesCountUI : public engine::Behaviour {
    ORVIK_COMPONENT("ChavesCountUI")
  public:
    static constexpr const char* kCountKey = "_uiCntChvs_";
    static constexpr const char* kSlotsKey = "_qntUIChv_";
    static constexpr const char* kEndGameKey = "_endGame_";
    // Saved slot counts above this are damage (the books ask for at most 5).
    static constexpr int kMaxSlots = 64;
    // The medallions of the end game.
    static constexpr int kMedallions = 3;

    // Called with true once the keys were spent, with false when there were too few.
    using CallbackAnimation = std::function<void(bool parm)>;

    // Class-wide state.
    static inline engine::Ref<engine::SceneObject> menuChave;     // the key row (child 0)
    static inline engine::Ref<engine::SceneObject> menuMedalhao;  // the medallion row (child 1)
    static inline engine::Ref<GameMaster> gm;
    static inline engine::Ref<ChavesCountUI> chavesCount;  // the scene's backpack
    static inline std::shared_ptr<engine::Sprite> staticNotCatched;
    static inline std::shared_ptr<engine::Sprite> staticCatched;
    static inline std::vector<std::shared_ptr<engine::Sprite>> staticCatchedMedal;
    static inline int count = 0;       // keys (or medallions) in the backpack
    static inline bool add = false;    // a collected key waits to be drawn into its slot
    static inline int qntUiChave = 0;  // key slots: keys needed for the next book

    // Scene settings.
    EaseType ease = EaseType::Linear;
    float speed = 0.5f;                       // slide duration in seconds
    engine::Ref<engine::SceneObject> chaves;  // template of one key slot (with an Image)
    std::shared_ptr<engine::Sprite> notCatched;
    std::shared_ptr<engine::Sprite> catched;
    std::vector<std::shared_ptr<engine::Sprite>> catchedMedal;
    engine::Ref<engine::SceneObject> pnChaveLivro;  // the next book's key row in the book list
    engine::Ref<engine::SceneObject> particleUnlockBook;

    // Run time.
    engine::Vector2 iniPos;               // the hidden position
    engine::Ref<engine::SceneObject> nt;  // the running slide tween
    bool endGame = false;                 // medallion mode
    bool init = false;

    void Init();
    void Load();
    // Rebuilds the key row with `qnt` empty slots and saves the count.
    void AddChaveUI(int qnt);
    // Before the end game a key is refused once the slots of the next book are filled.
    static bool HasRoom(int keys, int slots) { return keys < slots; }
    // Offers one collected key; false means it is refused and stays in the world.
    static bool AddChave();
    // Spends `qnt` keys to open `livro` (which carries the book's UnlockWorld).
    static void UsaChave(int qnt, CallbackAnimation callback, engine::SceneObject* livro);
    // The scene's backpack, also before its first run has set `chavesCount` (the first book opens
    // while the saved game loads).
    static ChavesCountUI* InScene(engine::Scene& scene);
    static float PossuiChaves() { return static_cast<float>(count); }

    // true hides the backpack, false shows it; a running slide is cancelled.
    void CallChaveMenu(bool actv);
    void MoveChaveMenuDown(int delay, bool announce);
    void MoveChaveMenuUp(int delay);
    void CheckChave();
    void PrepareEndGame();
    static void EndGameMenu();

    void Start() override;

  private:
    engine::RectTransform* panel();
    // The key row's slot i (or the medallion row's), or nullptr.
    static engine::SceneObject* Slot(const engine::Ref<engine::SceneObject>& row, int i);
    static void ShowSlot(engine::SceneObject* slot, const std::shared_ptr<engine::Sprite>& s);
    void TintBookKey(int i);
    void DrawNewKey();
    void Slide(engine::Vector2 to, int delay, bool announce);
    engine::Routine ShowBackpackFull();
    engine::Routine UnlockBook(CallbackAnimation callback, engine::Ref<UnlockWorld> book);
};

}  // namespace game
