#include "engine/render/Sprite.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::string readAll(const std::filesystem::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string data(limit, '\0');
    in.read(data.data(), static_cast<std::streamsize>(limit));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// Width and height of a PNG from its header chunk.
bool pngSize(const std::filesystem::path& file, int& w, int& h, std::string& error) {
    std::string head = readAll(file, 24);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (head.size() < 24 || head.compare(0, 8, std::string(kSignature, 8)) != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        error = file.string() + ": not a PNG picture";
        return false;
    }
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

// Reads a length attribute ("64", "64px", "64.5") of the root <svg> element.
bool svgLength(const std::string& tag, const char* attr, float& out) {
    std::regex re(std::string("\\s") + attr + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return false;
    out = std::stof(m[1].str());
    return out > 0.0f;
}

// Size of an SVG from its root element: width/height, else the view box.
bool svgSize(const std::filesystem::path& file, int& w, int& h, std::string& error) {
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
    if (svgLength(tag, "width", fw) && svgLength(tag, "height", fh)) {
        w = static_cast<int>(std::lround(fw));
        h = static_cast<int>(std::lround(fh));
        return true;
    }
    std::regex viewBox(
        "viewBox\\s*=\\s*[\"']\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    std::smatch m;
    if (std::regex_search(tag, m, viewBox)) {
        w = static_cast<int>(std::lround(std::stof(m[3].str())));
        h = static_cast<int>(std::lround(std::stof(m[4].str())));
        if (w > 0 && h > 0) return true;
    }
    error = file.string() + ": the <svg> element has neither width and height nor a viewBox";
    return false;
}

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
    std::ifstream in(*found);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = found->string() + ": expected a JSON object with pixelsPerUnit and pivot";
        return false;
    }
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0.0f) {
            error = found->string() + ": /pixelsPerUnit: expected a number above 0";
            return false;
        }
        s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    if (j.contains("pivot")) {
        const auto& p = j["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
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
    auto rel = std::filesystem::relative(file, res.root(), ec);
    s->contentPath = ec ? file.string() : rel.replace_extension().generic_string();
    bool ok = false;
    if (file.extension() == ".png")
        ok = pngSize(file, s->pixelWidth, s->pixelHeight, error);
    else if (file.extension() == ".svg")
        ok = svgSize(file, s->pixelWidth, s->pixelHeight, error);
    else
        error = file.string() + ": a sprite must be an .svg or .png picture";
    if (!ok) return nullptr;
    if (s->pixelWidth <= 0 || s->pixelHeight <= 0) {
        error = file.string() + ": the picture has no size";
        return nullptr;
    }
    if (!readSettings(file, *s, error)) return nullptr;
    return s;
}

}  // namespace engine
