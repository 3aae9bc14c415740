#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Application.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerAudioScript.h"
#include "tests/support/DemoSceneTest.h"

namespace playertest {
namespace {

using engine::Vector3;

// The demo game as it ships, with Orvik and the camera rig to hand.
class DemoRooms : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(gm->playerOrvik);
        orvik = gm->playerOrvik.get();
        follower = orvik->GetComponent<game::AILerp_Modify>();
        follow = gm->boundCamera.get();
        ASSERT_NE(follow, nullptr);
        // The rooms are laid out for the view after the tutorial rooms (zoom 4; a fade-in
        // during the tutorial widens it to 4.5), and the scene's own fade-in sets it.
        game::AppPrefs::SetInt("_tutorialCompleto_", 1);
        ResumeAfterFirstFrame();
        h.Advance(0.5f);
    }

    // Taps the ground at `p` and steps until Orvik has stopped (at most `seconds`), checking
    // after every frame that the camera rig stays in the box of the area Orvik is in.
    void TapAndWalk(Vector3 p, float seconds = 8.0f) {
        h.TapWorld(p);
        const int frames = static_cast<int>(seconds / h.dt());
        for (int i = 0; i < frames; ++i) {
            h.Step();
            ExpectRigInsideBox();
            if (i > 10 && follower->reachedEndOfPath) break;
        }
        h.Advance(1.0f);  // the rig settles
        ExpectRigInsideBox();
    }
    void ExpectRigInsideBox() {
        const Vector3 r = follow->transform().position();
        const Vector3 lo = follow->minCameraPos;
        const Vector3 hi = follow->maxCameraPos;
        EXPECT_TRUE(r.x >= lo.x - 1e-4f && r.x <= hi.x + 1e-4f && r.y >= lo.y - 1e-4f &&
                    r.y <= hi.y + 1e-4f)
            << "rig at (" << r.x << ", " << r.y << ")";
    }
    Vector3 Feet() const { return orvik->transform().position(); }
    Vector3 BoxOf(const char* area, bool max) {
        auto* infos = Obj(area)->GetComponent<game::InfosTrigger>();
        return max ? infos->maxCameraPos : infos->minCameraPos;
    }

    // Leaves the van for the barn yard, with the rig brought over to Orvik.
    void EnterMedieval() {
        SwitchToMedieval();
        h.Step(3);
        follow->FocusPlayer();
        h.Step();
    }

    // Shows the Jurassic root alone, as the world change will (nothing sends Orvik there yet).
    void EnterJurassic() {
        for (const auto& root : gm->worlds)
            if (root) root->SetActive(false);
        gm->worlds[static_cast<int>(game::WORLD::Dinossauro)]->SetActive(true);
        gm->worldNow = game::WORLD::Dinossauro;
        h.scene().system<engine::PathfindingService>().Scan();
    }

    engine::SceneObject* orvik = nullptr;
    game::AILerp_Modify* follower = nullptr;
    game::BoundCamera* follow = nullptr;
};

TEST_F(DemoRooms, TheGameStartsInTheVanWithItsCameraBoxAndWoodenSteps) {
    EXPECT_EQ(gm->worldNow, game::WORLD::Van);
    EXPECT_EQ(follow->minCameraPos, BoxOf("/Van/Camera_Area_Van", false));
    EXPECT_EQ(follow->maxCameraPos, BoxOf("/Van/Camera_Area_Van", true));
    auto* audio = orvik->GetComponent<game::PlayerAudioScript>();
    ASSERT_FALSE(audio->passoClips.empty());
    EXPECT_NE(audio->passoClips[0]->contentPath.find("step_wood"), std::string::npos);

    TapAndWalk({3.0f, -3.0f, 0});
    EXPECT_NEAR(Feet().x, 3.0f, 0.05f);
    EXPECT_NEAR(Feet().y, -3.0f, 0.05f);
}

TEST_F(DemoRooms, OrvikWalksAroundTheWellAndTheCameraKeepsToTheYard) {
    EnterMedieval();
    EXPECT_EQ(follow->maxCameraPos, BoxOf("/Medieval/Camera_Area_Estabulo", true));
    const Vector3 start = Feet();
    ASSERT_NEAR(start.x, -2.0f, 0.05f);

    // The well stands between him and the tapped spot (its base: x 3.1 .. 4.9, y -2.4 .. -1.4);
    // the spot is clear of the items that lie in the yard.
    const Vector3 goal{7.0f, -1.9f, 0};
    const Vector3 line = goal - start;
    h.TapWorld(goal);
    float furthestFromLine = 0.0f;
    for (int i = 0; i < 60 * 6; ++i) {
        h.Step();
        ExpectRigInsideBox();
        const Vector3 p = Feet();
        EXPECT_FALSE(p.x > 3.1f && p.x < 4.9f && p.y > -2.4f && p.y < -1.4f)
            << "inside the well at (" << p.x << ", " << p.y << ")";
        const Vector3 d = p - start;
        furthestFromLine =
            std::max(furthestFromLine, std::abs(d.x * line.y - d.y * line.x) / line.magnitude());
        if (i > 10 && follower->reachedEndOfPath) break;
    }
    EXPECT_NEAR(Feet().x, goal.x, 0.05f);
    EXPECT_NEAR(Feet().y, goal.y, 0.05f);
    EXPECT_GT(furthestFromLine, 0.5f);  // he went round it
}

TEST_F(DemoRooms, BehindTheWellOrvikIsDrawnUnderItsRoofAndInFrontOverItsBase) {
    EnterMedieval();
    auto* well = Obj("/Medieval/Med_Estabulo/Med_Poco")->GetComponent<engine::SpriteRenderer>();
    auto* sprite =
        orvik->transform().Find("Sprite")->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(well, nullptr);
    ASSERT_NE(sprite, nullptr);
    auto& queue = h.scene().system<engine::RenderQueue>();
    ASSERT_TRUE(queue.sortByFeet());

    TapAndWalk({4.0f, -0.5f, 0});  // behind the well, his picture over its roof's
    ASSERT_NEAR(Feet().y, -0.5f, 0.05f);
    ASSERT_TRUE(sprite->bounds().Intersects2D(well->bounds()));
    EXPECT_TRUE(queue.DrawsBefore(*sprite, *well));

    TapAndWalk({4.0f, -3.2f, 0});  // in front of it
    ASSERT_NEAR(Feet().y, -3.2f, 0.05f);
    ASSERT_TRUE(sprite->bounds().Intersects2D(well->bounds()));
    EXPECT_TRUE(queue.DrawsBefore(*well, *sprite));
}

// The new rooms' standing props sort with him by their feet as the well does.
TEST_F(DemoRooms, InTheNewRoomsOrvikIsDrawnBehindPropsAboveTheirFootAndOverThoseBelow) {
    struct Case {
        bool jurassic;
        const char* prop;
        Vector3 behind, inFront;  // his feet
    };
    const Case cases[] = {
        {false, "/Medieval/Cadeado_armadura", {7.4f, -1.0f, 0}, {7.4f, -1.8f, 0}},
        {false, "/Medieval/Cadeado_alavanca", {37.8f, -3.3f, 0}, {37.8f, -4.3f, 0}},
        {false, "/Medieval/Med_SalaBoss/Pilar_1", {67.2f, 0.1f, 0}, {67.2f, -0.9f, 0}},
        {true, "/Dinossauro/Arbustos_Selva/Samambaia_1", {-4.3f, -3.2f, 0}, {-4.3f, -4.3f, 0}},
    };
    auto* sprite =
        orvik->transform().Find("Sprite")->gameObject().GetComponent<engine::SpriteRenderer>();
    auto& queue = h.scene().system<engine::RenderQueue>();
    EnterMedieval();
    for (const Case& c : cases) {
        if (c.jurassic) EnterJurassic();
        auto* prop = Obj(c.prop)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(prop, nullptr) << c.prop;
        follower->Teleport(c.behind, true);
        h.Step();
        EXPECT_TRUE(sprite->bounds().Intersects2D(prop->bounds())) << c.prop;
        EXPECT_TRUE(queue.DrawsBefore(*sprite, *prop)) << c.prop << ": behind it";
        follower->Teleport(c.inFront, true);
        h.Step();
        EXPECT_TRUE(sprite->bounds().Intersects2D(prop->bounds())) << c.prop;
        EXPECT_TRUE(queue.DrawsBefore(*prop, *sprite)) << c.prop << ": in front of it";
    }
}

// From 4:3 to 21:9, and portrait, the camera shows only room pictures wherever Orvik stands,
// and him with them.
TEST_F(DemoRooms, EveryScreenShapeSeesOnlyRoomWhereverOrvikStands) {
    struct Spot {
        const char* picture;  // the room picture around him
        Vector3 feet;
    };
    const Spot van[] = {{"/Van/Van_Interior", {-6.4f, -3.6f, 0}},
                        {"/Van/Van_Interior", {6.4f, -0.3f, 0}}};
    const Spot medieval[] = {
        {"/Medieval/Med_Estabulo", {-11.4f, -4.6f, 0}},
        {"/Medieval/Med_Estabulo", {-11.4f, 1.2f, 0}},
        {"/Medieval/Med_Estabulo", {10.6f, -0.8f, 0}},  // beside the doors
        {"/Medieval/Med_Caminho", {14.0f, -0.8f, 0}},
        {"/Medieval/Med_Caminho", {39.4f, -4.6f, 0}},
        {"/Medieval/Med_Caminho", {39.4f, 1.2f, 0}},
        {"/Medieval/Med_Cozinha", {41.5f, -4.6f, 0}},
        {"/Medieval/Med_Cozinha", {58.5f, 1.0f, 0}},
        {"/Medieval/Med_SalaBoss", {61.5f, -4.0f, 0}},
        {"/Medieval/Med_SalaBoss", {76.5f, 1.0f, 0}},
    };
    const Spot jurassic[] = {{"/Dinossauro/Jur_Acampamento", {-12.6f, -4.7f, 0}},
                             {"/Dinossauro/Jur_Acampamento", {-12.6f, 1.2f, 0}},
                             {"/Dinossauro/Jur_Acampamento", {12.6f, -4.7f, 0}},
                             {"/Dinossauro/Jur_Acampamento", {12.6f, 1.2f, 0}},
                             {"/Dinossauro/Jur_Acampamento", {0.0f, -1.8f, 0}},
                             {"/Dinossauro/Jur_Caverna", {14.0f, -0.7f, 0}},
                             {"/Dinossauro/Jur_Caverna", {30.5f, -4.7f, 0}},
                             {"/Dinossauro/Jur_Montanha", {32.0f, 1.2f, 0}},
                             {"/Dinossauro/Jur_Montanha", {50.6f, -4.7f, 0}}};
    const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}};
    auto check = [&](const Spot& spot, const char* shape) {
        follower->Teleport(spot.feet, true);
        h.Step(3);  // the camera areas report him
        follow->FocusPlayer();
        h.Step();
        const engine::Bounds view = camera->viewBounds();
        // The medieval and the Jurassic rooms' pictures abut at their doorways, so the view may
        // look through one: each corner of the view must lie on some room picture.
        std::vector<engine::Bounds> art = {
            Obj(spot.picture)->GetComponent<engine::SpriteRenderer>()->bounds()};
        if (std::string(spot.picture).rfind("/Medieval", 0) == 0) {
            art.clear();
            for (const char* room : {"/Medieval/Med_Estabulo", "/Medieval/Med_Caminho",
                                     "/Medieval/Med_Cozinha", "/Medieval/Med_SalaBoss"})
                art.push_back(Obj(room)->GetComponent<engine::SpriteRenderer>()->bounds());
        } else if (std::string(spot.picture).rfind("/Dinossauro", 0) == 0) {
            art.clear();
            for (const char* room : {"/Dinossauro/Jur_Acampamento", "/Dinossauro/Jur_Caverna",
                                     "/Dinossauro/Jur_Montanha"})
                art.push_back(Obj(room)->GetComponent<engine::SpriteRenderer>()->bounds());
        }
        // (a hundredth of a unit: the boxes are written to two decimals)
        const float px = 0.01f;
        auto onArt = [&](float x, float y) {
            for (const auto& b : art)
                if (x >= b.min().x - px && x <= b.max().x + px && y >= b.min().y - px &&
                    y <= b.max().y + px)
                    return true;
            return false;
        };
        EXPECT_TRUE(onArt(view.min().x, view.min().y) && onArt(view.min().x, view.max().y) &&
                    onArt(view.max().x, view.min().y) && onArt(view.max().x, view.max().y))
            << shape << " at (" << spot.feet.x << ", " << spot.feet.y << "): view x "
            << view.min().x << " .. " << view.max().x << ", y " << view.min().y << " .. "
            << view.max().y;
        EXPECT_TRUE(view.Contains2D(Feet()))
            << shape << " at (" << spot.feet.x << ", " << spot.feet.y << ")";
    };
    for (const auto& [w, hgt] : shapes) {
        engine::Application::setScreenSize(w, hgt);
        const std::string shape = std::to_string(w) + "x" + std::to_string(hgt);
        for (const Spot& spot : van) check(spot, shape.c_str());
    }
    EnterMedieval();
    for (const auto& [w, hgt] : shapes) {
        engine::Application::setScreenSize(w, hgt);
        const std::string shape = std::to_string(w) + "x" + std::to_string(hgt);
        for (const Spot& spot : medieval) check(spot, shape.c_str());
    }
    EnterJurassic();
    for (const auto& [w, hgt] : shapes) {
        engine::Application::setScreenSize(w, hgt);
        const std::string shape = std::to_string(w) + "x" + std::to_string(hgt);
        for (const Spot& spot : jurassic) check(spot, shape.c_str());
    }
    engine::Application::setScreenSize(1280, 720);
}

