/*
 * Keeps a Box2D world in step with a scene's colliders and rigid bodies and answers overlap and
 * ray queries about them. Components register into records, and SyncTransforms compares each
 * record with its component and pushes only the differences: bodies first, then colliders, then
 * masses. FixedStep syncs, steps Box2D, writes the new poses back to the transforms, syncs
 * colliders again and sends trigger events. Queries sync too, then take candidates from `tree_`,
 * which also holds triggers although these have no fixtures, and test the exact shapes. Once
 * `closing_` is set, adding, syncing and stepping do nothing, while removal still works.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerMessenger.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Solver passes per step: more passes hold contacts and joints more tightly but cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A fixture is rebuilt only when its shape in its body's frame moved more than this, so float
// noise from the transform round trip never throws contacts away.
constexpr float kFixtureTolerance = 1e-4f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Dynamic leaves the switch and reaches the return below it, so a value outside the enum becomes a
// dynamic body too.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Compares each axis by itself, not the distance: an offset of (0.00008, 0.00008) is near, though
// its length is about 0.00011.
bool Near(b2Vec2 a, b2Vec2 b) {
    return std::fabs(a.x - b.x) <= kFixtureTolerance && std::fabs(a.y - b.y) <= kFixtureTolerance;
}

// Puts the smaller id first, so a pair has one key whichever way round it is given: (9, 4) and (4,
// 9) both become {4, 9}.
std::pair<std::uint64_t, std::uint64_t> PairKey(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

// What the world knows of one rigid body. The copied fields let syncBody find changes by
// comparison, so components can be written to directly without telling the world. The heap address
// must stay fixed, as `bodyByObject_` and the colliders' `attached` point here.
struct PhysicsWorld::BodyRecord {
    Rigidbody2D* rb = nullptr;
    std::uint64_t id = 0;
    b2Body* body = nullptr;
    // The component's fields as last applied to the body.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float mass = 1.0f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    // Holds frozen axes in place; `anchor` is the point it holds.
    b2Joint* joint = nullptr;
    b2Vec2 anchor{0, 0};
    // The transform's pose when last seen: a different one means code moved it.
    b2Vec2 lastPos{0, 0};
    // Compared exactly, with no tolerance. That works because the stored pose and the one it is
    // compared with both come from Affine2D::Of on the same transform.
    float lastAngle = 0.0f;
    // The body's pose before the running step.
    b2Vec2 stepPos{0, 0};
    float stepAngle = 0.0f;
    // Both flags start true, so the first sync after AddBody sets the mass and builds any joint.
    bool massDirty = true;
    bool jointDirty = true;
};

// What the world knows of one collider. Tree proxies and Box2D fixtures hold raw pointers to this
// record, so it must not move in memory and must leave both before it is erased.
struct PhysicsWorld::ColliderRecord {
    Collider2D* collider = nullptr;
    std::uint64_t id = 0;
    // The collider in world space as of the last sync; queries and trigger tests use this and not
    // the Box2D fixture.
    ColliderShape shape;
    float z = 0.0f;
    int layer = 0;
    bool inTree = false;
    // Valid only while `inTree` is true.
    std::int32_t proxy = b2_nullNode;
    BodyRecord* attached = nullptr;
    // Solid colliders without a body sit on a static body of their own.
    b2Body* ownBody = nullptr;
    // Null for a trigger, an empty shape or a collider whose body is not simulated. Box2D owns it,
    // and destroying its body destroys it as well.
    b2Fixture* fixture = nullptr;
    // The body that holds the fixture, either the attached one or `ownBody`; DestroyFixture has to
    // be called on this one.
    b2Body* fixtureBody = nullptr;
    // What the fixture was built from.
    b2PolygonShape fixturePoly;
    b2CircleShape fixtureCircle;
    float fixtureFriction = 0.0f;
    float fixtureBounciness = 0.0f;
    // What the last sync saw; when nothing differs it has nothing to do.
    bool synced = false;
    Affine2D seenTransform;
    LocalShape seenShape;
    bool seenTrigger = false;
    float seenFriction = 0.0f;
    float seenBounciness = 0.0f;
    // False while the attached body is not simulated, which keeps the collider out of the tree and
    // without a fixture.
    bool seenCounted = false;
};

// The filter's lambda keeps `this`, and Box2D keeps a pointer to `filter_`, so the world object
// must stay at one address.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      obstacles_(scene),
      filter_([this](b2Fixture& a, b2Fixture& b) { return fixturesAllowed(a, b); }),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    world_->SetContactFilter(&filter_);
    // Colliders teleported by code would not wake a sleeping body; the game has few bodies.
    world_->SetAllowSleeping(false);
    // A default body definition is static. This body gets no fixtures and serves only as the fixed
    // end of the joints that hold frozen axes.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    // Taken before the settings are read, so if their layer pairs change the version, the first
    // sync notices it.
    matrixVersion_ = Physics2D::layerMatrix().version();
    readSettings();
    scene.system<PathfindingService>().setObstacleSource(&obstacles_);
}

// Bodies still registered here lose their pointer into the Box2D world, which is destroyed along
// with this object.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [id, b] : bodies_) b->rb->body_ = nullptr;
}

// Missing settings are fine and keep the defaults. A bad entry is logged with its path and
// skipped, so wrong gravity leaves (0, -9.81) in place and the layer list is still read.
void PhysicsWorld::readSettings() {
    const auto& settings = scene_.settings();
    if (!settings.is_object() || !settings.contains("physics2D")) return;
    const auto& p = settings["physics2D"];
    const std::string where = scene_.name() + ": settings/physics2D";
    if (!p.is_object()) {
        Log::Error(where + ": expected an object");
        return;
    }
    if (p.contains("gravity")) {
        const auto& g = p["gravity"];
        // Checks the range as a double, before the value is narrowed to float.
        auto bounded = [](const nlohmann::json& v) {
            return v.is_number() && std::abs(v.get<double>()) <= 100000.0;
        };
        if (g.is_array() && g.size() == 2 && bounded(g[0]) && bounded(g[1])) {
            setGravity({g[0].get<float>(), g[1].get<float>()});
        } else {
            Log::Error(where + "/gravity: expected [x, y], each within -100000 to 100000");
        }
    }
    if (p.contains("ignoreLayerCollisions")) {
        const auto& list = p["ignoreLayerCollisions"];
        if (!list.is_array()) {
            Log::Error(where + "/ignoreLayerCollisions: expected a list of [layer, layer]");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& pair = list[i];
            const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                            pair[1].is_number_integer() && pair[0].get<int>() >= 0 &&
                            pair[0].get<int>() < 32 && pair[1].get<int>() >= 0 &&
                            pair[1].get<int>() < 32;
            // One bad pair does not stop the rest: with [[0, 32], [3, 3]] the first is logged, as
            // 32 is past the last layer, and the second still applies.
            if (!ok) {
                Log::Error(where + "/ignoreLayerCollisions/" + std::to_string(i) +
                           ": expected [layer, layer] with layers 0 to 31");
                continue;
            }
            Physics2D::IgnoreLayerCollision(pair[0].get<int>(), pair[1].get<int>(), true);
        }
    }
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vector2 g) { world_->SetGravity(ToB2(g)); }

// Sets `closing_` first, so that colliders and bodies removed during teardown no longer touch the
// trigger tracker or cause messages.
void PhysicsWorld::SceneClosing() {
    closing_ = true;
    triggers_.Clear();
    // Systems go after the objects; the grid must not reach a world that is gone by then.
    if (auto* nav = scene_.findSystem<PathfindingService>()) nav->setObstacleSource(nullptr);
}

// ---- membership -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (closing_) return;
    ORVIK_CHECK(&c.scene() == &scene_, "a collider was added to another scene's world");
    ORVIK_CHECK(!colliders_.count(c.instanceId()), "a collider was added twice");
    // Only registers the collider. It joins the tree and gets a fixture at the next sync, as a new
    // record has `synced` false.
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->id = c.instanceId();
    colliders_.emplace(rec->id, std::move(rec));
}

// A collider that is not found is accepted while closing, because AddCollider registers nothing
// then. The record leaves the tree and Box2D before it is erased, since both point at it.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
    auto it = colliders_.find(c.instanceId());
    ORVIK_CHECK(it != colliders_.end() || closing_, "a collider was removed that was never added");
    if (it == colliders_.end()) return;
    ColliderRecord& rec = *it->second;
    leaveTree(rec);
    dropFixture(rec);
    dropOwnBody(rec);
    colliders_.erase(it);
}

// For a collider that is being destroyed, not just disabled: RemoveCollider alone keeps the
// ignored pairs, so they still hold if the collider is added again.
void PhysicsWorld::ForgetCollider(Collider2D& c) {
    if (colliders_.count(c.instanceId())) RemoveCollider(c);  // still in: destroyed while enabled
    if (closing_) return;
    const std::uint64_t id = c.instanceId();
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        it = (it->first == id || it->second == id) ? ignored_.erase(it) : std::next(it);
    }
    // The collider is about to go: its partners hear of it now, while it still exists.
    deliver(triggers_.Forget(id));
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (closing_) return;
    ORVIK_CHECK(&rb.scene() == &scene_, "a body was added to another scene's world");
    ORVIK_CHECK(!bodies_.count(rb.instanceId()), "a body was added twice");
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.rb = &rb;
    b.id = rb.instanceId();
    // The body starts at the transform's pose, and `lastPos` and `lastAngle` below take the same
    // values, so the first syncBody does not mistake it for a move.
    const Affine2D xf = Affine2D::Of(rb.transform());
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(xf.origin);
    def.angle = xf.Angle();
    def.fixedRotation = Has(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.enabled = rb.simulated;
    def.linearVelocity = ToB2(rb.frozen(rb.velocity_));
    // The component keeps degrees per second and Box2D takes radians: 180 becomes about 3.14.
    def.angularVelocity = def.fixedRotation ? 0.0f : rb.angularVelocity_ * Mathf::Deg2Rad;
    b.body = world_->CreateBody(&def);
    b.type = rb.bodyType;
    b.simulated = rb.simulated;
    b.gravityScale = rb.gravityScale;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.mass = rb.mass;
    b.constraints = rb.constraints;
    b.lastPos = def.position;
    b.lastAngle = def.angle;
    rb.body_ = b.body;
    // With several bodies on one object the first one keeps the entry, and colliders attach to
    // that one.
    bodyByObject_.try_emplace(&rb.gameObject(), &b);
    bodies_.emplace(b.id, std::move(rec));
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    auto it = bodies_.find(rb.instanceId());
    ORVIK_CHECK(it != bodies_.end() || closing_, "a body was removed that was never added");
    if (it == bodies_.end()) return;
    BodyRecord& b = *it->second;
    // Saves the velocities on the component while the Box2D body still exists; AddBody starts from
    // these fields if the component comes back.
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
    // Every collider must let go of this record before it is freed. Clearing `synced` makes the
    // next sync look for another body up the hierarchy or give the collider a static body of its
    // own.
    for (auto& [id, c] : colliders_) {
        if (c->attached != &b) continue;
        c->synced = false;
        if (c->fixtureBody == b.body) {
            c->fixture = nullptr;  // destroyed with the body below
            c->fixtureBody = nullptr;
        }
        c->attached = nullptr;
    }
    // Goes before the body, because DestroyBody would destroy the joint too and leave `b.joint`
    // pointing at freed memory.
    if (b.joint) world_->DestroyJoint(b.joint);
    world_->DestroyBody(b.body);
    rb.body_ = nullptr;
    auto mapped = bodyByObject_.find(&rb.gameObject());
    // Erases the entry only if it names this record, as another body on the same object may be the
    // one in use.
    if (mapped != bodyByObject_.end() && mapped->second == &b) bodyByObject_.erase(mapped);
    bodies_.erase(it);
    // Another body on the same object takes over.
    for (auto& [id, other] : bodies_) {
        if (&other->rb->gameObject() == &rb.gameObject()) {
            bodyByObject_.try_emplace(&rb.gameObject(), other.get());
            break;
        }
    }
}

// The pair is stored by id, so it can be set while either collider is out of the world. Refilter
// makes Box2D ask the contact filter again, which ends a contact that exists already or lets a new
// one form.
void PhysicsWorld::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    const auto key = PairKey(a.instanceId(), b.instanceId());
    if (ignore) {
        ignored_.insert(key);
    } else {
        ignored_.erase(key);
    }
    for (std::uint64_t id : {key.first, key.second}) {
        auto it = colliders_.find(id);
        if (it != colliders_.end() && it->second->fixture) it->second->fixture->Refilter();
    }
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignored_.count(PairKey(a.instanceId(), b.instanceId())) != 0;
}

bool PhysicsWorld::TriggerOverlapping(const Collider2D& a, const Collider2D& b) const {
    return triggers_.Overlapping(a.instanceId(), b.instanceId());
}

// ---- synchronisation ------------------------------------------------------------------------

PhysicsWorld::BodyRecord* PhysicsWorld::findAttached(const Collider2D& c) {
    // Walks from the collider's own object up through its parents, so the nearest object with a
    // registered body wins. Bodies that are not simulated are found as well; syncCollider deals
    // with them.
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// Order matters: colliders are placed relative to their body's pose, so bodies go first, and mass
// depends on the fixtures, so it is applied last. Unchanged objects cost only comparisons, which
// lets every query call this.
void PhysicsWorld::SyncTransforms() {
    if (closing_) return;
    const std::uint64_t version = Physics2D::layerMatrix().version();
    // Box2D keeps its earlier filter decisions for existing contacts, so a changed layer matrix
    // needs each fixture refiltered.
    if (version != matrixVersion_) {
        matrixVersion_ = version;
        for (auto& [id, c] : colliders_) {
            if (c->fixture) c->fixture->Refilter();
        }
    }
    for (auto& [id, b] : bodies_) syncBody(*b);
    syncColliders();
    for (auto& [id, b] : bodies_) {
        if (b->massDirty) applyMass(*b);
    }
}

void PhysicsWorld::syncBody(BodyRecord& b) {
    Rigidbody2D& rb = *b.rb;
    b2Body* body = b.body;
    if (rb.bodyType != b.type) {
        // SetType makes Box2D recompute the mass from the fixtures, so the component's mass has to
        // be applied again. The joint is redone because only dynamic bodies get one.
        body->SetType(ToB2(rb.bodyType));
        b.type = rb.bodyType;
        b.massDirty = b.jointDirty = true;
    }
    if (rb.gravityScale != b.gravityScale) body->SetGravityScale(b.gravityScale = rb.gravityScale);
    if (rb.drag != b.drag) body->SetLinearDamping(b.drag = rb.drag);
    if (rb.angularDrag != b.angularDrag) body->SetAngularDamping(b.angularDrag = rb.angularDrag);
    if (rb.mass != b.mass) {
        b.mass = rb.mass;
        b.massDirty = true;
    }
    if (rb.constraints != b.constraints) {
        const bool fixedRotation = Has(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
        if (fixedRotation != body->IsFixedRotation()) {
            // This also recomputes the mass inside Box2D, hence the dirty flag.
            body->SetFixedRotation(fixedRotation);
            b.massDirty = true;
        }
        b.constraints = rb.constraints;
        b.jointDirty = true;
        // Passes the current velocity through frozen() again, since the constraints it goes by
        // have just changed.
        body->SetLinearVelocity(ToB2(rb.frozen(rb.velocity())));
    }
    if (rb.simulated != b.simulated) {
        body->SetEnabled(b.simulated = rb.simulated);
        b.jointDirty = true;
    }
    const Affine2D xf = Affine2D::Of(rb.transform());
    const b2Vec2 pos = ToB2(xf.origin);
    const float angle = xf.Angle();
    // True only when something other than the simulation moved the transform, because writeBack
    // stores the pose it wrote. The joint must then be rebuilt at the new place, or it would pull
    // the body back to its old anchor.
    if (pos != b.lastPos || angle != b.lastAngle) {
        body->SetTransform(pos, angle);
        b.lastPos = pos;
        b.lastAngle = angle;
        if (b.joint) b.jointDirty = true;
    }
    if (b.jointDirty) rebuildJoint(b);
}

// Destroys the old joint first, so a body has at most one, then creates a new one only for a
// simulated dynamic body with a frozen position axis. Frozen rotation needs no joint, as
// fixedRotation handles it.
void PhysicsWorld::rebuildJoint(BodyRecord& b) {
    b.jointDirty = false;
    if (b.joint) {
        world_->DestroyJoint(b.joint);
        b.joint = nullptr;
    }
    const bool fx = Has(b.constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool fy = Has(b.constraints, RigidbodyConstraints2D::FreezePositionY);
    if (b.type != RigidbodyType2D::Dynamic || !b.simulated || (!fx && !fy)) return;
    // The anchor is the body's origin, not its centre of mass, so writeBack can compare it
    // directly with GetPosition.
    b.anchor = b.body->GetPosition();
    // A revolute joint pins the point on both axes but leaves rotation free.
    if (fx && fy) {
        b2RevoluteJointDef def;
        def.Initialize(ground_, b.body, b.anchor);
        b.joint = world_->CreateJoint(&def);
    } else {
        // A point on a line: free along the axis, held across it.
        b2WheelJointDef def;
        // The axis given is the free one: freezing X passes (0, 1), so the body can still slide up
        // and down. Zero stiffness below means no spring acts along it.
        def.Initialize(ground_, b.body, b.anchor, fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        b.joint = world_->CreateJoint(&def);
    }
}

// Fixtures have density 1, so ResetMassData gives mass and inertia from their area. The inertia is
// then scaled to the wanted mass: a 2 by 1 box has mass 2, so a mass of 6 triples its inertia. The
// centre of mass stays where the shapes put it.
void PhysicsWorld::applyMass(BodyRecord& b) {
    b.massDirty = false;
    if (b.type != RigidbodyType2D::Dynamic) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    // Keeps a zero or negative mass on the component from reaching Box2D.
    const float mass = std::max(b.mass, 1e-4f);
    md.I = md.mass > 0.0f ? md.I * (mass / md.mass) : 0.0f;
    md.mass = mass;
    b.body->SetMassData(&md);
}

void PhysicsWorld::syncColliders() {
    for (auto& [id, c] : colliders_) syncCollider(*c);
}

void PhysicsWorld::syncCollider(ColliderRecord& c) {
    Collider2D& col = *c.collider;
    BodyRecord* attached = findAttached(col);
    const Affine2D xf = Affine2D::Of(col.transform());
    const LocalShape local = col.localShape();
    const int layer = col.gameObject().layer();
    // A collider without any body always counts; one under a body that is not simulated is left
    // out of queries, triggers and contacts.
    const bool counted = !attached || attached->simulated;
    // The common case for things that stand still. Each input used further down must be compared
    // here, or a change to it would go unnoticed.
    if (c.synced && attached == c.attached && xf == c.seenTransform && local == c.seenShape &&
        layer == c.layer && counted == c.seenCounted && col.isTrigger == c.seenTrigger &&
        col.friction == c.seenFriction && col.bounciness == c.seenBounciness) {
        return;
    }
    c.synced = true;
    c.seenTransform = xf;
    c.seenShape = local;
    c.seenCounted = counted;
    c.seenTrigger = col.isTrigger;
    c.seenFriction = col.friction;
    c.seenBounciness = col.bounciness;

    // The fixture goes while `c.attached` still names the old body, because dropFixture marks that
    // body's mass as dirty.
    if (attached != c.attached) {
        dropFixture(c);
        c.attached = attached;
    }
    c.shape = ColliderShape::Place(local, xf);
    c.z = xf.z;
    const int oldLayer = c.layer;
    c.layer = layer;

    // The placed shape is kept up to date even here, but the collider leaves the tree, which also
    // tells the trigger tracker.
    if (!counted) {
        leaveTree(c);
        dropFixture(c);
        dropOwnBody(c);
        return;
    }
    if (!c.inTree) {
        c.proxy = tree_.CreateProxy(c.shape.aabb(), &c);
        c.inTree = true;
    } else {
        // The tree stores enlarged boxes, so a small move often changes nothing in it. A query can
        // therefore return near misses, which the callers filter out.
        tree_.MoveProxy(c.proxy, c.shape.aabb(), b2Vec2(0.0f, 0.0f));
    }

    // Triggers and empty shapes stay in the tree but get no fixture. Triggers are found by
    // detectTriggers and queries, not by Box2D contacts.
    const bool solid = !col.isTrigger && !c.shape.empty();
    if (!solid) {
        dropFixture(c);
        dropOwnBody(c);
        return;
    }
    b2Body* target = nullptr;
    if (attached) {
        dropOwnBody(c);
        target = attached->body;
    } else {
        const b2Vec2 pos = ToB2(xf.origin);
        const float angle = xf.Angle();
        if (!c.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pos;
            def.angle = angle;
            c.ownBody = world_->CreateBody(&def);
        } else if (c.ownBody->GetPosition() != pos || c.ownBody->GetAngle() != angle) {
            c.ownBody->SetTransform(pos, angle);
        }
        target = c.ownBody;
    }

    b2PolygonShape poly;
    b2CircleShape circle;
    // Expresses the shape in the frame of the body that carries it. When body and collider move
    // together the result stays the same, so the fixture and its contacts survive.
    c.shape.InFrame(target->GetTransform(), poly, circle);
    const bool isCircle = c.shape.kind() == ShapeKind::Circle;
    bool same = c.fixture && c.fixtureBody == target && c.fixtureFriction == col.friction &&
                c.fixtureBounciness == col.bounciness &&
                (c.fixture->GetType() == b2Shape::e_circle) == isCircle;
    // The comparison is with the shape the fixture was built from, not with the last sync, so slow
    // drift adds up: with steps of 0.00004 the third one reaches 0.00012 and forces a rebuild.
    if (same && isCircle) {
        same = Near(circle.m_p, c.fixtureCircle.m_p) &&
               std::fabs(circle.m_radius - c.fixtureCircle.m_radius) <= kFixtureTolerance;
    } else if (same) {
        for (int i = 0; i < poly.m_count && same; ++i)
            same = Near(poly.m_vertices[i], c.fixturePoly.m_vertices[i]);
    }
    if (same) {
        // A fixture that is kept does not notice a new layer by itself; a rebuilt one is filtered
        // afresh.
        if (oldLayer != c.layer) c.fixture->Refilter();
        return;
    }
    dropFixture(c);
    b2FixtureDef def;
    def.shape = isCircle ? static_cast<const b2Shape*>(&circle) : &poly;
    def.density = 1.0f;
    def.friction = col.friction;
    def.restitution = col.bounciness;
    // Lets fixturesAllowed get from a fixture back to this record.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture = target->CreateFixture(&def);
    c.fixtureBody = target;
    c.fixturePoly = poly;
    c.fixtureCircle = circle;
    c.fixtureFriction = col.friction;
    c.fixtureBounciness = col.bounciness;
    // Creating a fixture makes Box2D recompute the body's mass from density, so the component's
    // mass must be applied once more.
    if (attached) attached->massDirty = true;
}

// Does nothing without a fixture, so callers need not check. Losing a fixture also changes the
// body's computed mass, so an attached body is marked for applyMass.
void PhysicsWorld::dropFixture(ColliderRecord& c) {
    if (!c.fixture) return;
    c.fixtureBody->DestroyFixture(c.fixture);
    if (c.attached && c.fixtureBody == c.attached->body) c.attached->massDirty = true;
    c.fixture = nullptr;
    c.fixtureBody = nullptr;
}

void PhysicsWorld::dropOwnBody(ColliderRecord& c) {
    if (!c.ownBody) return;
    // DestroyBody takes the fixture with it, so the pointers are cleared first; otherwise a later
    // dropFixture would use freed memory.
    if (c.fixtureBody == c.ownBody) {
        c.fixture = nullptr;
        c.fixtureBody = nullptr;
    }
    world_->DestroyBody(c.ownBody);
    c.ownBody = nullptr;
}

// Safe to call twice, as `inTree` guards it. The tracker is told only while the scene is open,
// because SceneClosing has cleared it already.
void PhysicsWorld::leaveTree(ColliderRecord& c) {
    if (!c.inTree) return;
    tree_.DestroyProxy(c.proxy);
    c.inTree = false;
    c.proxy = b2_nullNode;
    if (!closing_) triggers_.Leave(c.id);
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (closing_) return;
    SyncTransforms();
    // With no simulated dynamic or kinematic body nothing can move, so the Box2D step is skipped.
    // Triggers are still checked below, as code may have moved colliders.
    const bool moving = std::any_of(bodies_.begin(), bodies_.end(), [](const auto& entry) {
        return entry.second->simulated && entry.second->type != RigidbodyType2D::Static;
    });
    if (moving) {
        // Kept so that writeBack can tell which bodies the step really moved.
        for (auto& [id, b] : bodies_) {
            b->stepPos = b->body->GetPosition();
            b->stepAngle = b->body->GetAngle();
        }
        world_->Step(dt, kVelocityIterations, kPositionIterations);
        writeBack();
        // Places the colliders at the poses just written, so triggers are tested where things are
        // now and not where they were before the step.
        syncColliders();
    }
    deliver(detectTriggers());
}

void PhysicsWorld::writeBack() {
    for (auto& [id, rec] : bodies_) {
        BodyRecord& b = *rec;
        if (!b.simulated || b.type == RigidbodyType2D::Static) continue;
        b2Body* body = b.body;
        b2Vec2 p = body->GetPosition();
        const float a = body->GetAngle();
        if (b.joint) {
            // The joint holds the frozen axes up to the solver's tolerance; make it exact.
            const bool fx = Has(b.constraints, RigidbodyConstraints2D::FreezePositionX);
            const bool fy = Has(b.constraints, RigidbodyConstraints2D::FreezePositionY);
            b2Vec2 held = p;
            if (fx) held.x = b.anchor.x;
            if (fy) held.y = b.anchor.y;
            if (held != p) body->SetTransform(p = held, a);
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) v.x = 0.0f;
            if (fy) v.y = 0.0f;
            body->SetLinearVelocity(v);
        }
        // A body that did not move leaves its transform untouched, so resting objects gather no
        // rounding error.
        if (p == b.stepPos && a == b.stepAngle) continue;
        Transform& t = b.rb->transform();
        const Vector3 old = t.position();
        // Keeps the object's z, which the simulation does not know.
        t.setPosition({p.x, p.y, old.z});
        if (a != b.stepAngle) {
            // Turns by the change in angle instead of setting the angle, which keeps any tilt
            // about x or y. From 0.5 to 0.6 radians the object turns about 5.7 degrees.
            t.setRotation(Quaternion::AngleAxis((a - b.stepAngle) * Mathf::Rad2Deg, {0, 0, 1}) *
                          t.rotation());
        }
        // Reads the pose back from the transform and does not reuse `p` and `a`, because the round
        // trip may round them, and syncBody would then see a move that nobody made.
        const Affine2D xf = Affine2D::Of(t);
        b.lastPos = ToB2(xf.origin);
        b.lastAngle = xf.Angle();
    }
}

// Collects every overlap that exists now, with at least one trigger in each, and hands the whole
// list to the tracker, which returns the events to send.
std::vector<TriggerEvent> PhysicsWorld::detectTriggers() {
    std::vector<TriggerTracker::Overlap> now;
    struct Query {
        PhysicsWorld* world;
        ColliderRecord* self;
        std::vector<TriggerTracker::Overlap>* out;
        bool QueryCallback(std::int32_t proxy) {
            auto* other = static_cast<ColliderRecord*>(world->tree_.GetUserData(proxy));
            // A trigger's own proxy lies inside the box it queries.
            if (other == self) return true;
            // Two triggers meet once, from the older one's side.
            if (other->collider->isTrigger && other->id < self->id) return true;
            if (!world->pairAllowed(*self, *other)) return true;
            if (self->shape.Overlaps(other->shape))
                out->push_back({self->collider, other->collider});
            return true;
        }
    };
    for (auto& [id, c] : colliders_) {
        if (!c->inTree || !c->collider->isTrigger || c->shape.empty()) continue;
        Query q{this, c.get(), &now};
        tree_.Query(&q, c->shape.aabb());
    }
    return triggers_.Advance(now);
}

// Prefers the body recorded at the last sync. A collider that is not in the world or not synced is
// asked directly.
SceneObject* PhysicsWorld::bodyObjectOf(Collider2D& c) const {
    auto it = colliders_.find(c.instanceId());
    if (it != colliders_.end() && it->second->synced) {
        const BodyRecord* b = it->second->attached;
        return b ? &b->rb->gameObject() : nullptr;
    }
    Rigidbody2D* body = c.attachedRigidbody();  // it has left the world
    return body ? &body->gameObject() : nullptr;
}

// Sends each event to both sides. Sending may run code that destroys a collider or closes the
// scene, so `closing_` is read before every event and both ends are tested again between the two
// sends.
void PhysicsWorld::deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        if (closing_) return;
        if (!e.a || !e.b) continue;
        TriggerMessenger::Send(e.phase, *e.a, *e.b, bodyObjectOf(*e.a));
        if (!e.a || !e.b) continue;
        TriggerMessenger::Send(e.phase, *e.b, *e.a, bodyObjectOf(*e.b));
    }
}

bool PhysicsWorld::pairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
    // Colliders of one body never meet each other. Two without a body both have null here and go
    // on to the next checks.
    if (a.attached && a.attached == b.attached) return false;
    if (Physics2D::GetIgnoreLayerCollision(a.layer, b.layer)) return false;
    return ignored_.count(PairKey(a.id, b.id)) == 0;
}

bool PhysicsWorld::fixturesAllowed(b2Fixture& a, b2Fixture& b) const {
    auto* ra = reinterpret_cast<const ColliderRecord*>(a.GetUserData().pointer);
    auto* rb = reinterpret_cast<const ColliderRecord*>(b.GetUserData().pointer);
    // A fixture without a record is not restricted.
    if (!ra || !rb) return true;
    return pairAllowed(*ra, *rb);
}

// ---- queries --------------------------------------------------------------------------------

bool PhysicsWorld::hittable(const ColliderRecord& c, std::uint32_t layerMask,
                            bool hitTriggers) const {
    // The cheap tests that come before exact geometry: in the tree, not empty, layer in the mask,
    // and triggers only if asked for. A mask of 5, binary 101, accepts layers 0 and 2.
    if (!c.inTree || c.shape.empty()) return false;
    if (((layerMask >> (c.layer & 31)) & 1u) == 0) return false;
    return hitTriggers || !c.collider->isTrigger;
}

// Lowest z first, then the higher draw key, then the lower id, so the order does not depend on the
// tree. At equal z, keys 7 and 3 give 7 first.
void PhysicsWorld::sortByDepth(std::vector<ColliderRecord*>& hits) const {
    struct Keyed {
        ColliderRecord* rec;
        std::int64_t draw;
    };
    // Keys are worked out once per hit beforehand, not on each comparison during the sort.
    std::vector<Keyed> keyed;
    keyed.reserve(hits.size());
    for (ColliderRecord* r : hits) {
        const std::int64_t draw =
            Physics2D::drawOrderKey ? Physics2D::drawOrderKey(r->collider->gameObject()) : 0;
        keyed.push_back({r, draw});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.rec->z != y.rec->z) return x.rec->z < y.rec->z;
        if (x.draw != y.draw) return x.draw > y.draw;
        return x.rec->id < y.rec->id;
    });
    for (size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].rec;
}

// The shared path of the overlap queries: the tree gives candidates by bounding box, hittable and
// the caller's exact `test` thin them out, and the rest come back sorted by depth. `box` must
// enclose the tested shape, or hits outside it are missed.
template <class Test>
std::vector<Collider2D*> PhysicsWorld::overlapping(const b2AABB& box, std::uint32_t layerMask,
                                                   bool hitTriggers, Test test) {
    // Makes transforms changed since the last step count at once.
    SyncTransforms();
    std::vector<ColliderRecord*> hits;
    struct Query {
        const PhysicsWorld* world;
        std::vector<ColliderRecord*>* hits;
        bool QueryCallback(std::int32_t proxy) {
            hits->push_back(static_cast<ColliderRecord*>(world->tree_.GetUserData(proxy)));
            return true;
        }
    };
    Query q{this, &hits};
    tree_.Query(&q, box);
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](ColliderRecord* r) {
                                  return !hittable(*r, layerMask, hitTriggers) || !test(*r);
                              }),
               hits.end());
    sortByDepth(hits);
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (ColliderRecord* r : hits) out.push_back(r->collider);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, std::uint32_t layerMask,
                                                       bool hitTriggers) {
    // A box of zero size is enough, as the tree counts touching boxes as overlapping.
    const b2AABB box{ToB2(point), ToB2(point)};
    return overlapping(box, layerMask, hitTriggers,
                       [&](const ColliderRecord& r) { return r.shape.Contains(point); });
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 centre, Vector2 size,
                                                     float angleDegrees, std::uint32_t layerMask,
                                                     bool hitTriggers) {
    // Builds the rotation by hand as two axes: 90 degrees gives ex = (0, 1) and ey = (-1, 0). The
    // query then goes through Place like any collider, so both sides follow the same geometry
    // rules.
    const float a = angleDegrees * Mathf::Deg2Rad;
    Affine2D xf;
    xf.origin = centre;
    xf.ex = {std::cos(a), std::sin(a)};
    xf.ey = {-std::sin(a), std::cos(a)};
    LocalShape local;
    local.kind = ShapeKind::Box;
    local.size = {std::fabs(size.x), std::fabs(size.y)};
    const ColliderShape query = ColliderShape::Place(local, xf);
    return overlapping(query.aabb(), layerMask, hitTriggers,
                       [&](const ColliderRecord& r) { return r.shape.Overlaps(query); });
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius,
                                                        std::uint32_t layerMask, bool hitTriggers) {
    LocalShape local;
    local.kind = ShapeKind::Circle;
    // A negative radius counts as its absolute value.
    local.radius = std::fabs(radius);
    Affine2D xf;
    xf.origin = centre;
    const ColliderShape query = ColliderShape::Place(local, xf);
    return overlapping(query.aabb(), layerMask, hitTriggers,
                       [&](const ColliderRecord& r) { return r.shape.Overlaps(query); });
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction,
                                                   float distance, std::uint32_t layerMask,
                                                   bool hitTriggers) {
    std::vector<RaycastHit2D> out;
    const Vector2 dir = direction.normalized();
    // With no direction or no length the ray becomes a point test at the origin. Written as
    // !(distance > 0), it catches NaN as well. Box2D's tree needs a ray of non-zero length, so
    // this case must not get further.
    if (dir.sqrMagnitude() == 0.0f || !(distance > 0.0f)) {
        for (Collider2D* c : OverlapPointAll(origin, layerMask, hitTriggers)) {
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = origin;
            out.push_back(hit);
        }
        return out;
    }
    SyncTransforms();
    float length = distance;
    // An infinite ray is cut just past the farthest box corner: if that lies 12 away, the length
    // becomes 13. A real end point is needed, as the shapes are tested against a segment.
    if (!std::isfinite(length)) {
        // Far enough to leave every collider behind.
        float reach = 0.0f;
        for (auto& [id, c] : colliders_) {
            if (!c->inTree) continue;
            const b2AABB& box = c->shape.aabb();
            for (b2Vec2 corner :
                 {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                  b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
                reach = std::max(reach, Vector2::Distance(origin, {corner.x, corner.y}));
            }
        }
        // With no collider in the tree the reach stays 0 and there is nothing to hit.
        if (reach == 0.0f) return out;
        length = reach + 1.0f;
    }
    const Vector2 end = origin + dir * length;

    struct Hit {
        ColliderRecord* rec;
        float fraction;
        Vector2 normal;
    };
    std::vector<Hit> hits;
    struct Cast {
        PhysicsWorld* world;
        std::vector<Hit>* hits;
        Vector2 p1, p2;
        std::uint32_t mask;
        bool triggers;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
            auto* rec = static_cast<ColliderRecord*>(world->tree_.GetUserData(proxy));
            float fraction = 0.0f;
            Vector2 normal;
            // The tree only offers boxes the ray may cross; the shape's own RayCast, on the exact
            // end points, decides and gives fraction and normal.
            if (world->hittable(*rec, mask, triggers) &&
                rec->shape.RayCast(p1, p2, fraction, normal))
                hits->push_back({rec, fraction, normal});
            return input.maxFraction;  // keep the whole segment: every hit is wanted
        }
    };
    Cast cast{this, &hits, origin, end, layerMask, hitTriggers};
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(end);
    input.maxFraction = 1.0f;
    tree_.RayCast(&cast, input);

    // Equal distances fall back to the query order.
    std::vector<ColliderRecord*> recs;
    recs.reserve(hits.size());
    for (const Hit& h : hits) recs.push_back(h.rec);
    sortByDepth(recs);
    // Each record's place in depth order, used to break ties. Colliders that contain the origin
    // all have fraction 0, so for them this alone sets the order.
    std::vector<size_t> rank(hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        rank[i] = size_t(std::find(recs.begin(), recs.end(), hits[i].rec) - recs.begin());
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes instead of hits, because `rank` is matched to `hits` by position.
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        if (hits[x].fraction != hits[y].fraction) return hits[x].fraction < hits[y].fraction;
        return rank[x] < rank[y];
    });
    for (size_t i : order) {
        RaycastHit2D hit;
        hit.collider = hits[i].rec->collider;
        // For an infinite ray the fraction would be of the made-up length above, so 0 is reported;
        // `distance` is still right. On a ray of length 8, fraction 0.25 gives distance 2.
        hit.fraction = std::isfinite(distance) ? hits[i].fraction : 0.0f;
        hit.distance = hits[i].fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = hits[i].normal;
        out.push_back(hit);
    }
    return out;
}

// Selects by bounding box, not exact shape, so a turned box can be listed when only the corner of
// its bounds is in the rectangle. `min` must not exceed `max` on either axis.
std::vector<PlacedCollider> PhysicsWorld::CollidersInRect(Vector2 min, Vector2 max,
                                                          std::uint32_t layerMask,
                                                          bool includeTriggers) {
    SyncTransforms();
    const b2AABB box{ToB2(min), ToB2(max)};
    std::vector<ColliderRecord*> found;
    struct Query {
        const PhysicsWorld* world;
        std::vector<ColliderRecord*>* found;
        bool QueryCallback(std::int32_t proxy) {
            found->push_back(static_cast<ColliderRecord*>(world->tree_.GetUserData(proxy)));
            return true;
        }
    };
    Query q{this, &found};
    tree_.Query(&q, box);
    // Sorted by id for an order that does not depend on how the tree is built.
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    std::vector<PlacedCollider> out;
    for (ColliderRecord* r : found) {
        if (!hittable(*r, layerMask, includeTriggers)) continue;
        // The tree's boxes are enlarged, so the true bounds are tested here; touching edges count.
        if (!b2TestOverlap(box, r->shape.aabb())) continue;
        // Passes the address of the record's own shape: later syncs change what it points at, and
        // removing the collider frees it.
        out.push_back({r->collider, &r->shape, r->layer});
    }
    return out;
}

}  // namespace engine
