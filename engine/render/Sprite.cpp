/*
 * Builds sprites from PNG or SVG files, or as plain rectangles, without decoding the picture.
 * LoadFromFile picks a size reader by extension, checks the size against the limits and then lets
 * readSettings override pixels per unit and pivot from a JSON file beside the picture. The helpers
 * report failure by returning false with `error` filled, and LoadFromFile then returns null, so a
 * half-filled sprite never gets out.
 */
#include "engine/render/Sprite.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

namespace {

std::string readAll(const std::filesystem::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string data(limit, '\0');
    in.read(data.data(), static_cast<std::streamsize>(limit));
    // Shrinks the buffer to what was really read; a file that cannot be opened gives an empty
    // string.
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Width and height of a PNG from its header chunk.
bool pngSize(const std::filesystem::path& file, int& w, int& h, std::string& error) {
    std::string head = readAll(file, 24);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The length test must come first, because compare throws when its start lies past the end.
    // The signature takes bytes 0 to 7, the chunk length 8 to 11 and the chunk name 12 to 15.
    if (head.size() < 24 || head.compare(0, 8, std::string(kSignature, 8)) != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        error = file.string() + ": not a PNG picture";
        return false;
    }
    // Joins four bytes, highest first: 00 00 01 00 gives 256. Going through unsigned char keeps
    // bytes from 0x80 up from being sign-extended where char is signed.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(head[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(head[at + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

// Larger pictures are refused: the drawing would rasterise or decode them at this size.
constexpr double kMaxPicturePixels = 16384;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The quoted value of attribute `attr` in the root tag. Scanned by hand: a regular expression
// recurses once per character on a long value.
std::optional<std::string> svgAttribute(const std::string& tag, const std::string& attr) {
    for (size_t pos = tag.find(attr); pos != std::string::npos; pos = tag.find(attr, pos + 1)) {
        // The name must follow a blank, so looking for "width" passes over "stroke-width". The '='
        // test below likewise passes over longer names that merely begin with it.
        if (pos == 0 || !isSpace(tag[pos - 1])) continue;
        size_t p = pos + attr.size();
        while (p < tag.size() && isSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && isSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const size_t close = tag.find(tag[p], p + 1);
        // Without a closing quote the rest of the tag cannot be split into attributes, so the
        // search ends.
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(p + 1, close - p - 1);
    }
    return std::nullopt;
}

// Numbers separated by blanks or commas, each small enough to convert to int; `suffix` may
// follow each.
std::vector<double> svgNumbers(const std::string& text, const char* suffix = "") {
    std::vector<double> out;
    const char* p = text.c_str();
    for (;;) {
        while (isSpace(*p) || *p == ',') ++p;
        if (*p == '\0') return out;
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // When strtod reads nothing, `end` stays at `p` and the loop would never advance. One bad
        // token discards the whole list, so callers need only check the count. The 1e9 limit stays
        // below the largest 32-bit int, even after rounding.
        if (end == p || !std::isfinite(v) || std::abs(v) > 1e9) return {};
        p = end;
        if (*suffix && std::strncmp(p, suffix, std::strlen(suffix)) == 0) p += std::strlen(suffix);
        out.push_back(v);
    }
}

// Reads a length attribute ("64", "64px", "64.5") of the root <svg> element.
bool svgLength(const std::string& tag, const char* attr, float& out) {
    auto value = svgAttribute(tag, attr);
    if (!value) return false;
    const auto n = svgNumbers(*value, "px");
    // Takes exactly one positive number. "64px" gives 64, while "100%" stops at the '%' and yields
    // an empty list, which sends svgSize on to the view box.
    if (n.size() != 1 || !(n[0] > 0.0)) return false;
    out = static_cast<float>(n[0]);
    return true;
}

// Size of an SVG from its root element: width/height, else the view box.
bool svgSize(const std::filesystem::path& file, int& w, int& h, std::string& error) {
    // Only the first 64 KiB are searched, so the root element has to begin within them.
    std::string text = readAll(file, 64 * 1024);
    auto start = text.find("<svg");
    if (start == std::string::npos) {
        error = file.string() + ": not an SVG picture (no <svg> element)";
        return false;
    }
    auto end = text.find('>', start);
    std::string tag =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    float fw = 0, fh = 0;
    // Both lengths must be readable; one alone is ignored in favour of the view box. Adding 0.5
    // rounds to the nearest pixel: 64.5 becomes 65. A width of 0.3 becomes 0, which LoadFromFile
    // refuses.
    if (svgLength(tag, "width", fw) && svgLength(tag, "height", fh)) {
        w = static_cast<int>(fw + 0.5f);
        h = static_cast<int>(fh + 0.5f);
        return true;
    }
    if (auto box = svgAttribute(tag, "viewBox")) {
        const auto n = svgNumbers(*box);
        if (n.size() == 4) {
            // The last two of the four numbers are the width and height: "0 0 24 32" gives 24 by
            // 32.
            w = static_cast<int>(n[2] + 0.5);
            h = static_cast<int>(n[3] + 0.5);
            if (w > 0 && h > 0) return true;
        }
    }
    error = file.string() + ": the <svg> element has neither width and height nor a viewBox";
    return false;
}

// For hub.png, "hub.png.sprite.json" is tried before "hub.sprite.json", so a PNG and an SVG with
// the same stem can have separate settings. Having neither file is fine and keeps the defaults.
bool readSettings(const std::filesystem::path& file, Sprite& s, std::string& error) {
    std::filesystem::path side = file;
    side += ".sprite.json";
    std::filesystem::path alt = file.parent_path() / (file.stem().string() + ".sprite.json");
    const std::filesystem::path* found = nullptr;
    if (std::filesystem::exists(side))
        found = &side;
    else if (std::filesystem::exists(alt))
        found = &alt;
    if (!found) return true;
    std::string readError;
    auto doc = ReadJsonFile(*found, readError);
    if (!doc || !doc->is_object()) {
        // A null document means reading failed and readError holds the reason; otherwise the JSON
        // was read but is not an object.
        error = doc ? found->string() + ": expected a JSON object with pixelsPerUnit and pivot"
                    : readError;
        return false;
    }
    const nlohmann::json& j = *doc;
    // Bounded, so that a picture's size in world units stays finite.
    auto within = [](const nlohmann::json& v, double lo, double hi) {
        // The type test comes first because get<double>() throws on a value such as a string.
        return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
    };
    if (j.contains("pixelsPerUnit")) {
        if (!within(j["pixelsPerUnit"], 1e-3, 1e6) || j["pixelsPerUnit"].get<float>() <= 0.0f) {
            error = found->string() + ": /pixelsPerUnit: expected a number above 0";
            return false;
        }
        s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    if (j.contains("pivot")) {
        const auto& p = j["pivot"];
        if (!p.is_array() || p.size() != 2 || !within(p[0], -1e3, 1e3) ||
            !within(p[1], -1e3, 1e3)) {
            error = found->string() + ": /pivot: expected [x, y] in 0..1";
            return false;
        }
        s.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    return true;
}

}  // namespace

bool Sprite::isVector() const { return file.extension() == ".svg"; }

std::shared_ptr<Sprite> Sprite::Create(int w, int h, float ppu, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->pixelWidth = w;
    s->pixelHeight = h;
    // worldSize divides by this value, so zero, a negative or NaN is replaced with 100.
    s->pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& file, Resources& res,
                                             std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->file = file;
    s->name = file.stem().string();
    std::error_code ec;
    // The error_code overload reports failure through `ec` instead of throwing; the full path then
    // serves as the name. Otherwise sprites/hub.svg under the root becomes "sprites/hub", with
    // forward slashes on every platform.
    auto rel = std::filesystem::relative(file, res.root(), ec);
    s->contentPath = ec ? file.string() : rel.replace_extension().generic_string();
    bool ok = false;
    // The comparison is case-sensitive, so ".PNG" ends in the error branch.
    if (file.extension() == ".png")
        ok = pngSize(file, s->pixelWidth, s->pixelHeight, error);
    else if (file.extension() == ".svg")
        ok = svgSize(file, s->pixelWidth, s->pixelHeight, error);
    else
        error = file.string() + ": a sprite must be an .svg or .png picture";
    if (!ok) return nullptr;
    // Also stops a PNG size with its top bit set, which turns negative when converted to int.
    if (s->pixelWidth <= 0 || s->pixelHeight <= 0) {
        error = file.string() + ": the picture has no size";
        return nullptr;
    }
    // Each side is tested separately: 16384 passes, 16385 is refused.
    if (s->pixelWidth > kMaxPicturePixels || s->pixelHeight > kMaxPicturePixels) {
        error = file.string() + ": the picture is larger than " +
                std::to_string(static_cast<int>(kMaxPicturePixels)) + " pixels on a side";
        return nullptr;
    }
    if (!readSettings(file, *s, error)) return nullptr;
    return s;
}

}  // namespace engine
