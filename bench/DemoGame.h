#pragma once

// The shipped demo game as the scenario benchmarks start it: a returning player's start, with
// no logos or intro, the tutorial rooms done and the armour stand's hand hint (which holds
// Orvik still until the stand has its helmet) switched off.

#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/guidance/TutorialMedievalMao.h"

namespace benchutil {

inline engine::testing::TestHarness::Options DemoOptions() {
    engine::testing::TestHarness::Options options;
    options.skipIntro = true;
    return options;
}

// Loads scenes/game.json into `h` (made with DemoOptions()); false when it does not load.
inline bool LoadDemoPastTheTutorial(engine::testing::TestHarness& h) {
    if (!h.LoadScene("scenes/game.json")) return false;
    game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    if (auto* hint = h.scene().FindObjectOfType<game::TutorialMedievalMao>(true))
        hint->SetEnabled(false);
    return true;
}

}  // namespace benchutil
