#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A string drawn in the object's rectangle, wrapped to its width.
class Text : public Graphic {
    ORVIK_COMPONENT("Text")
  public:
    std::string text;
    int fontSize = 24;
    bool upperCase = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;

    // The string as drawn (upper-cased when asked; UTF-8 aware for Latin letters).
    std::string displayText() const;
    static std::string ToUpperUtf8(const std::string& s);
};

}  // namespace engine

ORVIK_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                 {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6},
                 {"LowerCenter", 7}, {"LowerRight", 8});
ORVIK_ENUM_NAMES(engine::FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2},
                 {"BoldAndItalic", 3});
