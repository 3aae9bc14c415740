/*
 * Entry point of the game program: reads the command line, applies the settings that hold for the
 * whole process and hands over to one function per mode. Checking and solving content are done
 * here, and neither steps the game itself; the modes that do so go to the Run functions. A command
 * line that cannot be read ends with status 2, while Validate and Solve use 1 for a failure.
 */
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "GameRunner.h"
#include "engine/app/DebugOverlay.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/serialize/ContentValidator.h"
#include "game/solver/Solver.h"
#include "game/solver/SolverModelBuilder.h"

namespace {

int Validate(const CommandLine& cmd) {
    auto target = cmd.validateTarget.empty() ? cmd.contentRoot : cmd.validateTarget;
    // Like --scene: a relative path not found from here is a path in the content folder.
    std::error_code ec;
    // A path that exists from the current folder wins over one of the same name in the content
    // folder. One found in neither place is passed on as typed.
    if (target.is_relative() && !std::filesystem::exists(target, ec) &&
        std::filesystem::exists(cmd.contentRoot / target, ec))
        target = cmd.contentRoot / target;
    auto result = engine::ContentValidator::Check(cmd.contentRoot, target);
    const size_t n = result.files.size();
    const char* files = n == 1 ? "file" : "files";
    if (!result.ok()) {
        std::fprintf(stderr, "%s%zu problem(s) found; %zu %s checked\n",
                     result.report.text().c_str(), result.report.errors.size(), n, files);
        return 1;
    }
    std::printf("content is valid: %s (%s; %zu %s checked in %s)\n", target.c_str(),
                result.what.c_str(), n, files, result.root.c_str());
    return 0;
}

// Explores the content's abstract states; the saved game is never touched (the preferences
// live in memory only).
int Solve(const CommandLine& cmd) {
    engine::Engine::Options o;
    o.contentRoot = cmd.contentRoot;
    o.randomSeed = cmd.seed;
    // No preference file is set in the options, unlike in makeEngine; the search must not depend
    // on a player's progress.
    engine::Engine e(o);
    engine::LoadReport report;
    if (!e.LoadScene(cmd.scene, report)) {
        std::fprintf(stderr, "orvik solve: the scene could not be loaded:\n%s",
                     report.text().c_str());
        return 1;
    }
    game::SolverModel model;
    std::string error;
    // The model is built from the loaded scene, so loading has to succeed first.
    if (!game::SolverModelBuilder::Build(e.scene(), model, error)) {
        std::fprintf(stderr, "orvik solve: %s: %s\n", cmd.scene.c_str(), error.c_str());
        return 1;
    }
    if (cmd.verbose) std::printf("%s", model.Describe().c_str());
    const game::SolverResult result = game::Solver(model).Run(cmd.maxStates);
    std::printf("%s: %zu items, %zu padlocks, %zu keys, %d areas\n%s", cmd.scene.c_str(),
                model.items.size(), model.padlocks.size(), model.keys.size(), model.areaCount,
                result.Text().c_str());
    return result.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cmd = CommandLine::Parse(argc, argv, error);
    if (!cmd) {
        std::fprintf(stderr, "orvik: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    // Filled in before the switch, since the modes below read it. The fallback is a macro fixed at
    // build time, and --content takes precedence.
    if (cmd->contentRoot.empty()) cmd->contentRoot = ORVIK_CONTENT_DIR;
    engine::Log::SetVerbose(cmd->verbose);
    engine::DebugOverlay::SetEnabled(cmd->overlay);

    // There is no default label, so a compiler can warn when a new Mode has no case; every present
    // one returns from here.
    switch (cmd->mode) {
        case CommandLine::Mode::Help:
            std::printf("%s", CommandLine::Usage());
            return 0;
        case CommandLine::Mode::Validate:
            return Validate(*cmd);
        case CommandLine::Mode::Solve:
            return Solve(*cmd);
        case CommandLine::Mode::Headless:
            // Without --seconds the value is 0 and the game keeps real time until it is stopped;
            // with it, the given span runs as fast as it can.
            return RunHeadless(*cmd, cmd->seconds <= 0.0f);
        case CommandLine::Mode::Screenshot:
            return RunScreenshot(*cmd);
        case CommandLine::Mode::Replay:
            return RunReplay(*cmd);
        case CommandLine::Mode::Play:
            return RunPlay(*cmd);
    }
    return 0;
}
