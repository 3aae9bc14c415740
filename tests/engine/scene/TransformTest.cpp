/*
 * Checks how a parent and child chain turns local values into world values and back, how SetParent
 * treats place and sibling order, and how Euler angles survive a trip through a quaternion.
 * Expected numbers are worked out by hand, and vectors are compared within 1e-4 because rotation
 * leaves rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
    Scene s;
    auto* parent = s.CreateObject("P");
    auto* child = s.CreateObject("C", &parent->transform());
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    child->transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to (0, 2, 0) and
    // lands at (10, 2, 0).
    expectNear(child->transform().position(), {10, 2, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);

    // The setter has to undo the parent: (10, 4, 0) less (10, 0, 0) is (0, 4, 0), turned back (4,
    // 0, 0), halved (2, 0, 0).
    child->transform().setPosition({10, 4, 0});
    expectNear(child->transform().localPosition(), {2, 0, 0});
    expectNear(
        parent->transform().InverseTransformPoint(parent->transform().TransformPoint({3, -1, 0})),
        {3, -1, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlaceAndSiblingOrderIsExplicit) {
    Scene s;
    auto* a = s.CreateObject("A");
    auto* b = s.CreateObject("B");
    a->transform().setPosition({5, 5, 0});
    b->transform().setPosition({1, 2, 0});
    b->transform().SetParent(&a->transform());
    expectNear(b->transform().position(), {1, 2, 0});
    // (1, 2) less the new parent's (5, 5).
    expectNear(b->transform().localPosition(), {-4, -3, 0});

    auto* c = s.CreateObject("C", &a->transform());
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    // A parent cannot become its own child's child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTripInTheUsualRange) {
    for (float z : {0.0f, 45.0f, 90.0f, 179.0f, 270.0f, 359.0f}) {
        Quaternion q = Quaternion::Euler(0, 0, z);
        EXPECT_NEAR(q.eulerAngles().z, z, 1e-2f) << z;
    }
    Vector3 e = Quaternion::Euler(30, 60, 10).eulerAngles();
    expectNear(e, {30, 60, 10});
}
