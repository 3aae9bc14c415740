/*
 * Hashes UTF-8 text to a stable 32-bit number. SafeHashCode decodes one code point at a time,
 * splits those above U+FFFF into two UTF-16 units, and folds each unit into the running hash in
 * text order.
 */
#include "game/core/GameUtils.h"

namespace game {

namespace {

constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Decodes one code point starting at `pos` and advances past it. A malformed sequence yields
// U+FFFD and consumes its lead byte plus the continuation bytes that were valid so far.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80u) {
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        extra = 1;
        code = lead & 0x1Fu;
        // Smallest value that needs this length; it exposes overlong forms. C0 80 decodes to 0,
        // below 0x80, and so becomes U+FFFD.
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it starts the next code point: C3 41 gives
        // U+FFFD, then A.
        if (pos >= text.size() || !IsContinuation(static_cast<unsigned char>(text[pos]))) {
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate) {
        return kReplacement;
    }
    return code;
}

std::uint32_t Mix(std::uint32_t hash, std::uint32_t codeUnit) {
    // Only the low byte counts, so U+0141 hashes like A (0x41). Unsigned arithmetic makes the
    // overflow wrap.
    return (hash ^ (codeUnit & 0xFFu)) * kFnvPrime;
}

}  // namespace

std::int32_t GameUtils::SafeHashCode(std::string_view data) {
    std::uint32_t hash = kFnvOffsetBasis;
    size_t pos = 0;
    while (pos < data.size()) {
        const char32_t code = DecodeUtf8(data, pos);
        if (code >= 0x10000) {
            // U+1F600 leaves offset 0xF600, giving units D83D and DE00.
            const char32_t offset = code - 0x10000;
            hash = Mix(hash, 0xD800u + static_cast<std::uint32_t>(offset >> 10));
            hash = Mix(hash, 0xDC00u + static_cast<std::uint32_t>(offset & 0x3FFu));
        } else {
            hash = Mix(hash, static_cast<std::uint32_t>(code));
        }
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace game
