/*
 * Loads physics objects from JSON text through a TestHarness and checks what reaches the live
 * components: field values on success, the wording of the report on failure, and colliders that
 * answer point queries after a copy. Each test loads its own scene and then looks objects up by
 * name, so the lookups rely on the load having worked.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::testing::TestHarness;

TEST(PhysicsSceneFiles, ComponentsReadTheirFieldsByName) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Bucket", "components": [
            { "type": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.1], "isTrigger": true },
            { "type": "BoxCollider2D", "size": [0.6, 0.8], "friction": 0.1, "bounciness": 0.5,
              "enabled": false },
            { "type": "Rigidbody2D", "bodyType": "Kinematic", "constraints": "FreezeRotation",
              "mass": 2.5, "gravityScale": 0, "drag": 1, "angularDrag": 2, "simulated": false } ] }
      ]
    })"));
    auto* bucket = h.scene().Find("Bucket");
    auto* circle = bucket->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->radius, 0.3f);
    EXPECT_EQ(circle->offset, Vector2(0, 0.1f));
    EXPECT_TRUE(circle->isTrigger);
    auto* box = bucket->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, Vector2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(box->friction, 0.1f);
    EXPECT_FLOAT_EQ(box->bounciness, 0.5f);
    // Only the box is switched off in the scene text; GetComponent still has to return it, so a
    // disabled collider stays reachable.
    EXPECT_FALSE(box->enabled());
    auto* body = bucket->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->constraints, RigidbodyConstraints2D::FreezeRotation);
    EXPECT_FLOAT_EQ(body->mass, 2.5f);
    EXPECT_FLOAT_EQ(body->gravityScale, 0.0f);
    EXPECT_FLOAT_EQ(body->drag, 1.0f);
    EXPECT_FLOAT_EQ(body->angularDrag, 2.0f);
    EXPECT_FALSE(body->simulated);
}

TEST(PhysicsSceneFiles, BadValuesNameTheirPlace) {
    TestHarness h;
    engine::LoadReport report;
    // One load has to report both faults, an unknown word for an enum and a lone number where
    // `size` takes a pair, so reading must go on after the first.
    EXPECT_FALSE(h.LoadSceneText(R"({
      "objects": [ { "name": "Crate", "components": [
        { "type": "Rigidbody2D", "bodyType": "Floating" },
        { "type": "BoxCollider2D", "size": 2 } ] } ]
    })",
                                 &report));
    const std::string text = report.text();
    EXPECT_NE(text.find("bodyType"), std::string::npos) << text;
    EXPECT_NE(text.find("Floating"), std::string::npos) << text;
    EXPECT_NE(text.find("size"), std::string::npos) << text;
}

TEST(PhysicsSceneFiles, CopiedObjectsGetWorkingColliders) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [ { "name": "Stone", "position": [3, 0, 0], "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "offset": [1, 0], "isTrigger": true } ] } ]
    })"));
    auto* copy = engine::Instantiate(*h.scene().Find("Stone"));
    // With offset 1 and width 2 the copy now spans x -3 to -1, while the original at 3 spans 3 to
    // 5.
    copy->transform().setPosition({-3, 0, 0});
    auto* box = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, Vector2(2, 2));
    EXPECT_TRUE(box->isTrigger);
    // Without the offset the copy would end at -2 and miss -1.5, and the original would end at 4
    // and miss 4.5. No step runs after the move, so the query itself must see the new position.
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0}),
              h.scene().Find("Stone")->GetComponent<BoxCollider2D>());
}
