/*
 * Changes a running scene in three ways, asks for a reload and checks that the next Step brings
 * back what the scene text describes, in a scene that old references no longer reach into.
 */
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::testing::TestHarness;

namespace {

TEST(SceneReload, TheSceneIsBuiltAgainFromItsFileAtTheEndOfTheFrame) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [ { "name": "Door" }, { "name": "Lamp" } ] })"));
    h.Step();
    // This raw pointer serves only until the reload; afterwards the test goes through h.scene(),
    // while the Ref turns false by itself.
    engine::Scene* before = &h.scene();
    engine::Ref<engine::SceneObject> door = before->Find("Door");
    door->SetActive(false);
    before->CreateObject("Spawned");
    before->Destroy(before->Find("Lamp"));
    h.Step();
    ASSERT_EQ(before->Find("Lamp"), nullptr);

    h.engine().RequestSceneReload();
    EXPECT_EQ(&h.scene(), before) << "the reload waits for the end of the frame";
    h.Step();

    EXPECT_FALSE(door) << "the old scene's objects are gone";
    EXPECT_EQ(engine::Scene::current(), &h.scene());
    ASSERT_NE(h.scene().Find("Door"), nullptr);
    EXPECT_TRUE(h.scene().Find("Door")->activeSelf());
    EXPECT_NE(h.scene().Find("Lamp"), nullptr);
    EXPECT_EQ(h.scene().Find("Spawned"), nullptr);
    EXPECT_FALSE(h.log().contains("reload failed"));
}

}  // namespace
