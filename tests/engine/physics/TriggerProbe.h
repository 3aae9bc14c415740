#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/SceneObject.h"

namespace physicstest {

// Writes "<object>.<Enter|Stay|Exit>(<other object>)" to a shared journal for every trigger
// hook; optionally switches the other collider off when it enters, as a padlock that locks an
// item in does.
class TriggerProbe : public engine::Behaviour {
    ORVIK_COMPONENT("TriggerProbe")
  public:
    static std::vector<std::string>& journal();

    bool recordStays = true;
    bool disableOtherOnEnter = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        note("Enter", other);
        if (disableOtherOnEnter) other.SetEnabled(false);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        if (recordStays) note("Stay", other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override { note("Exit", other); }

  private:
    void note(const char* hook, engine::Collider2D& other) {
        journal().push_back(gameObject().name() + "." + hook + "(" + other.gameObject().name() +
                            ")");
    }
};

}  // namespace physicstest
