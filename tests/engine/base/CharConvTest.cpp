/*
 * Feeds the same input to the portable conversions and to the standard ones and takes the standard
 * library's answer as the expected value, so it builds only where that library has the
 * floating-point versions.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/CharConv.h"

namespace {

// The stand-ins for a library without floating-point from_chars / to_chars must give the same
// value, error and end as the standard functions, or a saved game written by one build reads
// differently in the other.
TEST(CharConv, PortableReadingMatchesTheStandardLibrary) {
    for (std::string_view text :
         {"0",     "1",   "-2.5", "0.1",      "1e10", "1E-3",  "3.4028235e38", "1e39",   "-1e39",
          "1e-50", "inf", "-inf", "INFINITY", "nan",  "12abc", ".5",           "5.",     "1e",
          "1e+",   "+1",  " 1",   "-",        "",     "0x10",  "abc",          "1.5e+3x"}) {
        SCOPED_TRACE(std::string(text));
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Both start from the same value, so a failed read has to leave its target alone, as
        // std::from_chars does: "abc" must end with 7 in both.
        float mine = 7.0f, theirs = 7.0f;
        auto a = engine::PortableFloatFromChars(first, last, mine);
        auto b = std::from_chars(first, last, theirs);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - first, b.ptr - first);
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(mine));
        } else {
            EXPECT_EQ(mine, theirs);
        }
        // Read again as double, since the limits differ: 1e39 is out of range for float but fits
        // here.
        double md = 7.0, td = 7.0;
        auto c = engine::PortableFloatFromChars(first, last, md);
        auto d = std::from_chars(first, last, td);
        EXPECT_EQ(c.ec, d.ec);
        EXPECT_EQ(c.ptr - first, d.ptr - first);
        if (!std::isnan(td)) {
            EXPECT_EQ(md, td);
        }
    }
}

TEST(CharConv, PortableWritingMatchesTheStandardLibrary) {
    for (float v :
         {0.0f, -0.0f, 1.0f, -2.5f, 0.1f, 100.0f, 1e20f, 1e-3f, 1.0e-4f, 123456.78f, 3.4028235e38f,
          1.17549435e-38f, 1.0f / 3.0f, 16777216.0f, 0.3f, INFINITY, -INFINITY}) {
        char mine[64], theirs[64];
        auto a = engine::PortableFloatToChars(mine, mine + sizeof mine, v);
        auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
        // Compared as text, which also tells -0 from 0 and shows the choice between plain and
        // exponent form.
        EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr)) << v;
    }
    // One character too short for "123".
    char tiny[2];
    EXPECT_EQ(engine::PortableFloatToChars(tiny, tiny + sizeof tiny, 123.0f).ec,
              std::errc::value_too_large);
}

}  // namespace
