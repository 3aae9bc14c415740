/*
 * Converts floating point to and from text, with the standard library where it can and with
 * strtof, strtod and snprintf otherwise. Reading first measures how much of the range is a number
 * by from_chars rules, then hands only that part to the C function. Writing searches for the
 * fewest digits that read back as the same float and picks the shorter notation. The portable
 * versions are compiled in both configurations; a feature macro decides what FloatFromChars and
 * FloatToChars call.
 */
#include "engine/base/CharConv.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace engine {

namespace {

// Compares without regard to the case of the text; `word` itself must be lower case. The length
// test keeps the loop from reading past `last`.
bool charConvWordAt(const char* p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// The length of the decimal number (or inf / nan) at the start of [first, last); 0: none.
size_t charConvNumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // Tried before "inf", which would match the same text and stop after three characters.
    if (charConvWordAt(p, last, "infinity")) return static_cast<size_t>(p + 8 - first);
    if (charConvWordAt(p, last, "inf")) return static_cast<size_t>(p + 3 - first);
    if (charConvWordAt(p, last, "nan")) {
        p += 3;
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            // The bracketed part counts only when it is closed: "nan(ab_1)" measures 9, but
            // "nan(ab" measures 3.
            if (q < last && *q == ')') p = q + 1;
        }
        return static_cast<size_t>(p - first);
    }
    const auto digits = [&] {
        const char* s = p;
        while (p < last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        return p > s;
    };
    bool any = digits();
    if (p < last && *p == '.') {
        ++p;
        // digits() stands first because it also moves p; after "1." the other order would
        // short-circuit and leave the fraction of "1.5" unread.
        any = digits() || any;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are numbers, "." and
    // "-" are not.
    if (!any) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        // An exponent mark without digits is not part of the number, so "1e+" measures 1.
        if (!digits()) p = mark;
    }
    return static_cast<size_t>(p - first);
}

template <typename T>
std::from_chars_result charConvParse(const char* first, const char* last, T& value) {
    const size_t n = charConvNumberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    // The copy ends the text for the C functions, since the range need not be null-terminated. It
    // also keeps out forms they would accept by themselves: "0x10" measures 1 and reads as 0.
    const std::string text(first, n);
    // strtof and strtod do not clear errno on success, so an old ERANGE would look like a failure
    // here.
    errno = 0;
    char* end = nullptr;
    // A float is read by strtof directly, because going through double would round twice.
    const T v = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end)
                                         : static_cast<T>(std::strtod(text.c_str(), &end));
    if (errno == ERANGE) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc()};
}

}  // namespace

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value) {
    return charConvParse(first, last, value);
}
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value) {
    return charConvParse(first, last, value);
}

std::to_chars_result PortableFloatToChars(char* first, char* last, float value) {
    char buf[64];
    int n = 0;
    if (std::isnan(value)) {
        n = std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        n = std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the same float, written fixed or
        // scientific, whichever is shorter (fixed on a tie), as std::to_chars does.
        char sci[64];
        int digits = 1;
        // Nine significant digits are enough for any float, so the ninth needs no test. 0.1f
        // already reads back from "1e-01" and stops at one digit.
        for (; digits < 9; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (std::strtof(sci, nullptr) == value) break;
        }
        // Printed again because a loop that runs out leaves the eight-digit text in sci.
        const int sciLength =
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        const char* e = std::strchr(sci, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        // Places after the point that show the same significant digits: 0.1f has one digit and
        // exponent -1, so 1 place; 1.5f has two digits and exponent 0, also 1.
        const int decimals = std::max(0, digits - 1 - exponent);
        n = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
        // 100000 takes six characters fixed and five as "1e+05", so the scientific form wins; 0.1
        // beats "1e-01" the other way.
        if (n < 0 || n > sciLength) {
            std::memcpy(buf, sci, static_cast<size_t>(sciLength));
            n = sciLength;
        }
    }
    // When the text does not fit, nothing is written. On success no terminating zero is added, so
    // callers must use the returned pointer as the end.
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

#ifdef __cpp_lib_to_chars
// <version> supplies the macro tested above, so that include has to stay for the standard
// functions to be chosen.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
// Floating-point from_chars and to_chars are missing (libc++ before 17).
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return PortableFloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return PortableFloatFromChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return PortableFloatToChars(first, last, value);
}
#endif

}  // namespace engine
