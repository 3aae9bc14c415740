#pragma once

namespace game {

// The properties a tween can drive, by the value kind of their end value:
// 3D vector (0, 2, 4, 7, 8), rotation (1), colour (3, 11), 2D vector (5, 6, 9), float (10).
enum class NTPropType : int {
    transformPosition = 0,
    transformRotation = 1,
    transformLocalScale = 2,
    uiTextColor = 3,
    transformEulerAngles = 4,
    rectTransformAnchoredPosition = 5,
    rectTransformSizeDelta = 6,
    rectTransformScale = 7,
    transformLocalPosition = 8,
    transformLocalPosition2D = 9,
    canvasGroupAlpha = 10,
    spriteRendererColor = 11,
};

inline constexpr int kNTPropTypeCount = 12;

}  // namespace game
