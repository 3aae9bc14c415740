/*
 * Holds one key down for a given time: sets it in the input feed, runs the frames and lets it go.
 * Check needs no running game, and Run repeats it first, so the key and the seconds can be
 * dereferenced there.
 */
#include "tools/walkthrough/HoldKeyStep.h"

#include <optional>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/replay/ReplayScript.h"
#include "tools/walkthrough/StepRunner.h"

namespace walkthrough {

namespace {

constexpr double kMostSeconds = 60.0;

// The key names are the replay file's, so a step reads like the line it records.
std::optional<engine::KeyCode> KeyNamed(const std::string& name) {
    // Tries each code from Escape to I; codes without a replay name are passed over, and keys
    // outside that range are not found.
    for (int k = static_cast<int>(engine::KeyCode::Escape);
         k <= static_cast<int>(engine::KeyCode::I); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        const char* known = engine::ReplayScript::KeyName(key);
        if (known && name == known) return key;
    }
    return std::nullopt;
}

std::optional<double> HeldSeconds(const std::string& word) {
    std::istringstream in(word);
    double s = 0;
    in >> s;
    // The whole word must be a number: `2.5` passes, `2s` leaves a letter unread and is refused,
    // as are 0 and anything over 60.
    if (in.fail() || !in.eof() || !(s > 0) || s > kMostSeconds) return std::nullopt;
    return s;
}

}  // namespace

std::string HoldKeyStep::Check(const Step& step) {
    if (step.args.size() != 2) return "expected hold KEY SECONDS";
    if (!KeyNamed(step.args[0]))
        return "no key named '" + step.args[0] + "' (LeftArrow, RightArrow, Space ...)";
    if (!HeldSeconds(step.args[1]))
        return "'" + step.args[1] + "' is not a number of seconds above 0, at most 60";
    return {};
}

bool HoldKeyStep::Run(StepRunner& runner, const Step& step, std::string& error) {
    if (std::string why = Check(step); !why.empty()) {
        error = step.where() + ": hold " + step.rest() + ": " + why;
        return false;
    }
    const engine::KeyCode key = *KeyNamed(step.args[0]);
    engine::InputFeed::Key(key, true);
    runner.Frames(static_cast<float>(*HeldSeconds(step.args[1])));
    engine::InputFeed::Key(key, false);
    // One frame with the key up, so the game sees the release before the next step.
    runner.Frame();
    return true;
}

}  // namespace walkthrough
