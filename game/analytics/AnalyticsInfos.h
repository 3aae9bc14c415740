#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class GameMaster;

// One world's play statistics, on its world root: the time played there (counted while the
// game runs and the world is shown) and the padlock and item counters the report carries.
class AnalyticsInfos : public engine::Behaviour {
    ORVIK_COMPONENT("AnalyticsInfos")
  public:
    float timerSpent = 0.0f;  // seconds
    int cadeadosCorretos = 0;
    int cadeadosIncorretos = 0;
    int itensEnviados = 0;

    // "min: M sec: S" of timerSpent.
    std::string ConvertTime() const;
    void Step();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<GameMaster> registeredOn_;
};

}  // namespace game
