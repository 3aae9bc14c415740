#pragma once

#include "engine/scene/Ref.h"
#include "game/localization/LocalizedText.h"

namespace game {

// Development aid: the most recently created one switches languages with the keyboard (P: next
// index, O: previous), and every one moves its rectangle with the arrow keys at frame time x
// moveSpeed, and sideways with U / I at that speed x spacingMult.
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
