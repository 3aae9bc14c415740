/*
 * Stores a material's named floats and colours and loads them from a JSON file. Loading first
 * rejects a file that is unreadable, not an object or of another kind, then walks the keys and
 * gathers problems in a LoadReport. A material is returned only if that report stays clean;
 * otherwise the caller gets null and the text in error.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/serialize/FieldCodec.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

// "_Color" is always present because it lives in the color member, not in the map; GetColor and
// SetColor redirect it the same way.
bool Material::HasProperty(const std::string& property) const {
    return floats_.count(property) > 0 || colors_.count(property) > 0 || property == "_Color";
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    // An unset colour reads as white, so use HasProperty to tell it from one set to white.
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color")
        color = value;
    else
        colors_[property] = value;
}

std::shared_ptr<Material> Material::LoadFromFile(const std::filesystem::path& file, Resources& res,
                                                 std::string& error) {
    auto doc = ReadJsonFile(file, error);
    if (!doc) return nullptr;
    const Json& j = *doc;
    const std::string f = file.string();
    if (!j.is_object()) {
        error = f + ": not a JSON object";
        return nullptr;
    }
    // contains comes first because operator[] on a const Json object requires the key to exist.
    if (!j.contains("kind") || j["kind"] != "Material") {
        error = f + ": /kind: expected \"Material\" (this file is not a material)";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    std::error_code ec;
    // The error_code overload reports failure without throwing, and the full path then serves
    // instead. Under the root, Materials/Sprite_Glow.json becomes "Materials/Sprite_Glow", with
    // forward slashes on each platform.
    auto rel = std::filesystem::relative(file, res.root(), ec);
    m->contentPath = ec ? f : rel.replace_extension().generic_string();
    m->name = file.stem().string();
    LoadReport report;
    LoadContext ctx;
    ctx.file = f;
    ctx.report = &report;
    for (auto& [key, value] : j.items()) {
        // Keys starting with "//" are skipped, which lets a file carry comments.
        if (key == "kind" || key.starts_with("//")) continue;
        if (key == "shader") {
            FieldCodec<std::string>::read(value, m->shader, ctx, "/shader");
        } else if (key == "color") {
            FieldCodec<Color>::read(value, m->color, ctx, "/color");
        } else if (key == "floats") {
            if (!value.is_object()) {
                // Reading goes on after an error, so one load can report several problems.
                ctx.error("/floats", "expected an object of named numbers");
                continue;
            }
            for (auto& [name, v] : value.items()) {
                double number = 0;
                // A rejected number is not stored; its error makes the whole load fail below.
                if (ReadNumber(v, number, ContentLimits::kMaxNumber, ctx, "/floats/" + name))
                    m->floats_[name] = static_cast<float>(number);
            }
        } else if (key == "colors") {
            if (!value.is_object()) {
                ctx.error("/colors", "expected an object of named colours");
                continue;
            }
            for (auto& [name, v] : value.items()) {
                Color c;
                FieldCodec<Color>::read(v, c, ctx, "/colors/" + name);
                m->colors_[name] = c;
            }
        } else {
            ctx.error("/" + key, "unknown key (expected kind, shader, color, floats or colors)");
        }
    }
    if (!report.ok()) {
        error = report.text();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return m;
}

}  // namespace engine
