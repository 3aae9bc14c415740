#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Resources;

// Drawing settings shared by renderers ("Materials/Sprite_Glow"): a shader name, a colour and
// named float properties. Renderers hand out a per-instance copy on first write, so setting
// "_Outline" on one item never lights up the others.
//
// File: { "kind": "Material", "shader": "Sprite/Glow", "color": [1, 1, 1, 1],
//         "floats": { "_Outline": 0, "_OutlineSize": 4 }, "colors": { "_OutlineColor": "#ffe680" }
//         }
class Material {
  public:
    std::string contentPath;
    std::string name = "Sprite/Default";
    std::string shader = "Sprite/Default";
    Color color = Color::white();

    bool HasProperty(const std::string& property) const;
    float GetFloat(const std::string& property) const;  // 0 when unset
    void SetFloat(const std::string& property, float value);
    Color GetColor(const std::string& property) const;  // "_Color" is the main colour
    void SetColor(const std::string& property, Color value);
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }

    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<Material> LoadFromFile(const std::filesystem::path& file, Resources& res,
                                                  std::string& error);

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
