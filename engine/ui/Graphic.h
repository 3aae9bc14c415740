#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas inside its object's rectangle.
class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn on (nearest in its parents).
    Canvas* canvas() const;
    // Whether a screen point hits this graphic (inside its rectangle and any clipping mask).
    bool Raycast(Vector2 screenPoint) const;
    // Whether ray casts may find this graphic at all (particles never are).
    virtual bool acceptsRaycasts() const { return true; }
    // Colour with the selectable tint and the canvas groups' alpha applied.
    Color drawColor() const;

    // A tint on top of `color`, used by buttons and toggles for their states (so the colour that
    // game code sets is never overwritten).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    void setTintAlpha(float a) { tint_.a = a; }

    void OnEnable() override;

    template <class T>
    static void DescribeGraphic(Schema<T>& s) {
        s.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

  private:
    Color tint_ = Color::white();
};

}  // namespace engine
