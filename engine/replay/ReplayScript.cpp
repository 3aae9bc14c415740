/*
 * Converts a replay between its text form and a ReplayScript. Load checks the file's size and
 * passes the text to Parse, where a reader takes the version line, the header lines up to "begin",
 * the entries in frame order and the closing "end" line. Any violation throws, and Read turns that
 * into a message with file and line. Writing goes through HeaderText, EntryLine and EndLine, which
 * the recorder also calls one by one. Both directions share the name tables, so renaming an entry
 * there makes older replays unreadable.
 */
#include "engine/replay/ReplayScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/CharConv.h"

namespace engine {

namespace {

// The array size must equal the number of rows. With fewer rows the rest would hold null names,
// and the lookups that compare a word with each name would read through null.
constexpr std::array<std::pair<SystemLanguage, const char*>, 19> kReplayLanguages{{
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
}};

// Only keys listed here can be recorded or replayed; for others KeyName gives null and the
// recorder drops the event.
constexpr std::array<std::pair<KeyCode, const char*>, 18> kReplayKeys{{
    {KeyCode::Escape, "Escape"},
    {KeyCode::Back, "Back"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::R, "R"},
    {KeyCode::D, "D"},
    {KeyCode::P, "P"},
    {KeyCode::O, "O"},
    {KeyCode::U, "U"},
    {KeyCode::I, "I"},
}};

using ReplayKind = InputEvent::Kind;
// Each kind needs exactly one row: EntryLine appends the name of every row that matches, and a
// kind without a row would be written without its name.
constexpr std::array<std::pair<ReplayKind, const char*>, 10> kReplayKinds{{
    {ReplayKind::TouchDown, "touch-down"},
    {ReplayKind::TouchMove, "touch-move"},
    {ReplayKind::TouchUp, "touch-up"},
    {ReplayKind::TouchCancel, "touch-cancel"},
    {ReplayKind::Pointer, "pointer"},
    {ReplayKind::MouseButton, "mouse"},
    {ReplayKind::Key, "key"},
    {ReplayKind::Acceleration, "tilt"},
    {ReplayKind::AccelerometerPresent, "accelerometer"},
    {ReplayKind::Axis, "axis"},
}};

// Shortest text that reads back as the same float.
std::string replayNumber(float v) {
    char buf[32];
    auto r = FloatToChars(buf, buf + sizeof buf, v);
    // The buffer is not null-terminated, so the string is built from the range up to r.ptr.
    return std::string(buf, r.ptr);
}

// Splits at spaces and tabs: "12 key  R down" gives "12", "key", "R" and "down". The words are
// views into the line, so they last only as long as the text behind it.
std::vector<std::string_view> replayWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Trailing blanks leave i and j both at the end of the line; the test keeps them from
        // adding an empty word.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts a word only if all of it is a number that fits T. "12x" fails because parsing stops
// before the end, yet `out` may already hold 12, so callers must go by the result. For an unsigned
// T a minus sign is refused too.
template <typename T>
bool replayWhole(std::string_view s, T& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The limit is inclusive and holds for both signs, so callers that need a value of 0 or more test
// the sign themselves. The finite test keeps out infinity and NaN.
bool replayReal(std::string_view s, float limit, float& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) &&
           std::fabs(out) <= limit;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides must lie within kMinSide and kMaxSide.
bool replaySize(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    return replayWhole(s.substr(0, x), w) && replayWhole(s.substr(x + 1), h) &&
           w >= ReplayScript::kMinSide && h >= ReplayScript::kMinSide &&
           w <= ReplayScript::kMaxSide && h <= ReplayScript::kMaxSide;
}

// Carries a message from fail up to Read, which catches it, so callers of Parse see a returned
// error and not this exception.
struct ReplayLineError {
    std::string what;
};

// Reads one text, once: Read moves the finished script out. It holds a view of the text and a
// reference to the file name, so both must outlive it.
class ReplayScriptReader {
  public:
    ReplayScriptReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    std::optional<ReplayScript> Read(std::string& error) {
        try {
            readAll();
        } catch (const ReplayLineError& e) {
            // line_ is the number of the line last taken, counted from 1. Where the text ends too
            // early, readAll raises it by one first, so the message points to where the missing
            // line was expected.
            error = file_ + ":" + std::to_string(line_) + ": " + e.what;
            return std::nullopt;
        }
        return std::move(script_);
    }

  private:
    [[noreturn]] void fail(const std::string& what) { throw ReplayLineError{what}; }

    // Fetches the words of the next line that has any, or returns false at the end of the text.
    // Blank and comment lines are skipped but still counted, which keeps the line numbers in
    // errors right.
    bool nextLine(std::vector<std::string_view>& out) {
        while (pos_ < text_.size()) {
            size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos_, end - pos_);
            // After a last line without a newline this goes one past the text's size, which the
            // loop test also takes as the end.
            pos_ = end + 1;
            ++line_;
            // Files with Windows line ends would otherwise keep the '\r' on the last word, as
            // replayWords does not split there.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.find('\0') != std::string_view::npos) fail("a NUL byte: not a text file");
            // A '#' starts a comment even inside a word, so no name in a replay can contain one.
            // OnInput in the recorder refuses axis names with '#' for this reason.
            if (size_t hash = line.find('#'); hash != std::string_view::npos)
                line = line.substr(0, hash);
            out = replayWords(line);
            if (!out.empty()) return true;
        }
        return false;
    }

    // n counts all words of the line, the frame number and event name included: "5 pointer 10 20"
    // has 4.
    void expectCount(const std::vector<std::string_view>& w, size_t n, const char* shape) {
        if (w.size() != n) fail(std::string("expected \"") + shape + "\"");
    }

    void readAll() {
        std::vector<std::string_view> w;
        if (!nextLine(w)) {
            ++line_;
            fail("empty: expected \"orvik-replay 1\"");
        }
        int version = 0;
        // The word count is tested before w[1] is read, as the line may hold a single word.
        if (w[0] != "orvik-replay" || w.size() != 2 || !replayWhole(w[1], version))
            fail("not a replay: expected \"orvik-replay 1\" first");
        if (version != ReplayScript::kVersion)
            fail("format version " + std::string(w[1]) + " is not known (this game reads 1)");
        bool begun = false;
        while (nextLine(w)) {
            if (w[0] == "begin") {
                expectCount(w, 1, "begin");
                begun = true;
                break;
            }
            header(w);
        }
        if (!begun) {
            ++line_;
            fail("no \"begin\" line after the header");
        }
        // Frame of the latest entry; starting at 0 lets the first entry have any valid frame.
        int64_t last = 0;
        while (nextLine(w)) {
            if (w[0] == "end") {
                expectCount(w, 2, "end FRAMES");
                int64_t frames = 0;
                if (!replayWhole(w[1], frames) || frames < 0 || frames > ReplayScript::kMaxFrames)
                    fail("the frame count must be 0 to " +
                         std::to_string(ReplayScript::kMaxFrames));
                // The entries are in order, so the last one has the highest frame. Frames run from
                // 0 to frames - 1: with "end 10" an entry at frame 9 is accepted, while one at 10
                // would never be played.
                if (!script_.entries.empty() && script_.entries.back().frame >= frames)
                    fail("the session ends at frame " + std::to_string(frames) +
                         " before its last input (frame " +
                         std::to_string(script_.entries.back().frame) + ")");
                script_.frames = frames;
                // Blank lines and comments may still follow, because nextLine passes over them.
                if (nextLine(w)) fail("text after the \"end\" line");
                return;
            }
            // entry refuses a frame below `last`, which keeps the list sorted as ReplayPlayer
            // needs it.
            script_.entries.push_back(entry(w, last));
            last = script_.entries.back().frame;
        }
        ++line_;
        fail("no \"end FRAMES\" line: the recording was cut off");
    }

    // Handles one line between the version line and "begin". The lines may come in any order; a
    // repeated one overwrites the earlier value, and one left out keeps the script's initial
    // value.
    void header(const std::vector<std::string_view>& w) {
        const std::string_view key = w[0];
        if (key == "content") {
            expectCount(w, 2, "content SCENE");
            script_.scene = std::string(w[1]);
        } else if (key == "size") {
            expectCount(w, 2, "size WIDTHxHEIGHT");
            if (!replaySize(w[1], script_.width, script_.height))
                fail("the size must be WIDTHxHEIGHT, each 16 to 8192");
        } else if (key == "seed") {
            expectCount(w, 2, "seed N");
            if (!replayWhole(w[1], script_.seed))
                fail("the seed must be a replayWhole number from 0 to 18446744073709551615");
        } else if (key == "language") {
            expectCount(w, 2, "language NAME");
            bool found = false;
            for (auto& [l, name] : kReplayLanguages)
                if (w[1] == name) script_.language = l, found = true;
            if (!found) fail("unknown language \"" + std::string(w[1]) + "\"");
        } else if (key == "store") {
            expectCount(w, 2, "store new | store FILE");
            // "new" is stored as an empty string, which HeaderText turns back into "new".
            script_.store = w[1] == "new" ? std::string() : std::string(w[1]);
        } else if (key == "step") {
            expectCount(w, 2, "step SECONDS");
            if (!replayReal(w[1], 1.0f, script_.step) || script_.step <= 0.0f)
                fail("the step must be above 0 and at most 1 second");
        } else {
            fail("unknown header line \"" + std::string(key) + "\"");
        }
    }

    // Parses "FRAME EVENT ..." into an entry. Screen and frame-time lines are no input kinds, so
    // they are handled and returned before the kind lookup.
    ReplayScript::Entry entry(const std::vector<std::string_view>& w, int64_t last) {
        ReplayScript::Entry e;
        // kMaxFrames itself is refused, since the end line can give at most kMaxFrames and must
        // lie above each entry's frame.
        if (!replayWhole(w[0], e.frame) || e.frame < 0 || e.frame >= ReplayScript::kMaxFrames)
            fail("expected a frame number from 0 to " +
                 std::to_string(ReplayScript::kMaxFrames - 1) + " first, not \"" +
                 std::string(w[0]) + "\"");
        // An equal frame passes, so several events can share one frame.
        if (e.frame < last)
            fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(last));
        if (w.size() < 2) fail("a frame number without an event");
        const std::string_view what = w[1];
        if (what == "screen") {
            e.type = ReplayScript::Entry::Type::Screen;
            expectCount(w, 3, "FRAME screen WIDTHxHEIGHT");
            if (!replaySize(w[2], e.width, e.height))
                fail("the screen must be WIDTHxHEIGHT, each 16 to 8192");
            return e;
        }
        if (what == "frame-time") {
            e.type = ReplayScript::Entry::Type::FrameTime;
            expectCount(w, 3, "FRAME frame-time SECONDS");
            // Unlike the header's step, a single frame may take 0 seconds.
            if (!replayReal(w[2], 1.0f, e.dt) || e.dt < 0.0f)
                fail("a frame time must be 0 to 1 second");
            return e;
        }
        InputEvent& in = e.input;
        bool known = false;
        for (auto& [k, name] : kReplayKinds)
            if (what == name) in.kind = k, known = true;
        if (!known) fail("unknown event \"" + std::string(what) + "\"");
        // Fingers and mouse buttons share in.id; only the upper limit differs.
        auto finger = [&](std::string_view s, int max) {
            if (!replayWhole(s, in.id) || in.id < 0 || in.id > max)
                fail("the finger or button must be 0 to " + std::to_string(max));
        };
        auto point = [&](std::string_view x, std::string_view y) {
            if (!replayReal(x, ReplayScript::kMaxCoordinate, in.position.x) ||
                !replayReal(y, ReplayScript::kMaxCoordinate, in.position.y))
                fail("a screen point must be two numbers within +-100000 pixels");
        };
        auto onOff = [&](std::string_view s, const char* yes, const char* no) {
            if (s == yes)
                in.on = true;
            else if (s == no)
                in.on = false;
            else
                fail(std::string("expected \"") + yes + "\" or \"" + no + "\"");
        };
        // Each case checks the word count first, because the lines after it index w directly.
        switch (in.kind) {
            case ReplayKind::TouchDown:
            case ReplayKind::TouchMove:
            case ReplayKind::TouchUp:
                expectCount(w, 5, "FRAME touch-... FINGER X Y");
                finger(w[2], ReplayScript::kMaxFinger);
                point(w[3], w[4]);
                break;
            case ReplayKind::TouchCancel:
                expectCount(w, 3, "FRAME touch-cancel FINGER");
                finger(w[2], ReplayScript::kMaxFinger);
                break;
            case ReplayKind::Pointer:
                expectCount(w, 4, "FRAME pointer X Y");
                point(w[2], w[3]);
                break;
            case ReplayKind::MouseButton:
                expectCount(w, 4, "FRAME mouse BUTTON down|up");
                finger(w[2], ReplayScript::kMaxButton);
                onOff(w[3], "down", "up");
                break;
            case ReplayKind::Key: {
                expectCount(w, 4, "FRAME key NAME down|up");
                bool found = false;
                for (auto& [k, name] : kReplayKeys)
                    if (w[2] == name) in.key = k, found = true;
                if (!found) fail("unknown key \"" + std::string(w[2]) + "\"");
                onOff(w[3], "down", "up");
                break;
            }
            case ReplayKind::Acceleration:
                expectCount(w, 5, "FRAME tilt X Y Z");
                if (!replayReal(w[2], ReplayScript::kMaxTilt, in.vector.x) ||
                    !replayReal(w[3], ReplayScript::kMaxTilt, in.vector.y) ||
                    !replayReal(w[4], ReplayScript::kMaxTilt, in.vector.z))
                    fail("a tilt must be three numbers within +-100");
                break;
            case ReplayKind::AccelerometerPresent:
                expectCount(w, 3, "FRAME accelerometer yes|no");
                onOff(w[2], "yes", "no");
                break;
            case ReplayKind::Axis:
                expectCount(w, 4, "FRAME axis NAME VALUE");
                // Any word is taken as an axis name; there is no table of axes to check it
                // against.
                in.axis = std::string(w[2]);
                if (!replayReal(w[3], 1.0f, in.value)) fail("an axis value must be -1 to 1");
                break;
        }
        return e;
    }

