/*
 * Registers the two clip components; showMaskGraphic is the only field either of them exposes
 * here.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::RectMask2D, "RectMask2D", s) {}
ORVIK_REGISTER_COMPONENT(engine::Mask, "Mask", s) {
    s.field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
