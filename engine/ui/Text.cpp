/*
 * Supplies the string to draw, upper-cased on request without changing the stored text. The
 * conversion works directly on UTF-8 bytes for ASCII, Latin-1 and basic Cyrillic letters, and
 * copies other bytes as they are.
 */
#include "engine/ui/Text.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

// Each branch writes as many bytes as it reads, so the length is unchanged. A lead byte at the
// very end of the string has no partner and is copied alone.
std::string Text::ToUpperUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // Latin-1 supplement: à..þ (except ÷) map to À..Þ, 32 code points lower.
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            // é (C3 A9) becomes É (C3 89), while ß and ÿ fall outside the range and stay.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            ++i;
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < s.size()) {
            // Cyrillic а..я and ѐ..џ.
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d - 0x20);
            } else if (c == 0xD1 && d >= 0x80 && d <= 0x8F) {
                // The capitals of р..я sit under the other lead byte: р (D1 80) becomes Р (D0 A0).
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
            } else if (c == 0xD1 && d >= 0x90 && d <= 0x9F) {
                // ё (D1 91) becomes Ё (D0 81).
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d - 0x10);
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Text::displayText() const { return upperCase ? ToUpperUtf8(text) : text; }

ORVIK_REGISTER_COMPONENT(engine::Text, "Text", s) {
    Graphic::DescribeGraphic(s);
    s.field("text", &Text::text)
        .field("fontSize", &Text::fontSize, FieldRule{0, 1000, false, "a font size"})
        .field("upperCase", &Text::upperCase)
        .field("alignment", &Text::alignment)
        .field("fontStyle", &Text::fontStyle)
        .field("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine
