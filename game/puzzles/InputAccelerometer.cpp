/*
 * Turns the tilt reading, or the horizontal axis when there is no accelerometer, into rotation
 * about z or into forces on a physics body. While the component is enabled, Resume takes one
 * reading per step and hands it to Slide or Rotate, depending on canMove. Both treat readings from
 * minRotation to maxRotation as a dead zone, where a rotated object drifts back to 0 and a sliding
 * one stops. OnEnable and OnDisable join and leave the Resume list, and free or freeze the body to
 * match.
 */
#include "game/puzzles/InputAccelerometer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/ChaveClass.h"

namespace game {

namespace {

using engine::RigidbodyConstraints2D;

// Ignoring works on pairs of colliders, so every collider of one object is paired with every one
// of the other.
void IgnoreAll(engine::SceneObject& self, engine::SceneObject* other) {
    if (!other || other == &self) return;
    for (auto* mine : self.GetComponents<engine::Collider2D>()) {
        for (auto* theirs : other->GetComponents<engine::Collider2D>()) {
            engine::Physics2D::IgnoreCollision(*mine, *theirs, true);
        }
    }
}

// Zero has no sign here: if either value is 0 the result is false.
bool SameSign(float a, float b) { return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f); }

bool TutorialDone() { return AppPrefs::GetInt(InputAccelerometer::kTutorialDoneKey) == 1; }

}  // namespace

// With from = -30 and to = 45, an angle of -50 becomes 310 and is raised to 330, -10 becomes 350
// and stays, and 60 is lowered to 45. Negative limits therefore come back in 0 to 360 form.
float InputAccelerometer::ClampAngle(float angle, float from, float to) {
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) return std::max(angle, from + 360.0f);
    return std::min(angle, to);
}

// Angles from 359 up to 360 give 0, so an object at 359.5 rests there instead of creeping on.
float InputAccelerometer::DriftBack(float z) {
    if (z > 0.0f && z <= 180.0f) return -0.5f;
    if (z > 180.0f && z < 359.0f) return 0.5f;
    return 0.0f;
}

void InputAccelerometer::Awake() {
    gm = GameMaster::Instance();
    engine::SceneObject& self = gameObject();
    if (audioClip) audioSource = self.GetComponent<engine::AudioSource>();
    rigidb2d = self.GetComponent<engine::Rigidbody2D>();
    if (!self.GetComponent<ChaveClass>()) rotationCadeado = false;
    // There is no early exit, so the last child with an Animator is the one used.
    for (int i = 0; i < self.transform().childCount(); ++i) {
        if (auto* a = self.transform().GetChild(i)->gameObject().GetComponent<engine::Animator>())
            anim = a;
    }
    isPlayer = self.GetComponent<PlayerController>() != nullptr;
}

void InputAccelerometer::OnEnable() {
    if (!gm) gm = GameMaster::Instance();
    // The flag keeps the step from being added twice, which would double the movement per frame.
    if (gm && !registered_) {
        gm->Resume.Add(*this, &InputAccelerometer::Resume);
        registered_ = true;
    }
    hasAccelerometer = engine::Input::hasAccelerometer();
    if (rigidb2d && rigidb2d->bodyType != engine::RigidbodyType2D::Static) {
        auto frozen =
            RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionY;
        // Only a sliding object may move, and then along x alone.
        if (!canMove) frozen = frozen | RigidbodyConstraints2D::FreezePositionX;
        rigidb2d->constraints = frozen;
    }
    if (gm) {
        for (const auto& obj : gm->noCollision) {
            if (!obj) continue;
            // noCollision outlives a disable, so without this search each enabling would append
            // the same objects again.
            if (std::find(noCollision.begin(), noCollision.end(), obj) == noCollision.end())
                noCollision.push_back(obj);
        }
    }
    IgnoreCollider();
}

void InputAccelerometer::OnDisable() {
    if (gm && registered_) gm->Resume.Remove(*this, &InputAccelerometer::Resume);
    registered_ = false;
    if (rigidb2d && rigidb2d->bodyType != engine::RigidbodyType2D::Static) {
        rigidb2d->setVelocity({0.0f, 0.0f});
        rigidb2d->constraints = RigidbodyConstraints2D::FreezeAll;
    }
    tilt = {0.0f, 0.0f, 0.0f};
}

void InputAccelerometer::IgnoreCollider() {
    engine::SceneObject& self = gameObject();
    if (!gm || !self.GetComponent<ChaveClass>()) return;
    IgnoreAll(self, gm->playerOrvik.get());
    IgnoreAll(self, gm->playerLunessa.get());
    for (const auto& obj : noCollision) IgnoreAll(self, obj.get());
}

void InputAccelerometer::Resume() {
    if (!isActiveAndEnabled()) return;
    float a = 0.0f;
    if (hasAccelerometer) {
        tilt = engine::Input::acceleration();
        a = tilt.x;
    } else {
        a = engine::Input::GetAxis("Horizontal");
        // Slide and the zoom check in Rotate read tilt rather than the argument, so the axis value
        // has to be stored there too.
        tilt.x = a;
    }
    if (canMove) {
        Slide(a);
    } else {
        Rotate(a);
    }
}

