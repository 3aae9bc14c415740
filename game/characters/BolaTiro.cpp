/*
 * Flies a cannonball to a target by tween and turns a reflected ball that meets the boss into a
 * strike. A strike also empties the boss's bolaCanhao, which its idle step watches before it goes
 * on to the next shot.
 */
#include "game/characters/BolaTiro.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "game/characters/BossPirata.h"
#include "game/tween/NightTween.h"

namespace game {

void BolaTiro::MoveDirection(engine::SceneObject* target) {
    // The old tween goes before the null check, so a call with a null target drops the flight and
    // starts no other.
    if (nightTween) {
        nightTween->SetActive(false);
        engine::Destroy(nightTween.get());
        nightTween.reset();
    }
    if (!target) return;
    NightTweenParams params = NightTweenParams::New();
    params.Property(NTPropType::transformPosition, target->transform().position()).Ease(ease);
    nightTween = NightTween::Create(&gameObject(), speed, params);
}

void BolaTiro::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("boss") || !rebateu) return;
    gameObject().SetActive(false);
    if (!bossPirata) return;
    bossPirata->Hit();
    bossPirata->bolaCanhao.reset();
    bossPirata->acertouTiro = false;
    rebateu = false;
}

void BolaTiro::OnDisable() { StopAllRoutines(); }

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::BolaTiro, "BolaTiro", s) {
    using T = game::BolaTiro;
    s.field("ease", &T::ease)
        .field("speed", &T::speed)
        .field("bossPirata", &T::bossPirata)
        .field("rebateu", &T::rebateu);
}
