#pragma once

#include "engine/scene/Component.h"

namespace engine {

// What an interface walk needs to know about a component, found by its registered type name
// (one lookup per type, then a pointer compare) instead of a chain of failed dynamic casts.
enum class UiComponentKind { Other, RectTransform, CanvasGroup, ClipMask, Graphic };

UiComponentKind KindOf(const Component& c);

}  // namespace engine
