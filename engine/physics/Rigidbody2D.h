#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyConstraints2D.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

class b2Body;

namespace engine {

// A physics body for the colliders on its object and on its children (each collider joins the
// nearest body above it). The simulation writes a moving body's pose back to the transform after
// every physics step; moving the transform from code teleports the body.
//
// The fields are read at every physics step, so changing them takes effect at the next one.
// A disabled Rigidbody2D is as if absent: its colliders act as static ones. With `simulated`
// false the body and its colliders leave the simulation, the queries and the triggers.
class Rigidbody2D : public Behaviour {
    ORVIK_COMPONENT("Rigidbody2D")
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping
    float angularDrag = 0.05f;  // angular damping
    float gravityScale = 1.0f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;


    // Units per second; frozen axes read and stay 0.
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Only dynamic bodies that are in the simulation take forces.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose as the simulation holds it (the transform's when not simulated).
    Vector2 position() const;
    float rotation() const;  // degrees

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    Vector2 frozen(Vector2 v) const;

    b2Body* body_ = nullptr;  // owned by the scene's PhysicsWorld while registered
    Vector2 velocity_;        // kept while there is no body
    float angularVelocity_ = 0.0f;
};

}  // namespace engine
