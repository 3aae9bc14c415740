/*
 * Keeps one journal for all probes, created on first use, and ties two scene file keys to the
 * probe fields they set.
 */
#include "tests/engine/physics/TriggerProbe.h"

#include "engine/serialize/ComponentRegistry.h"

namespace physicstest {

std::vector<std::string>& TriggerProbe::journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace physicstest

ORVIK_REGISTER_COMPONENT(physicstest::TriggerProbe, "TriggerProbe", s) {
    s.field("recordStays", &physicstest::TriggerProbe::recordStays)
        .field("disableOtherOnEnter", &physicstest::TriggerProbe::disableOtherOnEnter);
}
