/*
 * Turns preference text into values and back. ParsePrefsText runs a Reader, a recursive descent
 * over the text with one shared cursor, and the first failure stops it. Damage to the structure
 * makes the whole document unreadable, while an entry with a bad key or value is only dropped with
 * a warning. EncodePrefs writes the layout that the Reader accepts. Utf8Length is the one judge of
 * well-formed UTF-8, used by the reading, the checking and the printing of text.
 */
#include "engine/prefs/PrefsText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/base/CharConv.h"

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    // The caller guarantees i < s.size(). The byte is made unsigned because a plain char may be
    // negative from 0x80 upwards, which would upset the comparisons.
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    // The high bits of the lead byte give the length, its low bits the start of the code point.
    // For C3 A9, n is 2 and cp starts at 3; the second byte adds 0x29, giving 0xE9.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        // A continuation byte (80..BF) or F8 and above cannot start a sequence.
        return 0;
    }
    // This check must come before the loop, which reads s[i + k] without looking at the end.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // A code point has to use its shortest form. C0 AF would decode to 0x2F, a slash in two bytes,
    // and is refused; so are surrogates and values above 0x10FFFF.
    bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The inverse of the decoding in Utf8Length: 0x20AC becomes E2 82 AC. The caller has already ruled
// out surrogates, and a joined pair reaches 0x10FFFF at most, so four bytes suffice.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<float> ToFloat(std::string_view lit) {
    const char* end = lit.data() + lit.size();
    float f = 0;
    auto r = FloatFromChars(lit.data(), end, f);
    // The whole literal must be used up; a number followed by leftovers is not accepted.
    if (r.ec == std::errc() && r.ptr == end && std::isfinite(f)) return f;
    if (r.ec != std::errc::result_out_of_range) return std::nullopt;
    // Out of float range: too small rounds towards zero, too large is refused.
    double d = 0;
    auto rd = FloatFromChars(lit.data(), end, d);
    // 1e-50 still fits a double and the cast rounds it to 0, while 1e39 also fits but is not below
    // 1 and is refused.
    if (rd.ec == std::errc() && std::fabs(d) < 1.0) return static_cast<float>(d);
    auto e = lit.find_first_of("eE");
    // Beyond the double range the value itself is no help, so the sign of the exponent decides:
    // 1e-400 becomes zero with the sign of the literal, 1e400 is refused.
    if (rd.ec == std::errc::result_out_of_range && e != std::string_view::npos &&
        e + 1 < lit.size() && lit[e + 1] == '-')
        return lit[0] == '-' ? -0.0f : 0.0f;
    return std::nullopt;
}

// A small JSON reader made for this one format: every failure is a return value, nesting is
// bounded, and numbers keep their literal text so a value out of range drops only its key.
class Reader {
  public:
    // A Reader serves for one Read only, as neither the position nor the error is ever reset.
    explicit Reader(std::string_view text) : text_(text) {}

