/*
 * Turns the argument list into one CommandLine value or an error text. Parse goes from left to
 * right, stores option values in the result and notes the words that choose a mode in local flags.
 * After the loop it refuses combinations that exclude each other, and only then derives the mode
 * from the flags. The small helpers read numbers strictly, and the ones for seconds and sizes also
 * check the range, so a bad value ends the parse with a message that quotes it.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/base/CharConv.h"

namespace {

// The whole text must be the number: no sign, no spaces, no trailing characters.
template <typename T>
bool parseWhole(std::string_view s, T& out) {
    // The minus is refused here so that signed, unsigned and floating types all follow the same
    // rule; front() needs the emptiness test before it.
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: "12abc" yields 12 without an error, but the reading ends at the "a"
    // and not at the end of the text.
    return ec == std::errc() && end == s.data() + s.size();
}

// The value is checked as a double and narrowed to float only once it has passed; on failure `out`
// keeps its old value. NaN has to be caught by isfinite, because both range comparisons are false
// for it.
bool parseSeconds(std::string_view s, float& out) {
    double v = 0.0;
    // from_chars also reads "inf" and "nan"; only a finite span of game time makes sense.
    if (!parseWhole(s, v) || !std::isfinite(v) || v <= 0.0 || v > CommandLine::kMaxSeconds)
        return false;
    out = static_cast<float>(v);
    return true;
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. On failure `w` and `h` may already be overwritten; Parse then returns
// nullopt, so a half-read size does not get out.
bool parseSize(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    if (!parseWhole(s.substr(0, x), w) || !parseWhole(s.substr(x + 1), h)) return false;
    return w >= CommandLine::kMinSide && h >= CommandLine::kMinSide && w <= CommandLine::kMaxSide &&
           h <= CommandLine::kMaxSide;
}

}  // namespace

// The limits in this text are typed out, not built from the constants. A change to kMaxSeconds,
// kMinSide or kMaxSide has to be repeated here and in the error messages of Parse.
const char* CommandLine::Usage() {
    return "usage:\n"
           "  orvik [--fullscreen] [--size WxH]         play in a window (headless without a "
           "display)\n"
           "  orvik --headless [--seconds N]            run without a window: N seconds of game\n"
           "                                            time as fast as it goes, or in real time\n"
           "                                            until Ctrl-C when N is not given\n"
           "  orvik --screenshot FILE.png [--seconds N] [--size WxH] [--room NAME]\n"
           "                                            run N seconds (1 if not given), then save\n"
           "                                            the last frame; with --room, of that room\n"
           "  orvik --record FILE [other options]       play (or --headless) and write the inputs\n"
           "  orvik --replay FILE [--prefs DIR]         play a recording back headless; the final\n"
           "                                            store goes to DIR when given\n"
           "  orvik [--content DIR] validate [PATH]     check content: the content folder, or a\n"
           "                                            folder, scene, included scene file, "
           "prefab\n"
           "                                            or animator file inside one\n"
           "  orvik [--content DIR] solve [--scene FILE] [--max-states N]\n"
           "                                            prove the content finishable: every key\n"
           "                                            and world reached, no dead end\n"
           "  orvik --kiosk                            the exhibition demo (ends after the fourth\n"
           "                                            key and starts again; its own saved game)\n"
           "  orvik --tiles                            the tile map developer scene\n"
           "options: --scene FILE  --prefs DIR  --content DIR  --seed N  --verbose  --overlay\n"
           "  --seconds N   more than 0, at most 86400 (a decimal number)\n"
           "  --size WxH    each side 16 to 8192 pixels, for example 1280x720\n"
           "  --seed N      a whole number from 0 to 18446744073709551615\n"
           "  --verbose     also print the debug lines of every action\n"
           "  --overlay     start with the developer overlay shown (F3 in the window switches it)\n"
           "environment: ORVIK_PREFS_DIR (preference folder)\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    bool validate = false, headless = false, screenshot = false, haveTarget = false;
    bool solve = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument by moving the loop's own `i` forward, so the loop does not
        // see the value as an argument again. On null the error is already filled in and the
        // caller only has to return.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Only the first "validate" is the command. A second one falls through to the target
        // branch, so "validate validate" checks a path of that name.
        if (a == "validate" && !validate) {
            validate = true;
        } else if (a == "solve" && !solve && !validate) {
            // After "validate" this word is not a command but a path to check, which is why the
            // condition also asks for !validate.
            solve = true;
        } else if (a == "--max-states") {
            const char* v = next();
            if (!v) return std::nullopt;
            uint64_t n = 0;
            if (!parseWhole(std::string_view(v), n) || n == 0 || n > kMaxSolverStates) {
                error = "--max-states needs a whole number from 1 to " +
                        std::to_string(kMaxSolverStates) + ", not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // The cast loses nothing: the upper limit of 100'000'000 fits even a 32-bit size_t.
            c.maxStates = static_cast<size_t>(n);
        } else if (validate && !haveTarget && !a.empty() && a.front() != '-') {
            // One bare word is accepted, and only after "validate"; a second one ends as an
            // unknown argument. The condition tests for an empty text before it looks at the first
            // character.
            c.validateTarget = argv[i];
            haveTarget = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds") {
            const char* v = next();
            if (!v) return std::nullopt;
            if (!parseSeconds(v, c.seconds)) {
                error = "--seconds needs a number of seconds above 0 and at most 86400, not \"" +
                        std::string(v) + "\"";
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
            // The flag and not the path decides the mode, because the path alone could be empty.
            screenshot = true;
            c.screenshot = v;
        } else if (a == "--room") {
            const char* v = next();
            if (!v) return std::nullopt;
            c.room = v;
        } else if (a == "--record" || a == "--replay") {
            // These two have no flag: the checks after the loop take a non-empty path as the sign
            // that the option was given.
            const char* v = next();
            if (!v) return std::nullopt;
            (a == "--record" ? c.record : c.replay) = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v) return std::nullopt;
            if (!parseSize(v, c.width, c.height)) {
                error = "--size needs WIDTHxHEIGHT, each 16 to 8192, for example 1280x720, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const char* v = next();
            if (!v) return std::nullopt;
            // No range check is needed here, as the allowed range is exactly that of the 64-bit
            // type.
            if (!parseWhole(std::string_view(v), c.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--kiosk") {
            c.kiosk = true;
            // --kiosk, --tiles and --scene write the same field, so the last one given wins.
            // "--kiosk --scene a.json" plays a.json but still uses the kiosk's store.
            c.scene = kKioskScene;
        } else if (a == "--tiles") {
            c.scene = kTilesScene;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--overlay") {
            c.overlay = true;
        } else if (a == "--help" || a == "-h") {
            // Returns at once, so later arguments are not read and the combination checks are
            // skipped; a mistake before --help has already ended the parse.
            c.mode = Mode::Help;
            return c;
        } else {
            error = "unknown argument: " + std::string(a);
            return std::nullopt;
        }
    }
    // Comes first and returns in either case, so the checks further down need not think of solve.
    if (solve && (validate || headless || screenshot || !c.replay.empty() || !c.record.empty())) {
        error =
            "solve explores the content on its own; it takes no validate, --headless, "
            "--screenshot, --record or --replay";
        return std::nullopt;
    }
    if (solve) {
        c.mode = Mode::Solve;
        return c;
    }
    if (validate && (headless || screenshot)) {
        error = "validate checks files; it does not run the game with --headless or --screenshot";
        return std::nullopt;
    }
    if (!c.replay.empty() && (validate || headless || screenshot || !c.record.empty())) {
        error =
            "--replay runs a recording on its own; it takes no --headless, --screenshot, "
            "--record or validate";
        return std::nullopt;
    }
    if (!c.room.empty() && !screenshot) {
        error = "--room names the room of a --screenshot";
        return std::nullopt;
    }
    if (!c.record.empty() && (validate || screenshot)) {
        error = "--record writes the inputs of a game played in the window or --headless";
        return std::nullopt;
    }
    // The checks above leave --screenshot with --headless as the only pair of these flags that can
    // get here, and the screenshot wins by standing first.
    c.mode = !c.replay.empty() ? Mode::Replay
             : validate        ? Mode::Validate
             : screenshot      ? Mode::Screenshot
             : headless        ? Mode::Headless
                               : Mode::Play;
    // The default is filled in here and not in the field, because 0 must keep meaning "not given"
    // for the other modes.
    if (c.mode == Mode::Screenshot && c.seconds <= 0.0f) c.seconds = 1.0f;
    return c;
}
