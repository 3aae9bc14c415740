#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {
bool parseFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && out >= 0.0f;
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage:\n"
           "  orvik [--fullscreen] [--size WxH]         play in a window\n"
           "  orvik --headless --seconds N              run N seconds without a window\n"
           "  orvik --screenshot FILE.png --seconds N [--size WxH]\n"
           "                                            run N seconds, then save the last frame\n"
           "  orvik validate [PATH]                     check content files\n"
           "options: --scene FILE  --prefs DIR  --content DIR  --seed N\n"
           "environment: ORVIK_PREFS_DIR (preference folder)\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "validate" && i == 1) {
            c.mode = Mode::Validate;
            if (i + 1 < argc && argv[i + 1][0] != '-') c.validateTarget = argv[++i];
        } else if (a == "--headless") {
            if (c.mode == Mode::Play) c.mode = Mode::Headless;
        } else if (a == "--seconds") {
            const char* v = next();
            if (!v || !parseFloat(v, c.seconds)) {
                if (error.empty()) error = "--seconds needs a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.scene = v;
        } else if (a == "--prefs") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.prefsDir = v;
        } else if (a == "--content") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.contentRoot = v;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.mode = Mode::Screenshot;
            c.screenshot = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, for example 1280x720";
                return std::nullopt;
            }
            c.width = w;
            c.height = h;
        } else if (a == "--seed") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            c.mode = Mode::Help;
        } else {
            error = "unknown argument: " + std::string(a);
            return std::nullopt;
        }
    }
    if (c.mode == Mode::Screenshot && c.seconds <= 0.0f) c.seconds = 1.0f;
    return c;
}
