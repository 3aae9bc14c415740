/*
 * Gives the recorders their one shared journal and registers the component's fields and its Ping
 * method under the names that scene data uses.
 */
#include "tests/support/Recorder.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"

namespace testsupport {

// The list is created on first use and outlives the scenes.
std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace testsupport

ORVIK_REGISTER_COMPONENT(testsupport::Recorder, "Recorder", s) {
    using testsupport::Recorder;
    s.field("label", &Recorder::label)
        .field("number", &Recorder::number)
        .field("speed", &Recorder::speed)
        .field("target", &Recorder::target)
        .field("partner", &Recorder::partner)
        .field("points", &Recorder::points)
        .field("recordFrames", &Recorder::recordFrames)
        .method("Ping", &Recorder::Ping);
}
