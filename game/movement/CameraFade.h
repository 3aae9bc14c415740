#pragma once

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class EventClick;
class GameMaster;
class InfosTrigger;

// The screen transitions, on the camera rig: a near-black sprite in front of the camera and an
// interface overlay (`canvasOver`, with a group alpha) fade together. A fade-out covers the
// screen before a door's scene change or a world change, which runs while the screen is dark;
// the fade-in uncovers it and hands control back. It is also the book list's entry: the full
// world change (into the van too), or, for the current world's entry, hiding a hub root that
// is shown over the world. The scene
// starts covered; its first fade-in begins a second after the rig is enabled.
class CameraFade : public engine::Behaviour {
    ORVIK_COMPONENT("CameraFade")
  public:
    // Hub overlay fades of the world buttons.
    static constexpr float kHubFadeSeconds = 0.5f;

    // Scene settings.
    float fadeTime = 2.0f;
    engine::Color fadeColorIn{0.01f, 0.01f, 0.01f, 1.0f};
    engine::Color fadeColorOut{0.01f, 0.01f, 0.01f, 0.0f};
    engine::Ref<engine::SpriteRenderer> spriteFade;
    engine::Ref<engine::SceneObject> canvasOver;  // carries a CanvasGroup

    // The transition under way is a scene change (a door), a world change; the scene change
    // carries no dragged item.
    bool changeScene = false;
    bool changeWorld = false;
    bool noItem = false;
    // A fade-out has begun and its fade-in has not finished; taps are ignored meanwhile.
    bool isFading = false;
    engine::Ref<InfosTrigger> infosTriggers;      // the door being passed
    engine::Ref<engine::SceneObject> goRecieved;  // the world button being served
    engine::Ref<GameMaster> gm;
    engine::Ref<EventClick> evntClick;

    // A world button (an object with a UiWorldButton; nothing hides the hub overlay). Ignored
    // during a boss fight, the intro tutorial's start or while the screen is not clear.
    void ChangeWorld(engine::SceneObject* buttonClicked);
    // The same for a caller that covered the screen itself (the start of the game): the call
    // is taken although the screen is dark, and the fade-out goes straight to the world change.
    void ChangeWorldCovered(engine::SceneObject* buttonClicked);
    void DesactiveHub() { ChangeWorld(nullptr); }
    void StartFadeOut();
    void StartFadeIn();
    engine::Routine FadeOut();
    engine::Routine FadeIn();
    engine::Routine CheckToShakeCamera();

    // The fade sprite's alpha (kept here too when the scene has no sprite).
    float alpha() const;
    void SetAlpha(float value);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void TakeReferences();
    void ServeButton(engine::SceneObject* buttonClicked, bool covered);
    void SetRaycasters(bool on);
    void ApplyAlpha(float value);
    engine::Routine FadeGroup(engine::Ref<engine::SceneObject> root, float to, bool hideAfter);

    float alpha_ = 1.0f;
    engine::RoutineHandle fadeOut_;
    engine::RoutineHandle fadeIn_;
    engine::RoutineHandle shakeWatch_;
};

}  // namespace game
