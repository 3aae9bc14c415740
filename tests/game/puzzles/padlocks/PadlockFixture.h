#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tests/support/GameSceneTest.h"

namespace padlocktest {

// One medieval room (14 x 8 units on a 1280 x 720 screen) with Orvik at (6, -3), Lunessa
// (hidden), the interface canvas, and in a row at y = 3:
//   Item_Maca (-6)  Comida, Verde, Especial          Item_Elmo (-4)  Objeto, Especial
//   Item_Tocha (-2) Madeira, burning, passive, "Fogo" Item_Balde (0)  Recipiente, Peso2, full,
//   "Agua"          Item_Foice (2)  Cortante, cuts     Item_Premio (4) a prize a padlock releases
// plus the plain object Alvo (5, 0). `padlocks` are more children of /Medieval.
class PadlockTest : public testsupport::GameSceneTest {
  protected:
    // A padlock object: tag "cadeado", a 1.2 x 1 trigger, a blocking child "Bloqueio" (layer 10,
    // 1.2 x 0.6, 0.8 above the padlock) and a CadeadoClass with `fields` (JSON members, may be
    // empty).
    static std::string Padlock(const std::string& name, float x, float y, const std::string& fields,
                               const std::string& extra = "");

    void Build(const std::string& padlocks);
    // Build, then Run.
    void Start(const std::string& padlocks);
    // The first frame, then the game runs in the medieval world (its objects first run then).
    void Run();

    engine::SceneObject* Obj(const std::string& name) const;
    game::CadeadoClass* Lock(const std::string& name) const;
    game::ChaveClass* Item(const std::string& name) const;
    engine::Vector3 Pos(const std::string& name) const;
    game::MoveObjectsUI* Picture() const;

    // What a drop does to the world item: there, collider on. Then a few physics steps.
    void PutDown(const std::string& item, engine::Vector3 at);
    void PutOn(const std::string& item, const std::string& padlock);
    // The character's feet stand at `at` (the physics sees it at its next steps).
    void StandAt(engine::SceneObject* character, engine::Vector3 at);
    void PlayLunessa();
    bool Blocked(const std::string& padlock) const;
    int StatusSaved(const std::string& padlock) const;
    // The navigation grid's node at a point can be walked.
    bool WalkableAt(engine::Vector3 at);
};

}  // namespace padlocktest
