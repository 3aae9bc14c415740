/*
 * Reads numbers, integers, number lists and colours out of parsed JSON, checking kind and range
 * before anything is stored. The readers build on each other: a colour given as a list goes
 * through ReadFloats, which hands each element to ReadNumber. A failure is reported through the
 * LoadContext under the JSON path, and the field being read keeps the value it had.
 */
#include "engine/serialize/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::string NumberText(double v) {
    char buf[32];
    // Whole numbers below 1e15 print in full, so 1000000 gives "1000000" and not "1e+06". The
    // bound also keeps the text within buf; 1e30 takes the other branch and gives "1e+30".
    if (std::abs(v) < 1e15 && v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// FieldRule::Size() gives "a size above 0 up to 100000".
std::string FieldRule::expected() const {
    return std::string(what) +
           (minExcluded ? " above " + NumberText(min) + " up to "
                        : " from " + NumberText(min) + " to ") +
           NumberText(max);
}

bool ReadNumber(const Json& j, double& out, double limit, const LoadContext& ctx,
                const std::string& path) {
    if (!j.is_number()) {
        ctx.error(path, "expected a number, got " + JsonKindName(j));
        return false;
    }
    const double v = j.get<double>();
    // NaN compares false with everything, so the limit test alone would let it through.
    if (!std::isfinite(v) || std::abs(v) > limit) {
        ctx.error(path, "expected a number from " + NumberText(-limit) + " to " +
                            NumberText(limit) + ", got " + NumberText(v));
        return false;
    }
    out = v;
    return true;
}

bool ReadInteger(const Json& j, std::int64_t& out, std::int64_t lo, std::int64_t hi,
                 const LoadContext& ctx, const std::string& path) {
    // A value written as 3.0 is stored as a float and is refused here, although it is whole.
    if (!j.is_number_integer()) {
        ctx.error(path, "expected an integer, got " + JsonKindName(j));
        return false;
    }
    const std::string range = "an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    // The parser stores non-negative integers as unsigned. They are compared as unsigned because
    // 18446744073709551615 read as int64 would become -1 and could pass for a value in range.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                          : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
    if (!fits) {
        ctx.error(path, "expected " + range + ", got " + j.dump());
        return false;
    }
    out = j.is_number_unsigned() ? static_cast<std::int64_t>(j.get<std::uint64_t>())
                                 : j.get<std::int64_t>();
    return true;
}

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const LoadContext& ctx,
                const std::string& path, double limit) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error(path, "expected a list of " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                            " numbers, got " + JsonKindName(j) +
                            (j.is_array() ? " of " + std::to_string(j.size()) : ""));
        return false;
    }
    // Elements are stored as they pass, so a bad third one leaves the first two already written.
    // Callers therefore pass a scratch array and use it only on true. After a list shorter than
    // maxCount, the remaining slots keep the caller's initial values.
    for (size_t i = 0; i < j.size(); ++i) {
        double v = 0;
        if (!ReadNumber(j[i], v, limit, ctx, path + "/" + std::to_string(i))) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

void FieldCodec<Color>::read(const Json& j, Color& out, const LoadContext& ctx,
                             const std::string& path) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The digits are checked first because strtol stops at a bad character without reporting
        // it.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex)
            return ctx.error(path,
                             "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // "#ff8000" gives 1, 128/255 (about 0.502), 0 and an alpha of 1.
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    // The last 1 makes a three-number colour opaque.
    float v[4] = {1, 1, 1, 1};
    if (ReadFloats(j, v, 3, 4, ctx, path)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