    PrefsDocument Read() {
        PrefsDocument doc;
        // Skips a UTF-8 byte order mark, which would otherwise be taken for the start of a value.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!space()) return unreadable(doc);
        if (pos_ == text_.size()) {
            fail("the file is empty");
            return unreadable(doc);
        }
        if (peek() != '{') {
            // The value is read through first so that a syntax error inside it is reported in
            // place of the general message; fail keeps only the first one.
            Scalar s;
            if (value(1, s)) fail("expected an object with \"format\" and \"values\"");
            return unreadable(doc);
        }
        bool sawValues = false;
        std::optional<Scalar> format;
        size_t formatPos = 0;
        // When the callback runs, pos_ is at the first byte of the value, and the callback must
        // leave it just behind. A key marked bad matches no name: "val\ques" decodes to values
        // with the bad escape left out, yet is skipped as unknown.
        bool ok = object(1, [&](const Text& key, int depth) {
            if (key.text == "format" && !key.bad) {
                formatPos = pos_;
                // A repeated "format" starts from a fresh Scalar, so the last one counts.
                format.emplace();
                return value(depth, *format);
            }
            if (key.text == "values" && !key.bad) {
                if (peek() != '{') {
                    // A later "values" that is not an object also cancels an earlier good one. It
                    // is still read to its end so that syntax errors in it are found.
                    sawValues = false;
                    Scalar s;
                    return value(depth, s);
                }
                sawValues = true;
                // A repeated "values" object replaces the earlier one together with its warnings;
                // the two are not merged.
                doc.values.clear();
                doc.dropped.clear();
                return object(depth, [&](const Text& k, int d) {
                    Scalar v;
                    if (!value(d, v)) return false;
                    add(doc, k, v);
                    return true;
                });
            }
            // Unknown keys are ignored, but their values must still be well formed and within the
            // depth limit.
            Scalar skipped;
            return value(depth, skipped);
        });
        if (!ok || !space()) return unreadable(doc);
        if (pos_ != text_.size()) {
            fail("unexpected text after the end of the object");
            return unreadable(doc);
        }
        // A document without "format" is accepted and read as the current format.
        if (format) {
            int n = 0;
            auto r =
                std::from_chars(format->text.data(), format->text.data() + format->text.size(), n);
            // An Int literal holds nothing but an optional minus and digits, so checking the error
            // code is enough. A quoted number, 1.0 or a number too big for an int is not whole.
            bool whole = format->kind == Kind::Int && r.ec == std::errc();
            // Tested before the check for "values", so a newer layout that has no such object is
            // still reported as newer and not as unreadable.
            if (whole && n > kPrefsFormat) {
                doc.verdict = PrefsDocument::Verdict::Newer;
                doc.error = "format " + std::to_string(n) + " is newer than this game's (" +
                            std::to_string(kPrefsFormat) + ")";
                doc.values.clear();
                doc.dropped.clear();
                return doc;
            }
            if (!whole || n < kPrefsFormat) {
                // The reading is already at the end of the text; going back makes the reported
                // line and column point at the format value.
                pos_ = formatPos;
                fail("/format: expected " + std::to_string(kPrefsFormat));
                return unreadable(doc);
            }
        }
        if (!sawValues) {
            fail("expected an object under \"values\"");
            return unreadable(doc);
        }
        return doc;
    }

  private:
    // The spelling decides between the two number kinds: 1 is Int, while 1.0 and 1e3 are Float.
    enum class Kind { String, Int, Float, Bool, Null, Array, Object };
    // A bad text keeps what could be read of it so that the warning can show it; why holds the
    // first reason found.
    struct Text {
        std::string text;
        bool bad = false;
        std::string why;
    };
    // For a String, text is the decoded content; for a number it is the literal as written. For
    // the other kinds it stays empty.
    struct Scalar : Text {
        Kind kind = Kind::Null;
    };

    static const char* KindName(Kind k) {
        switch (k) {
            case Kind::Bool:
                return "true or false";
            case Kind::Null:
                return "null";
            case Kind::Array:
                return "a list";
            case Kind::Object:
                return "an object";
            default:
                return "a value";
        }
    }

