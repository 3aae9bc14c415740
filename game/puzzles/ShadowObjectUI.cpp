/*
 * Keeps a shadow image under a UI picture. OnEnable copies the picture's position, scale, size and
 * sprite and picks the drop and the particle size from the item's weight; Start puts Resume on the
 * game master's list, and Resume then follows the picture. Each step places the shadow from the
 * picture's current position plus moveDownOffset, so nothing builds up in the shadow's own
 * position. The offset goes back to zero on enabling and stays there until speed is raised.
 */
#include "game/puzzles/ShadowObjectUI.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace game {

// Any value other than 0 and 1, negative ones included, gets the smallest drop.
float ShadowObjectUI::MoveDownFor(int peso) {
    switch (peso) {
        case 0:
            return 16.0f;
        case 1:
            return 12.0f;
        default:
            return 8.0f;
    }
}

float ShadowObjectUI::ParticleSizeFor(int peso) {
    switch (peso) {
        case 0:
            return 0.65f;
        case 1:
            return 0.85f;
        default:
            return 1.0f;
    }
}

void ShadowObjectUI::OnEnable() {
    if (!uiShadowIMG) uiShadowIMG = gameObject().GetComponent<engine::Image>();
    // Cleared before the early return below, so a shadow enabled without a picture also loses the
    // drop of its last use.
    offsetMove = {0.0f, 0.0f};
    moveDownOffset = {0.0f, 0.0f};
    speed = 0.0f;
    if (!uiMovableTransf) return;
    engine::SceneObject& picture = uiMovableTransf->gameObject();
    uiMovableIMG = picture.GetComponent<engine::Image>();
    transform().setLocalPosition(picture.transform().localPosition());
    transform().setLocalScale(picture.transform().localScale());
    if (uiShadowIMG && uiMovableIMG) uiShadowIMG->sprite = uiMovableIMG->sprite;
    if (auto* own = gameObject().GetComponent<engine::RectTransform>())
        own->setSizeDelta(uiMovableTransf->sizeDelta());
    auto* moving = picture.GetComponent<MoveObjectsUI>();
    objClicked = moving ? moving->clickedGO : nullptr;
    // Without the flag, each further enabling would append the same systems again.
    if (!collected_) {
        for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
            if (&ps->gameObject() != &gameObject()) particles.push_back(ps);
        }
        collected_ = true;
    }
    auto* chave = objClicked ? objClicked->GetComponent<ChaveClass>() : nullptr;
    // An item that is missing or has no ChaveClass counts as weight 0: the largest drop, 16, and
    // the smallest particles, 0.65.
    const int peso = chave ? static_cast<int>(chave->pesoObject) : 0;
    moveDown = MoveDownFor(peso);
    if (!particles.empty() && particles.front())
        particles.front()->startSize = ParticleSizeFor(peso);
}

void ShadowObjectUI::Start() {
    if (GameMaster* gm = GameMaster::Instance()) gm->Resume.Add(*this, &ShadowObjectUI::Resume);
}

void ShadowObjectUI::Resume() {
    if (!uiMovableTransf || !uiMovableTransf->gameObject().activeInHierarchy()) return;
    engine::Transform& picture = uiMovableTransf->transform();
    transform().setLocalScale(picture.localScale());
    // At speed 1 and a 0.02 s frame the step is 1 * 20 * 0.02 = 0.4, so a drop of 16 takes 40
    // frames; MoveTowards stops at the target instead of passing it.
    moveDownOffset = engine::Vector2::MoveTowards(moveDownOffset, {0.0f, -moveDown},
                                                  speed * 20.0f * engine::Time::deltaTime());
    const engine::Vector3 p = picture.localPosition();
    transform().setLocalPosition({p.x + moveDownOffset.x, p.y + moveDownOffset.y, 0.0f});
    transform().setLocalRotation(picture.localRotation());
}

ORVIK_REGISTER_COMPONENT(game::ShadowObjectUI, "ShadowObjectUI", s) {
    s.field("offset", &ShadowObjectUI::offset)
        .field("offsetMove", &ShadowObjectUI::offsetMove)
        .field("uiMovableIMG", &ShadowObjectUI::uiMovableIMG)
        .field("uiShadowIMG", &ShadowObjectUI::uiShadowIMG)
        .field("objClicked", &ShadowObjectUI::objClicked)
        .field("uiMovableTransf", &ShadowObjectUI::uiMovableTransf)
        .field("moveDownOffset", &ShadowObjectUI::moveDownOffset)
        .field("particles", &ShadowObjectUI::particles)
        .field("speed", &ShadowObjectUI::speed)
        .field("moveDown", &ShadowObjectUI::moveDown);
}

}  // namespace game