void InputAccelerometer::Rotate(float a) {
    engine::Transform& t = transform();
    float z = t.localEulerAngles().z;
    if (z < 0.0f) z += 360.0f;
    // The comparisons are strict: a reading equal to either bound still belongs to the dead zone.
    const bool driven = a < minRotation || a > maxRotation;
    if (driven) {
        valueMulti = a;
        if (isPlayer && !zoomActivated) PlayerZoomOut();
    } else {
        valueMulti = DriftBack(z);
        // Zooming back needs half the bound that zooming out did. With bounds of -0.2 and 0.2 the
        // camera zooms out beyond 0.2 and returns only within 0.1, so a hand trembling near 0.2
        // does not flip it back and forth.
        if (isPlayer && zoomActivated) {
            // Level (0, as the arrow keys read when let go) counts as back inside too, or the
            // desktop would stay zoomed out for good.
            const bool backInside = tilt.x >= minRotation * 0.5f && tilt.x <= maxRotation * 0.5f;
            if (backInside) PlayerZoomBack();
        }
    }
    // Drifting from z = 0.3 at speed 1 gives 0.3 - 0.5 = -0.2, which the check below turns into 0.
    float next = z + speed * valueMulti;
    // Drifting stops on 0 rather than stepping across it and back for ever.
    if (!driven && ((z <= 180.0f && next < 0.0f) || (z > 180.0f && next > 360.0f))) next = 0.0f;
    // fmod keeps the sign of its input, so -10 stays -10 and needs the extra turn to become 350.
    next = std::fmod(next, 360.0f);
    if (next < 0.0f) next += 360.0f;
    // The lower limit is negative while next runs from 0 to 360, hence the added turn: with limits
    // -30 and 45, 320 is raised to 330 and 50 is lowered to 45.
    next = next > 180.0f ? std::max(next, limit.x + 360.0f) : std::min(next, limit.y);
    engine::Vector3 e = t.localEulerAngles();
    e.z = next;
    t.setLocalEulerAngles(e);
    localEuler = e;
}

void InputAccelerometer::Slide(float a) {
    const bool driven = a < minRotation || a > maxRotation;
    if (rigidb2d) {
        if (driven) {
            const engine::Vector3 v{tilt.x, -tilt.z, tilt.y};
            // A reading against the allowed direction adds no force, but it does not brake a body
            // that is already moving.
            if (SameSign(v.x, limit.x) || limit.x == 0.0f)
                rigidb2d->AddForce({v.x * speed, v.y * speed});
            if (audioClip && audioSource) {
                // The sound follows actual movement, not tilt, so a body held against an obstacle
                // falls silent. The isPlaying test keeps the clip from restarting at each step.
                if (rigidb2d->velocity().x == 0.0f) {
                    audioSource->Stop();
                } else if (!audioSource->isPlaying()) {
                    audioSource->clip = audioClip;
                    audioSource->Play();
                }
            }
        } else {
            tilt = {0.0f, 0.0f, 0.0f};
            // Clearing the velocity stops the body at once, without coasting.
            rigidb2d->setVelocity({0.0f, 0.0f});
            if (audioSource) audioSource->Stop();
        }
    }
    if (anim && anim->isActiveAndEnabled() && rigidb2d)
        anim->SetFloat("movementSpeed", rigidb2d->velocity().x);
}

void InputAccelerometer::PlayerZoomOut() {
    BoundCamera* cam = gm ? gm->boundCamera.get() : nullptr;
    if (cam) {
        cam->StopRoutine(cam->zoomCoroutine);
        if (TutorialDone()) cam->ChangeZoomFunct(zoom, 0.0f);
    }
    // Set even without a camera or before the tutorial is done, so Rotate calls this once per tilt
    // rather than on each step.
    zoomActivated = true;
}

void InputAccelerometer::PlayerZoomBack() {
    BoundCamera* cam = gm ? gm->boundCamera.get() : nullptr;
    if (cam) {
        cam->StopRoutine(cam->zoomCoroutine);
        // Returns to the fixed kPlayerZoom, not to whatever zoom was in force before the tilt.
        if (TutorialDone()) cam->ChangeZoomFunct(kPlayerZoom, 0.0f);
    }
    zoomActivated = false;
}

}  // namespace game

ORVIK_REGISTER_COMPONENT(game::InputAccelerometer, "InputAccelerometer", s) {
    using T = game::InputAccelerometer;
    s.field("canMove", &T::canMove)
        .field("rotationCadeado", &T::rotationCadeado)
        .field("speed", &T::speed)
        .field("limit", &T::limit)
        .field("minRotation", &T::minRotation)
        .field("maxRotation", &T::maxRotation)
        .field("zoom", &T::zoom)
        .field("audioClip", &T::audioClip)
        .field("noCollision", &T::noCollision)
        .field("hasAccelerometer", &T::hasAccelerometer)
        .field("tilt", &T::tilt)
        .field("rigidb2d", &T::rigidb2d)
        .field("localEuler", &T::localEuler)
        .field("valueMulti", &T::valueMulti)
        .field("anim", &T::anim)
        .field("audioSource", &T::audioSource)
        .field("isPlayer", &T::isPlayer)
        .field("zoomActivated", &T::zoomActivated)
        .method("IgnoreCollider", &T::IgnoreCollider);
}
