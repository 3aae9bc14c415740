/*
 * Turns the text of a step script into checked steps, so a mistyped line is reported with its file
 * and line number before the script can be played. Load reads the file and hands its text to
 * Parse, which splits each line into words, finds the verb in one table and checks the words after
 * it. The first bad line ends the parse and no partial script comes back. Numbers are checked here
 * but stay text in the step.
 */
#include "tools/walkthrough/StepScript.h"

#include <fstream>
#include <map>
#include <sstream>

#include "tools/walkthrough/Condition.h"
#include "tools/walkthrough/HoldKeyStep.h"

namespace walkthrough {

namespace {

struct Arity {
    int min, max;  // words after the verb; max -1: any
    const char* usage;
};

// The verbs a script may use, built once on first call. A verb missing here is refused by Parse,
// and its usage text becomes the error when the word count is wrong.
const std::map<std::string, Arity, std::less<>>& Verbs() {
    static const std::map<std::string, Arity, std::less<>> verbs = {
        {"enter", {1, 1, "enter WORLD"}},
        {"books", {0, 0, "books"}},
        {"close-books", {0, 0, "close-books"}},
        {"walk-to", {1, 2, "walk-to OBJ | walk-to X Y"}},
        {"take", {1, 1, "take ITEM"}},
        {"put-on", {1, 1, "put-on OBJ"}},
        {"put-at", {2, 2, "put-at X Y"}},
        {"drag", {2, 2, "drag ITEM OBJ"}},
        {"tap", {1, 2, "tap OBJ | tap X Y"}},
        {"tap-ui", {1, 1, "tap-ui PATH"}},
        {"wait", {1, 1, "wait SECONDS"}},
        {"wait-for", {1, -1, "wait-for CONDITION [within SECONDS]"}},
        {"tilt", {4, 4, "tilt X Y Z SECONDS"}},
        {"hold", {2, 2, "hold KEY SECONDS"}},
        {"back", {0, 0, "back"}},
        {"switch", {0, 0, "switch"}},
        {"milestone", {1, -1, "milestone CONDITION"}},
        {"close-texts", {0, 0, "close-texts"}},
        {"auto-close-texts", {1, 1, "auto-close-texts on|off"}},
        {"accelerometer", {1, 1, "accelerometer yes|no"}},
        {"pirate-fight", {0, 0, "pirate-fight"}},
        {"send", {1, 1, "send WORLD"}},
    };
    return verbs;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    std::istringstream in(s);
    double d;
    in >> d;
    // The number must take up the whole word: "2.5" reads to the end and passes, while "2x" stops
    // at the x and fails.
    return !in.fail() && in.eof();
}

}  // namespace

std::string Step::where() const { return file + ":" + std::to_string(line); }

bool Step::Failed(std::string& error, const std::string& what) const {
    error = where() + ": " + verb + (args.empty() ? "" : " " + rest()) + ": " + what;
    return false;
}

std::string Step::rest() const {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

std::optional<StepScript> StepScript::Parse(std::string_view text, const std::string& file,
                                            std::string& error) {
    StepScript script;
    std::string name = std::filesystem::path(file).stem().string();
    script.name = name;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // A '#' starts a comment even in the middle of a word, so no argument can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Step step;
        step.file = file;
        step.line = number;
        if (!(words >> step.verb)) continue;
        for (std::string w; words >> w;) step.args.push_back(w);
        const auto fail = [&](const std::string& what) {
            error = step.where() + ": " + what;
            return std::nullopt;
        };
        const auto verb = Verbs().find(step.verb);
        if (verb == Verbs().end()) return fail("unknown step '" + step.verb + "'");
        const int n = static_cast<int>(step.args.size());
        if (n < verb->second.min || (verb->second.max >= 0 && n > verb->second.max))
            return fail(std::string("expected ") + verb->second.usage);
        std::vector<std::string> numbers;
        if (step.verb == "wait" || step.verb == "tilt" || step.verb == "put-at" ||
            ((step.verb == "walk-to" || step.verb == "tap") && n == 2))
            numbers = step.args;
        // A copy, so cutting the time limit off for the check leaves step.args whole.
        std::vector<std::string> condition = step.args;
        // At least three words are needed so that a condition remains: "A B within 5" has n = 4,
        // checks "5" as a number and leaves "A B" as the condition.
        if (step.verb == "wait-for" && n >= 3 && step.args[n - 2] == "within") {
            numbers.push_back(step.args[n - 1]);
            condition.resize(n - 2);
        }
        for (const auto& w : numbers)
            if (!IsNumber(w)) return fail("'" + w + "' is not a number");
        // Both verbs have their seconds last. This must follow the number check, because std::stod
        // throws on a word that is no number.
        if (step.verb == "wait" || step.verb == "tilt") {
            const double seconds = std::stod(step.args.back());
            if (seconds < 0 || seconds > 3600) return fail("seconds must be 0 to 3600");
        }
        if (step.verb == "auto-close-texts" && step.args[0] != "on" && step.args[0] != "off")
            return fail("expected auto-close-texts on|off");
        if (step.verb == "hold")
            if (std::string why = HoldKeyStep::Check(step); !why.empty()) return fail(why);
        // The parsed condition is dropped; this only makes a bad one fail now instead of midway
        // through a run.
        if (step.verb == "wait-for" || step.verb == "milestone") {
            std::string why;
            if (!Condition::Parse(condition, why)) return fail(why);
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<StepScript> StepScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Binary mode may leave a '\r' at line ends, which Parse skips as white space between words.
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), error);
}

}  // namespace walkthrough
