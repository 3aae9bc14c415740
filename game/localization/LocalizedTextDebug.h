#pragma once

#include "engine/scene/Ref.h"
#include "game/localization/LocalizedText.h"

namespace game {

// Development aid: the most recently created one switches languages with the keyboard (P: next
// index), and every one moves its rectangle with the arrow keys at frame time x moveSpeed.
// The O (previous language) and U / I (sideways by spacingMult) keys wait for the input layer
// to report those keys.
class LocalizedTextDebug : public LocalizedText {
    ORVIK_COMPONENT("LocalizedTextDebug")
  public:
    static inline engine::Ref<LocalizedTextDebug> instance;

    float moveSpeed = 100.0f;
    float spacingMult = 1.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
