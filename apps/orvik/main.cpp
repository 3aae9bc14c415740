#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "GameRunner.h"
#include "engine/serialize/ContentValidator.h"

int main(int argc, char** argv) {
    std::string error;
    auto cmd = CommandLine::Parse(argc, argv, error);
    if (!cmd) {
        std::fprintf(stderr, "orvik: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cmd->contentRoot.empty()) cmd->contentRoot = ORVIK_CONTENT_DIR;

    switch (cmd->mode) {
        case CommandLine::Mode::Help:
            std::printf("%s", CommandLine::Usage());
            return 0;
        case CommandLine::Mode::Validate: {
            auto target = cmd->validateTarget.empty() ? cmd->contentRoot : cmd->validateTarget;
            auto report = engine::ContentValidator::Validate(cmd->contentRoot, target);
            if (!report.ok()) {
                std::fprintf(stderr, "%s%zu problem(s) found\n", report.text().c_str(),
                             report.errors.size());
                return 1;
            }
            std::printf("content is valid: %s\n", target.c_str());
            return 0;
        }
        case CommandLine::Mode::Headless:
            return RunHeadless(*cmd);
        case CommandLine::Mode::Screenshot:
            return RunScreenshot(*cmd);
        case CommandLine::Mode::Play:
            return RunPlay(*cmd);
    }
    return 0;
}
