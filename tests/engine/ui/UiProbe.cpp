/*
 * Holds the probe's journal and registers its operations by name, so that handlers written in a
 * scene can call them.
 */
#include "tests/engine/ui/UiProbe.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/UiCallRegistry.h"

namespace uitest {

std::vector<std::string>& UiProbe::journal() {
    // Built on the first call and kept until the program ends, so all probes share it.
    static std::vector<std::string> j;
    return j;
}

}  // namespace uitest

ORVIK_REGISTER_COMPONENT(uitest::UiProbe, "UiProbe", s) {
    s.method("Hello", &uitest::UiProbe::Hello).method("Again", &uitest::UiProbe::Again);
}

// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] static const int kStep =
    engine::UiCallRegistry::Register("UiProbe", "Step", &uitest::UiProbe::Step);
[[maybe_unused]] static const int kFlag =
    engine::UiCallRegistry::Register("UiProbe", "Flag", &uitest::UiProbe::Flag);