TEST_F(DemoRooms, TheGateDoorFadesOrvikIntoThePathAndTheCameraIntoItsBox) {
    EnterMedieval();
    TapAndWalk({10.3f, -0.9f, 0});  // up to the gate; the camera shows the meadow beyond it
    EXPECT_NEAR(Feet().x, 10.3f, 0.05f);
    EXPECT_EQ(follow->maxCameraPos, BoxOf("/Medieval/Camera_Area_Estabulo", true));
    ASSERT_LT(13.0f, follow->transform().position().x + camera->viewBounds().extents.x);

    // Through the door: the screen fades while he walks on to the arrival point.
    auto* fade = gm->cameraFade.get();
    auto walkThrough = [&](Vector3 tap) {
        h.TapWorld(tap);
        bool faded = false;
        for (int i = 0; i < static_cast<int>(10.0f / h.dt()); ++i) {
            h.Step();
            faded = faded || fade->isFading;
            if (i > 10 && !fade->isFading && !gm->events->changeScene && follower->reachedEndOfPath)
                break;
        }
        h.Advance(1.0f);
        ExpectRigInsideBox();
        return faded;
    };
    EXPECT_TRUE(walkThrough({13.0f, -0.7f, 0}));
    EXPECT_NEAR(Feet().x, Pos("/Medieval/Chegada_Caminho").x, 0.1f);
    EXPECT_EQ(follow->minCameraPos, BoxOf("/Medieval/Camera_Area_Caminho", false));
    EXPECT_EQ(follow->maxCameraPos, BoxOf("/Medieval/Camera_Area_Caminho", true));
    auto* audio = orvik->GetComponent<game::PlayerAudioScript>();
    EXPECT_NE(audio->passoClips[0]->contentPath.find("step_grass"), std::string::npos);

    EXPECT_TRUE(walkThrough({11.0f, -1.0f, 0}));  // and back through the path's door
    EXPECT_NEAR(Feet().x, Pos("/Medieval/Chegada_Estabulo").x, 0.1f);
    EXPECT_EQ(follow->minCameraPos, BoxOf("/Medieval/Camera_Area_Estabulo", false));
    EXPECT_EQ(follow->maxCameraPos, BoxOf("/Medieval/Camera_Area_Estabulo", true));
}

}  // namespace
}  // namespace playertest