    std::string_view text_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 0;
    ReplayScript script_;
};

}  // namespace

std::optional<ReplayScript> ReplayScript::Parse(std::string_view text, const std::string& file,
                                                std::string& error) {
    return ReplayScriptReader(text, file).Read(error);
}

std::optional<ReplayScript> ReplayScript::Load(const std::filesystem::path& file,
                                               std::string& error) {
    // With an error code, file_size reports a missing file here instead of throwing.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read: " + ec.message();
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is never loaded into memory.
    if (bytes > kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(bytes) +
                " bytes is too large for a replay (at most 64 MiB)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Catches a file that could not be opened. An empty file gets past, since copying nothing sets
    // the fail state on ss and not on `in`; Parse then reports it as empty.
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // The temporary string lives until Parse returns, and the reader copies the names it keeps, so
    // the script holds no views into it.
    return Parse(ss.str(), file.string(), error);
}

// A language without a row is written as "Unknown" and so reads back as SystemLanguage::Unknown.
const char* ReplayScript::LanguageName(SystemLanguage l) {
    for (auto& [lang, name] : kReplayLanguages)
        if (lang == l) return name;
    return "Unknown";
}

const char* ReplayScript::KeyName(KeyCode k) {
    for (auto& [key, name] : kReplayKeys)
        if (key == k) return name;
    return nullptr;
}

// Writes the lines that readAll expects up to and including "begin". Scene and store go out
// unquoted, so each must be a single word without blanks or '#' to be read back.
std::string ReplayScript::HeaderText() const {
    std::string s = "orvik-replay " + std::to_string(kVersion) + "\n";
    s += "content " + scene + "\n";
    s += "size " + std::to_string(width) + "x" + std::to_string(height) + "\n";
    s += "seed " + std::to_string(seed) + "\n";
    s += std::string("language ") + LanguageName(language) + "\n";
    s += "store " + (store.empty() ? std::string("new") : store) + "\n";
    // The shortest exact form gives playback the same float step as the recording.
    s += "step " + replayNumber(step) + "\n";
    s += "begin\n";
    return s;
}

// Writes one entry in the form entry() reads, such as "12 touch-down 0 100.5 200" for finger 0 at
// frame 12.
std::string ReplayScript::EntryLine(const Entry& e) {
    std::string s = std::to_string(e.frame) + " ";
    if (e.type == Entry::Type::Screen)
        return s + "screen " + std::to_string(e.width) + "x" + std::to_string(e.height) + "\n";
    if (e.type == Entry::Type::FrameTime) return s + "frame-time " + replayNumber(e.dt) + "\n";
    const InputEvent& in = e.input;
    for (auto& [k, name] : kReplayKinds)
        if (k == in.kind) s += name;
    // Starts with a space because it follows directly after the event name or the finger number.
    const std::string at = " " + replayNumber(in.position.x) + " " + replayNumber(in.position.y);
    switch (in.kind) {
        case ReplayKind::TouchDown:
        case ReplayKind::TouchMove:
        case ReplayKind::TouchUp:
            return s + " " + std::to_string(in.id) + at + "\n";
        case ReplayKind::TouchCancel:
            return s + " " + std::to_string(in.id) + "\n";
        case ReplayKind::Pointer:
            return s + at + "\n";
        case ReplayKind::MouseButton:
            return s + " " + std::to_string(in.id) + (in.on ? " down\n" : " up\n");
        case ReplayKind::Key:
            // The key must be in kReplayKeys: KeyName gives null for others, and a null pointer
            // must not be added to a string. The recorder filters such keys out beforehand.
            return s + " " + KeyName(in.key) + (in.on ? " down\n" : " up\n");
        case ReplayKind::Acceleration:
            return s + " " + replayNumber(in.vector.x) + " " + replayNumber(in.vector.y) + " " +
                   replayNumber(in.vector.z) + "\n";
        case ReplayKind::AccelerometerPresent:
            return s + (in.on ? " yes\n" : " no\n");
        case ReplayKind::Axis:
            return s + " " + in.axis + " " + replayNumber(in.value) + "\n";
    }
    return s + "\n";
}

std::string ReplayScript::EndLine(int64_t frames) { return "end " + std::to_string(frames) + "\n"; }

// Gives the same layout the recorder writes piece by piece. Parse accepts it only if the entries
// are in frame order and all lie below `frames`.
std::string ReplayScript::Text() const {
    std::string s = HeaderText();
    for (auto& e : entries) s += EntryLine(e);
    return s + EndLine(frames);
}

}  // namespace engine