    // Stores one entry or records why it was dropped. With duplicate keys the later usable value
    // wins; a later unusable one adds a warning and leaves the earlier value in place.
    static void add(PrefsDocument& doc, const Text& key, const Scalar& v) {
        std::string where = "/values/" + PrintableText(key.text) + ": ";
        if (key.bad) {
            doc.dropped.push_back(where + "the key " + key.why);
            return;
        }
        switch (v.kind) {
            case Kind::String:
                if (v.bad) {
                    doc.dropped.push_back(where + "the text " + v.why);
                } else {
                    doc.values[key.text] = v.text;
                }
                return;
            case Kind::Int: {
                int n = 0;
                auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), n);
                // 2147483647 is stored; 2147483648 fails here and costs only this key, not the
                // document.
                if (r.ec == std::errc()) {
                    doc.values[key.text] = n;
                } else {
                    doc.dropped.push_back(where + "whole number " + PrintableText(v.text) +
                                          " is outside the 32-bit range");
                }
                return;
            }
            case Kind::Float:
                if (auto f = ToFloat(v.text)) {
                    doc.values[key.text] = *f;
                } else {
                    // The literal has no length limit, so the warning shows its first 40
                    // characters at most.
                    std::string lit = v.text.size() > 40 ? v.text.substr(0, 40) + "..." : v.text;
                    doc.dropped.push_back(where + "number " + PrintableText(lit) +
                                          " is outside the float range");
                }
                return;
            default:
                doc.dropped.push_back(where + "expected a number or a text, found " +
                                      KindName(v.kind));
                return;
        }
    }

    // Entries read before the failure are thrown away, so an unreadable document does not come
    // with half of its values.
    PrefsDocument& unreadable(PrefsDocument& doc) {
        doc.verdict = PrefsDocument::Verdict::Unreadable;
        doc.error = error_;
        doc.values.clear();
        doc.dropped.clear();
        return doc;
    }

    // The end of the text and a zero byte both give '\0' here, and neither starts a value. Use at
    // to be sure that a byte is there.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    // Returns false in every case so that callers can write return fail(...). The first message
    // wins, since callers further out may add vaguer ones. Line and column are counted from the
    // start only now, both from 1 and the column in bytes: with "{\n x" and pos_ 3 the place is
    // 2:2.
    bool fail(const std::string& what) {
        if (!error_.empty()) return false;
        size_t line = 1, col = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        error_ = std::to_string(line) + ":" + std::to_string(col) + ": " + what;
        return false;
    }

    // Blanks and comments (// to the end of the line, /* ... */).
    bool space() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                auto nl = text_.find('\n', pos_);
                // A line comment on the last line may end with the text instead of a line break.
                pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                auto close = text_.find("*/", pos_ + 2);
                if (close == std::string_view::npos) return fail("a comment is never closed");
                pos_ = close + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Moves pos_ only when four hex digits were found; on failure the position is unchanged, but
    // out may hold a partial value.
    bool hex4(uint32_t& out) {
        if (pos_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_ + i];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        pos_ += 4;
        return true;
    }

    // At a quote. Bad bytes inside mark the text bad (its key is dropped) but do not end the
    // reading; only a text that never closes does.
    bool string(Text& out) {
        // Kept so that a text without a closing quote is reported at its opening one, not at the
        // end of the file.
        size_t start = pos_++;
        auto mark = [&](const char* why) {
            // One text may have several faults; the warning names the first.
            if (!out.bad) out.why = why;
            out.bad = true;
        };
        while (pos_ < text_.size()) {
            auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                ++pos_;
                // A backslash as the last byte leaves the loop and ends in the failure below.
                if (pos_ >= text_.size()) break;
                char e = text_[pos_++];
                switch (e) {
                    case '"':
                        out.text += '"';
                        break;
                    case '\\':
                        out.text += '\\';
                        break;
                    case '/':
                        out.text += '/';
                        break;
                    case 'b':
                        out.text += '\b';
                        break;
                    case 'f':
                        out.text += '\f';
                        break;
                    case 'n':
                        out.text += '\n';
                        break;
                    case 'r':
                        out.text += '\r';
                        break;
                    case 't':
                        out.text += '\t';
                        break;
                    case 'u': {
                        uint32_t cp = 0;
                        // hex4 has not moved, so the characters after the u are read as ordinary
                        // text, and a quote among them still closes the text.
                        if (!hex4(cp)) {
                            mark("has a broken \\u escape");
                            break;
                        }
                        if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                            size_t back = pos_;
                            pos_ += 2;
                            uint32_t lo = 0;
                            if (hex4(lo) && lo >= 0xDC00 && lo <= 0xDFFF) {
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                            } else {
                                // The second escape is not a low half. Going back lets the loop
                                // read it on its own, while the first stays a lone surrogate and
                                // is marked below.
                                pos_ = back;
                            }
                        }
                        if (cp >= 0xD800 && cp <= 0xDFFF) {
                            mark("has an unpaired surrogate escape");
                        } else {
                            AppendUtf8(out.text, cp);
                        }
                        break;
                    }
                    default:
                        mark("has an unknown escape");
                        break;
                }
                continue;
            }
            // A bad byte is kept so that the warning can show it escaped; the entry is dropped.
            if (c < 0x20) {
                // This includes raw tabs and line breaks, which must be written as escapes inside
                // a text.
                mark("holds a raw control byte");
                out.text += text_[pos_++];
                continue;
            }
            size_t n = Utf8Length(text_, pos_);
            // Only one byte is passed over, so a quote right after a cut-off sequence is still
            // seen as the end of the text.
            if (n == 0) {
                mark("is not valid UTF-8");
                out.text += text_[pos_++];
                continue;
            }
            out.text.append(text_.substr(pos_, n));
            pos_ += n;
        }
        pos_ = start;
        return fail("a text is never closed");
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the shape of the number and keeps its literal; add converts it later. value sends
    // unknown characters here as well, which is why the failure reads "expected a value".
    bool number(Scalar& out) {
        size_t start = pos_;
        out.kind = Kind::Int;
        if (at('-')) ++pos_;
        // Nothing but a fraction or an exponent may follow a leading zero. For 012 the number ends
        // after 0 and the caller then complains about the 1.
        if (at('0')) {
            ++pos_;
        } else if (digit(peek())) {
            while (digit(peek())) ++pos_;
        } else {
            pos_ = start;
            return fail("expected a value");
        }
        if (at('.')) {
            ++pos_;
            out.kind = Kind::Float;
            if (!digit(peek())) return fail("expected a digit after the decimal point");
            while (digit(peek())) ++pos_;
        }
        if (at('e') || at('E')) {
            ++pos_;
            out.kind = Kind::Float;
            if (at('+') || at('-')) ++pos_;
            if (!digit(peek())) return fail("expected a digit in the exponent");
            while (digit(peek())) ++pos_;
        }
        out.text = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    // Compares only as many bytes as the word has; extra letters, as in truex, are refused by the
    // caller, which expects a separator.
    bool literal(std::string_view word, Kind kind, Scalar& out) {
        if (text_.substr(pos_, word.size()) != word) return fail("expected a value");
        pos_ += word.size();
        out.kind = kind;
        return true;
    }

    // Picks the reader by the first byte. depth is the level an object or a list opened here would
    // have: 1 for the outermost, 2 for the "values" object, 3 for one inside it.
    bool value(int depth, Scalar& out) {
        switch (peek()) {
            case '"':
                out.kind = Kind::String;
                return string(out);
            case '{':
                out.kind = Kind::Object;
                // The content of a nested object is checked for syntax and discarded; only its
                // kind is kept, for the warning in add.
                return object(depth, [&](const Text&, int d) {
                    Scalar s;
                    return value(d, s);
                });
            case '[':
                out.kind = Kind::Array;
                return array(depth);
            case 't':
                return literal("true", Kind::Bool, out);
            case 'f':
                return literal("false", Kind::Bool, out);
            case 'n':
                return literal("null", Kind::Null, out);
            default:
                return number(out);
        }
    }

    // Objects and lists are read by recursion, so this bound keeps deeply nested text from using
    // up the stack. It is asked before the bracket is passed, so the error points at the bracket.
    bool deeper(int depth) {
        if (depth <= kPrefsMaxDepth) return true;
        return fail("nested deeper than " + std::to_string(kPrefsMaxDepth) + " levels");
    }

    // At '{'; entry(key, depth) reads the value that follows the colon.
    template <class Entry>
    bool object(int depth, Entry&& entry) {
        if (!deeper(depth)) return false;
        ++pos_;
        if (!space()) return false;
        if (at('}')) {
            ++pos_;
            return true;
        }
        for (;;) {
            // The loop also comes back here after a comma, so a trailing comma as in {"a":1,} is
            // refused.
            if (!at('"')) return fail("expected a key in quotes");
            Text key;
            if (!string(key) || !space()) return false;
            if (!at(':')) return fail("expected ':' after the key");
            ++pos_;
            // The order follows the text: blanks, the value read by the callback, blanks. A
            // failure in one of them has already set the error.
            if (!space() || !entry(key, depth + 1) || !space()) return false;
            if (at(',')) {
                ++pos_;
                if (!space()) return false;
                continue;
            }
            if (at('}')) {
                ++pos_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool array(int depth) {
        if (!deeper(depth)) return false;
        ++pos_;
        if (!space()) return false;
        // An empty list is settled here because the loop demands a value, which also makes [1,]
        // fail.
        if (at(']')) {
            ++pos_;
            return true;
        }
        for (;;) {
            Scalar s;
            if (!value(depth + 1, s) || !space()) return false;
            if (at(',')) {
                ++pos_;
                if (!space()) return false;
                continue;
            }
            if (at(']')) {
                ++pos_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    // Only a view: the text must outlive the Reader. Results are copied out of it.
    std::string_view text_;
    // Byte offset of the next unread byte; it also gives the place named in errors.
    size_t pos_ = 0;
    // Empty until the first failure, which is how fail recognises a later one.
    std::string error_;
};

void AppendQuoted(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

PrefsDocument ParsePrefsText(std::string_view text) { return Reader(text).Read(); }

// The map is sorted by key, so equal values give the same text whatever the order in which they
// were set.
std::string EncodePrefs(const PrefValues& values) {
    std::string out = "{\n \"format\": " + std::to_string(kPrefsFormat) + ",\n \"values\": {";
    bool first = true;
    for (const auto& [key, v] : values) {
        // The comma goes in front of each entry but the first, since the Reader refuses one after
        // the last.
        out += first ? "\n  " : ",\n  ";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        if (auto* i = std::get_if<int>(&v)) {
            out += std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            char buf[64];
            auto r = FloatToChars(buf, buf + sizeof buf, *f);
            std::string_view num(buf, static_cast<size_t>(r.ptr - buf));
            out += num;
            // Whole floats keep a decimal point so they read back as floats.
            if (num.find_first_of(".eEn") == std::string_view::npos) out += ".0";
        } else {
            AppendQuoted(out, std::get<std::string>(v));
        }
    }
    // With no entries the braces close on the same line, as "values": {}.
    out += first ? "}\n}\n" : "\n }\n}\n";
    return out;
}

// Makes arbitrary bytes fit for a message on one line. The backslash is escaped too, so a byte
// shown as \x07 cannot be confused with those four characters in the input.
std::string PrintableText(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        char ch = bytes[i];
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else if (size_t n = c >= 0x80 ? Utf8Length(bytes, i) : 0;
                   n > 0 && !(c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0)) {
            // Letters beyond ASCII stay readable; the C1 controls (U+0080..U+009F) do not pass.
            out.append(bytes.substr(i, n));
            // The loop adds the last step itself.
            i += n - 1;
        } else {
            // Takes control bytes, 0x7F and malformed bytes one at a time. U+0085, stored as C2
            // 85, comes out as \xc2\x85: C2 is turned away above, and 85 cannot start a sequence.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Steps from sequence to sequence, as a byte inside one would not pass as a start. Empty input is
// valid.
bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        size_t n = Utf8Length(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        size_t n = Utf8Length(bytes, i);
        if (n == 0) {
            // Puts U+FFFD in place of one bad byte and goes on with the next, so a cut-off E2 82
            // yields two of them. Valid input comes back unchanged; otherwise the result can be
            // longer than the input.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace engine
