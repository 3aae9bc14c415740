#include "game/localization/LocalizedTextDebug.h"

#include "engine/base/ClassStatics.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LanguageManager.h"

ORVIK_REGISTER_COMPONENT(game::LocalizedTextDebug, "LocalizedTextDebug", s) {
    // Takes over the fields registered for the base, so only the two speeds are added here.
    s.base("LocalizedText")
        .field("moveSpeed", &game::LocalizedTextDebug::moveSpeed)
        .field("spacingMult", &game::LocalizedTextDebug::spacingMult);
}

namespace game {

namespace {

[[maybe_unused]] const int kResetInstance =
    engine::ClassStatics::Register([] { LocalizedTextDebug::instance.reset(); });

}  // namespace

void LocalizedTextDebug::Awake() {
    instance = this;
    // The base version still has to run, since it takes the key and registers for language
    // changes.
    LocalizedText::Awake();
}

void LocalizedTextDebug::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Without the instance test, one key press would advance the language once for each such
    // object.
    if (instance.get() == this && Input::GetKeyDown(KeyCode::P)) {
        LanguageManager::SetLanguage(LanguageManager::currentLanguageIndex() + 1);
    }
    if (instance.get() == this && Input::GetKeyDown(KeyCode::O)) {
        LanguageManager::SetLanguage(LanguageManager::currentLanguageIndex() - 1);
    }

    engine::Vector2 direction{0.0f, 0.0f};
    if (Input::GetKey(KeyCode::LeftArrow)) direction.x -= 1.0f;
    if (Input::GetKey(KeyCode::RightArrow)) direction.x += 1.0f;
    if (Input::GetKey(KeyCode::UpArrow)) direction.y += 1.0f;
    if (Input::GetKey(KeyCode::DownArrow)) direction.y -= 1.0f;
    // U and I nudge sideways at a multiple of the arrow speed, for lining texts up.
    float sideways = 0.0f;
    if (Input::GetKey(KeyCode::U)) sideways -= 1.0f;
    if (Input::GetKey(KeyCode::I)) sideways += 1.0f;
    // Opposite keys cancel to zero and end here as well.
    if (direction == engine::Vector2{0.0f, 0.0f} && sideways == 0.0f) return;
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const float step = engine::Time::deltaTime() * moveSpeed;
        rect->setAnchoredPosition(rect->anchoredPosition() + direction * step +
                                  engine::Vector2{sideways * step * spacingMult, 0.0f});
    }
}

}  // namespace game
