/*
 * Plays a script back by applying each frame's entries just before stepping the engine, with next_
 * and frame_ only moving forward. The script is held by reference and must outlive the player.
 */
#include "engine/replay/ReplayPlayer.h"

#include "engine/app/Engine.h"
#include "engine/base/Application.h"

namespace engine {

void ReplayPlayer::PrepareStart(const ReplayScript& script) {
    Application::setScreenSize(script.width, script.height);
    Application::setSystemLanguage(script.language);
}

bool ReplayPlayer::StepFrame(Engine& engine) {
    if (done()) return false;
    // Reset on each call, so a frame-time entry holds for its own frame only.
    float dt = script_.step;
    const auto& entries = script_.entries;
    // Needs entries sorted by frame, as the parser ensures; one with a frame already passed would
    // block all that follow.
    for (; next_ < entries.size() && entries[next_].frame == frame_; ++next_) {
        const auto& e = entries[next_];
        switch (e.type) {
            case ReplayScript::Entry::Type::Input:
                e.input.Apply();
                break;
            case ReplayScript::Entry::Type::Screen:
                Application::setScreenSize(e.width, e.height);
                break;
            case ReplayScript::Entry::Type::FrameTime:
                dt = e.dt;
                break;
        }
    }
    engine.Step(dt);
    gameSeconds_ += dt;
    ++frame_;
    return true;
}

double ReplayPlayer::Run(Engine& engine) {
    while (StepFrame(engine)) {
    }
    return gameSeconds_;
}

}  // namespace engine
