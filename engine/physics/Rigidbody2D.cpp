/*
 * Connects the component to its Box2D body. While body_ is set, reads come from the body;
 * otherwise they come from the stored velocities or the transform. Angles are degrees on this side
 * and radians in Box2D, so each crossing converts. Enabling registers with the scene's
 * PhysicsWorld and disabling removes the body again.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/math/Mathf.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

Vector2 Rigidbody2D::frozen(Vector2 v) const {
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    return v;
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

// Frozen axes are zeroed before storing, so the kept value and the body get the same vector. With
// FreezePositionX, (3, 4) becomes (0, 4).
void Rigidbody2D::setVelocity(Vector2 v) {
    v = frozen(v);
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (Has(constraints, RigidbodyConstraints2D::FreezeRotation)) degreesPerSecond = 0.0f;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // A force that arrives while this fails is lost, not queued for later.
    if (!body_ || bodyType != RigidbodyType2D::Dynamic || !simulated) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, whereas a force acts over the next step. The
        // true argument wakes a sleeping body, which would otherwise ignore the call.
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || bodyType != RigidbodyType2D::Dynamic || !simulated) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return Affine2D::Of(transform()).origin;
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body that keeps turning can read 540 degrees.
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return Affine2D::Of(transform()).Angle() * Mathf::Rad2Deg;
}

void Rigidbody2D::OnEnable() { scene().system<PhysicsWorld>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    // Uses findSystem because the scene may have no physics world, in which case there is nothing
    // to remove.
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

ORVIK_REGISTER_COMPONENT(Rigidbody2D, "Rigidbody2D", s) {
    s.field("bodyType", &Rigidbody2D::bodyType)
        .field("simulated", &Rigidbody2D::simulated)
        .field("mass", &Rigidbody2D::mass)
        .field("drag", &Rigidbody2D::drag, FieldRule::NotNegative())
        .field("angularDrag", &Rigidbody2D::angularDrag, FieldRule::NotNegative())
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("constraints", &Rigidbody2D::constraints);
}

}  // namespace engine
