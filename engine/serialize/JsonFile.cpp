/*
 * Parses JSON content and turns each parser exception into an error text that names the place.
 * PathTracker listens to the parser's events and keeps a stack with one frame per open list or
 * object. When the parse stops early, that stack still describes where it was, and ParseJsonText
 * builds the JSON path from it. Syntax errors are placed by line and column instead, worked out
 * from the parser's byte offset.
 */
#include "engine/serialize/JsonFile.h"

#include <vector>

#include "engine/resources/ContentFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Follows the parse to know the JSON path of the value being read, for errors that the parser
// itself cannot place (a number out of range, nesting too deep).
class PathTracker {
  public:
    struct TooDeep {};

    bool event(Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                startElement();
                frames_.push_back({event == Json::parse_event_t::array_start, -1, {}});
                // The check follows the push, so 64 levels pass and the 65th throws with its own
                // frame on the stack; path(false) then names that container.
                if (frames_.size() > static_cast<size_t>(kMaxJsonDepth)) throw TooDeep{};
                break;
            case Json::parse_event_t::object_end:
            // The parent's index already counted this container when it opened, so popping is
            // enough.
            case Json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string())
                    frames_.back().key = parsed.get<std::string>();
                break;
            case Json::parse_event_t::value:
                startElement();
                break;
        }
        return true;
    }

    // The path of the innermost container, or with `pending` of the element being read in it.
    std::string path(bool pending) const {
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool last = i + 1 == frames_.size();
            if (last && !pending) break;
            // In {"a":[1,1e999]} the bad number raises no value event, so the list's index is
            // still 0. With `pending`, 1 is added and the path is "/a/1"; without it the path is
            // "/a".
            out += "/" + (f.isArray ? std::to_string(f.index + (last ? 1 : 0)) : escape(f.key));
        }
        return out.empty() ? "/" : out;
    }

  private:
    struct Frame {
        bool isArray;
        long index;
        std::string key;
    };

    // Counts a new element of the innermost list. The index starts at -1, so the first element
    // becomes 0; objects are tracked by key instead.
    void startElement() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }

    // JSON Pointer escaping: the key "a/b~c" becomes "a~1b~0c", so a slash in a key cannot look
    // like a new level.
    static std::string escape(const std::string& key) {
        std::string out;
        for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return out;
    }

    std::vector<Frame> frames_;
};

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    // The parser counts bytes from 1, and the loop covers only those before the reported one. For
    // "{\n x" with byte 4 it passes three characters and gives "2:2". Columns count bytes, not
    // characters.
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

}  // namespace

std::optional<Json> ParseJsonText(const std::string& text, const std::string& label,
                                  std::string& error) {
    // Declared outside the try block so that the handlers can still ask it for the path.
    PathTracker tracker;
    try {
        Json::parser_callback_t callback = [&tracker](int, Json::parse_event_t event,
                                                      Json& parsed) {
            return tracker.event(event, parsed);
        };
        // The two flags turn exceptions on and let the parser skip comments.
        return Json::parse(text, callback, true, true);
    } catch (const PathTracker::TooDeep&) {
        error = label + ": " + tracker.path(false) + ": lists and objects nest deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
    } catch (const Json::parse_error& e) {
        // The library's prefix repeats the position, so the text is cut to start at "syntax
        // error". The specific handlers must stay above Json::exception, their base class, or they
        // would never run.
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        error = label + ":" + LineColumn(text, e.byte) + ": not valid JSON: " + what;
    } catch (const Json::out_of_range& e) {
        // The only one the parser raises: a number too large for a double ("1e999").
        std::string what = e.what();
        if (auto p = what.find("number overflow"); p != std::string::npos) what = what.substr(p);
        error = label + ": " + tracker.path(true) + ": number out of range (" + what + ")";
    } catch (const Json::exception& e) {
        error = label + ": " + tracker.path(true) + ": not valid JSON: " + e.what();
    } catch (const std::exception& e) {
        // std::bad_alloc and the like: the file stays unread, the program goes on.
        error = label + ": cannot be read: " + e.what();
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    auto text = ReadContentFile(file, error);
    if (!text) return std::nullopt;
    return ParseJsonText(*text, file.string(), error);
}

}  // namespace engine
