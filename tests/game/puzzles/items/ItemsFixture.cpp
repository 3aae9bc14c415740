/*
 * Builds the room that the item tests play in and turns world points into touches. A temporary
 * content folder is filled once per process, and every SetUp loads the scene text into a new
 * harness, brings the game into its running state and fills one padlock. The gesture helpers share
 * one pattern: send a touch event, then step a frame so that the game sees it. They depend on the
 * fixed screen size and camera, so the pixel constants, the scene's camera and the call that sets
 * the screen size must change together.
 */
#include "tests/game/puzzles/items/ItemsFixture.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/puzzles/CadeadoClass.h"

namespace itemstest {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

namespace {

// The orthographic size is half the view's height, so 8 units fill 720 pixels: 720 / (2 * 4) = 90.
constexpr float kPixelsPerUnit = 90.0f;  // 720 pixels over an orthographic size of 4
// Half of 1280 x 720. The camera stands at x = 0, y = 0, so the world's origin falls on this
// pixel.
constexpr Vector2 kScreenCentre{640.0f, 360.0f};

// There is a single state and no transition, so the game can set these parameters without the
// animation ever changing. The direction starts at 90, which is facing down.
const char* kOrvikAnim = R"({
  "parameters": [ { "name": "direction", "type": "float", "default": 90 },
                  { "name": "moving", "type": "bool" },
                  { "name": "gradeDireita", "type": "bool" },
                  { "name": "gradeEsquerda", "type": "bool" } ],
  "states": [ { "name": "Idle", "length": 1 } ]
})";

// "bravo" plays a short complaint unless the NPC is busy with its other animation.
const char* kNpcAnim = R"({
  "parameters": [ { "name": "otherAnim", "type": "bool" }, { "name": "bravo", "type": "trigger" } ],
  "states": [ { "name": "Idle", "length": 1 }, { "name": "Bravo", "length": 5, "loop": false } ],
  "transitions": [ { "from": "Idle", "to": "Bravo", "conditions": [ { "parameter": "bravo" } ] } ]
})";

// Owns the temporary content folder: the constructor fills it and the destructor deletes it.
struct ContentCopy {
    fs::path root;
    ContentCopy() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("orvik-items-content-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a folder behind, and its old files
        // would mix with the new ones.
        fs::remove_all(root);
        const fs::path from = ORVIK_CONTENT_DIR;
        for (const char* dir : {"Prefebs", "Materials", "sprites/items"}) {
            fs::create_directories(root / dir);
            // This overload throws when the source is absent, so a wrong content path stops the
            // tests here and not later, while a scene loads.
            fs::copy(from / dir, root / dir,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        fs::create_directories(root / "audio");
        // Sounds are copied by name, not as a folder. A clip that the scene starts to use has to
        // be added to this list.
        for (const char* clip : {"drop.wav", "pickup.wav", "refuse.wav"}) {
            fs::copy_file(from / "audio" / clip, root / "audio" / clip,
                          fs::copy_options::overwrite_existing);
        }
        fs::create_directories(root / "anim");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before a scene can load it. The scene names these controllers without the
        // extension, as `anim/test_orvik` and `anim/test_npc`.
        std::ofstream(root / "anim" / "test_orvik.json") << kOrvikAnim;
        std::ofstream(root / "anim" / "test_npc.json") << kNpcAnim;
    }
    ~ContentCopy() {
        std::error_code ec;
        // With an error code the call reports failure without throwing; an exception leaving a
        // destructor would end the program.
        fs::remove_all(root, ec);
    }
};

// The obstacle mask 3072 is 1024 + 2048, the bits of layers 10 and 11, so the walls, Pedra and
// Cerca block paths while the NPC's layer 14 does not. The grid has 32 / 0.5 = 64 by 20 / 0.5 = 40
// nodes. The four Muro boxes overlap at their corners and leave a closed space about 1.1 units
// wide around Item_Trancada. Its minDistPlayer of 50 is far more than the room's width, so
// distance alone doesn't rule it out. Bt_Dino's offset (-440, 250) from the centre gives the pixel
// in kBookScreen.
const char* kScene = R"JSON({
  "settings": { "navigation": { "centre": [0, 0], "width": 32, "depth": 20, "nodeSize": 0.5,
                                "obstacleLayerMask": 3072, "collision": "point" } },
  "objects": [
    { "name": "GameMaster", "components": [
        { "type": "GameMaster", "targetPlayer": "/Target", "playerOrvik": "/Orvik", "playerLunessa": "/Lunessa",
          "cam": "/Main Camera", "worlds": ["/Medieval", "/Dino"], "mainCanvas": "/Canvas",
          "chaveArrayObj": ["/Medieval/Item_Maca", "/Medieval/Item_Tocha"] },
        { "type": "Events" },
        { "type": "EventClick", "canFollowPlayer": true, "clickItem": "audio/pickup",
          "cantCatchItem": "sprites/items/balao_nao_pega" },
        { "type": "SoundController", "sourceSFXMain": "./#AudioSource" },
        { "type": "AudioSource", "playOnAwake": false } ] },
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 } ] },
    { "name": "EventSystem", "tag": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Target", "tag": "playerTarget",
      "components": [ { "type": "TargetMover_Touch", "eventSystem": "/EventSystem" } ] },
    { "name": "Orvik", "tag": "Player", "children": [
        { "name": "Sprite", "components": [ { "type": "Animator", "controller": "anim/test_orvik" } ] },
        { "name": "Balao", "components": [ { "type": "BalaoTip", "enabled": false } ] } ] },
    { "name": "Lunessa", "tag": "Player" },
    { "name": "Canvas", "components": [
        { "type": "RectTransform" },
        { "type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Main Camera", "planeDistance": 10 },
        { "type": "GraphicRaycaster" },
        { "type": "UIController", "sfxSourceUI": "./#AudioSource",
          "sfxAudios": [null, null, null, null, null, null, null, null, "audio/refuse"] },
        { "type": "AudioSource", "playOnAwake": false } ],
      "children": [
        { "name": "Bt_Dino", "tag": "BookUIChangeWorld", "components": [
            { "type": "RectTransform", "sizeDelta": [120, 110], "anchoredPosition": [-440, 250] },
            { "type": "Image" }, { "type": "Button" },
            { "type": "UiWorldButton", "worldButton": "Dinossauro", "posWorld": "/Dino/Dino_Respawn" } ] },
        { "name": "Front1", "components": [ { "type": "RectTransform" } ] },
        { "name": "Front2", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Dino", "active": false, "children": [
        { "name": "Dino_Respawn", "children": [
            { "name": "Dino_Slot_0", "components": [ { "type": "TeleporterPoints" } ] } ] } ] },
    { "name": "Medieval", "children": [
        { "name": "Item_Maca", "tag": "dynamic", "position": [2, 0, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/maca" },
            { "type": "BoxCollider2D", "size": [0.6, 0.6] },
            { "type": "ChaveClass", "typeObject": "Comida", "corObject": "Verde", "formatoObject": "Especial" },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Saco_Farinha", "tag": "dynamic", "position": [4, -1.5, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/saco_farinha" },
            { "type": "BoxCollider2D", "size": [0.8, 0.9] },
            { "type": "ChaveClass", "typeObject": "Comida", "pesoObject": "Peso2", "formatoObject": "Cilindro" },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Elmo", "tag": "dynamic", "position": [-2, 2, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/elmo" },
            { "type": "BoxCollider2D", "size": [0.8, 0.7] },
            { "type": "ChaveClass", "dontWorkUIBook": true, "formatoObject": "Especial" },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Tocha", "tag": "dynamic", "position": [4, 2, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/tocha", "sortingOrder": 3 },
            { "type": "BoxCollider2D", "size": [0.4, 1.0] },
            { "type": "ChaveClass", "typeObject": "Madeira", "corObject": "Marrom" },
            { "type": "ChavePosition" } ],
          "children": [
            { "name": "Fogo", "active": false, "position": [0, 0.6, 0], "components": [
                { "type": "SpriteRenderer", "sprite": "sprites/items/tocha_fogo", "sortingOrder": 4 } ] },
            { "name": "Cabo", "position": [0, -0.2, 0], "components": [
                { "type": "SpriteRenderer", "sprite": "sprites/items/tocha", "sortingOrder": 2 } ] } ] },
        { "name": "Item_Balde", "tag": "dynamic", "position": [-4.5, 2, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/balde" },
            { "type": "BoxCollider2D", "size": [0.8, 0.9] },
            { "type": "ChaveClass", "typeObject": "Recipiente", "pesoObject": "Peso2", "formatoObject": "Cilindro" },
            { "type": "ChavePosition" } ],
          "children": [
            { "name": "Agua", "active": false, "position": [0, 0.3, 0], "components": [
                { "type": "SpriteRenderer", "sprite": "sprites/items/balde_agua", "sortingOrder": 1 } ] } ] },
        { "name": "Item_Pena", "tag": "dynamic", "position": [-1, 3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/maca" },
            { "type": "BoxCollider2D", "size": [0.5, 0.5] },
            { "type": "ChaveClass", "disableOutline": true },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Foice", "tag": "dynamic", "position": [6.5, 0, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/foice" },
            { "type": "BoxCollider2D", "size": [0.8, 0.8] },
            { "type": "PathRequester" },
            { "type": "ChaveClass", "typeObject": "Cortante", "cut": true, "minDistPlayer": 4, "giveTip": true },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Alavanca", "tag": "dynamic", "position": [-6, -1, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/alavanca" },
            { "type": "BoxCollider2D", "size": [0.4, 1.0] },
            { "type": "PathRequester" },
            { "type": "ChaveClass", "typeObject": "Madeira", "corObject": "Marrom", "minDistPlayer": 2 },
            { "type": "ChavePosition" } ] },
        { "name": "Item_Trancada", "tag": "dynamic", "position": [6, -3, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/maca" },
            { "type": "BoxCollider2D", "size": [0.4, 0.4] },
            { "type": "PathRequester" },
            { "type": "ChaveClass", "minDistPlayer": 50 },
            { "type": "ChavePosition" } ] },
        { "name": "Muro_Cima", "layer": 10, "position": [6, -2.25, 0], "components": [ { "type": "BoxCollider2D", "size": [2.0, 0.4] } ] },
        { "name": "Muro_Baixo", "layer": 10, "position": [6, -3.75, 0], "components": [ { "type": "BoxCollider2D", "size": [2.0, 0.4] } ] },
        { "name": "Muro_Esq", "layer": 10, "position": [5.25, -3, 0], "components": [ { "type": "BoxCollider2D", "size": [0.4, 2.0] } ] },
        { "name": "Muro_Dir", "layer": 10, "position": [6.75, -3, 0], "components": [ { "type": "BoxCollider2D", "size": [0.4, 2.0] } ] },
        { "name": "Pedra", "layer": 10, "position": [-3, -1, 0], "components": [ { "type": "BoxCollider2D", "size": [1.2, 1.0] } ] },
        { "name": "Cerca", "layer": 11, "position": [0, -3, 0], "components": [ { "type": "BoxCollider2D", "size": [2.0, 0.4] } ] },
        { "name": "NPC_Cabra", "position": [2.5, -3, 0], "components": [ { "type": "npcController", "anim": "./Sprite" } ],
          "children": [ { "name": "Sprite", "layer": 14, "components": [
              { "type": "BoxCollider2D", "size": [1.2, 0.8] },
              { "type": "Animator", "controller": "anim/test_npc" } ] } ] },
        { "name": "Cadeado_Vazio", "tag": "cadeado", "position": [-1.5, -3, 0], "components": [
            { "type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": true }, { "type": "CadeadoClass" } ] },
        { "name": "Cadeado_Cheio", "tag": "cadeado", "position": [-4.5, -3, 0], "components": [
            { "type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": true },
            { "type": "CadeadoClass" } ] },
        { "name": "Pedrinha", "position": [-4.5, -3, 0] } ] }
  ]
})JSON";

}  // namespace

const fs::path& TestContent() {
    // A local static is built on the first call and destroyed at program exit, so all tests share
    // one copy. A test that changed a file in it would affect the tests after it.
    static ContentCopy copy;
    return copy.root;
}

// Runs before each test, and some tests call it again for a fresh scene, so it must not depend on
// a first run.
void ItemsTest::SetUp() {
    engine::testing::TestHarness::Options options;
    options.contentRoot = TestContent();
    // The old harness has to go first: the assignment alone would build the new one while the old
    // one was still alive.
    h.reset();
    h = std::make_unique<engine::testing::TestHarness>(options);
    // Screen() relies on this size.
    engine::Application::setScreenSize(1280, 720);
    engine::LoadReport report;
    // The report's text is added to the failure message, so a mistake in the scene text can be
    // found from the test's output.
    ASSERT_TRUE(h->LoadSceneText(kScene, &report)) << report.text();
    // Fetched again after each load, because the earlier pointer belonged to the scene that was
    // just destroyed.
    gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    // The world change would do this: the medieval world is shown and the game runs.
    gm->worldNow = game::WORLD::Medieval;
    // Index 0 is /Medieval, the first entry of `worlds` in the scene text.
    gm->worlds[0]->SetActive(true);
    gm->status = game::gameStatus::Resume;
    // These frames must stay ahead of the padlock's filling below, or its first run would empty it
    // again.
    h->Step(2);
    // Held by something that is no item (a padlock forgets content objects when first run).
    Obj("/Medieval/Cadeado_Cheio")->GetComponent<game::CadeadoClass>()->placedObject =
        Obj("/Medieval/Pedrinha");
}

Vector2 ItemsTest::Screen(Vector3 world) {
    // For example, the flour sack at (4, -1.5) is at pixel (640 + 360, 360 - 135) = (1000, 225).
    // Pixel y grows upward like world y, and z is dropped.
    return {kScreenCentre.x + world.x * kPixelsPerUnit, kScreenCentre.y + world.y * kPixelsPerUnit};
}

engine::SceneObject* ItemsTest::Obj(const std::string& path) const {
    engine::SceneObject* o = h->scene().Find(path, true);
    // A wrong path fails the test with the path in its message, but null is still returned, so
    // callers that use the result at once must name an object that exists.
    EXPECT_NE(o, nullptr) << path;
    return o;
}

game::ChaveClass* ItemsTest::Item(const std::string& name) const {
    return Obj("/Medieval/" + name)->GetComponent<game::ChaveClass>();
}

game::ChavePosition* ItemsTest::Place(const std::string& name) const {
    return Obj("/Medieval/" + name)->GetComponent<game::ChavePosition>();
}

Vector3 ItemsTest::ItemPos(const std::string& name) const {
    // Reads where the item is now, not where the scene text put it, so the result changes once the
    // item has been moved.
    return Obj("/Medieval/" + name)->transform().position();
}

// With moveFrames 4 the finger stops at 1/4, 1/2, 3/4 and the whole of the way. With 0 the loop
// doesn't run, so nothing is divided by zero, `to` is ignored and the finger lifts where it went
// down.
void ItemsTest::Press(Vector3 at, int moveFrames, Vector3 to) {
    h->TouchDown(Screen(at));
    h->Step();
    for (int i = 1; i <= moveFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        h->TouchMove(Screen(Vector3::Lerp(at, to, t)));
        h->Step();
    }
    h->TouchUp(Screen(moveFrames > 0 ? to : at));
    h->Step();
}

game::MoveObjectsUI* ItemsTest::Carry(const std::string& name) {
    // No moving frames means no moving time, which is what makes the release send the picture to
    // Orvik. The result is null when the touch took nothing.
    Press(ItemPos(name), 0, ItemPos(name));
    return Current();
}

// The default 20 frames last about 0.33 s, well over the 0.15 s limit for a tap, so the release
// counts as a drop. A much smaller `frames` could turn the drag into a tap.
game::MoveObjectsUI* ItemsTest::DragTo(const std::string& name, Vector3 to, int frames) {
    const Vector3 from = ItemPos(name);
    h->TouchDown(Screen(from));
    h->Step();
    // Kept from the moment of the touch, so the caller gets the dragged picture whatever the
    // release does to the current one.
    game::MoveObjectsUI* picture = Current();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        h->TouchMove(Screen(Vector3::Lerp(from, to, t)));
        h->Step();
    }
    // Hold the finger on the spot a moment so the picture catches up.
    for (int i = 0; i < 3; ++i) {
        // The offsets are 0, 0.5 and 0 pixels. Half a pixel is under 0.006 units, so the finger
        // moves a little while the spot stays practically the same.
        h->TouchMove(Screen(to) + Vector2{0.5f * static_cast<float>(i % 2), 0.0f});
        h->Step();
    }
    h->TouchUp(Screen(to));
    h->Step();
    return picture;
}

// Sets the characters and the game master's field directly, without the game's own change of
// character. All three must agree, or the shown character would differ from the played one.
void ItemsTest::PlayLunessa() {
    gm->playerOrvik->SetActive(false);
    gm->playerLunessa->SetActive(true);
    gm->activatedPlayer = gm->playerLunessa;
}

void ItemsTest::PlayOrvik() {
    gm->playerLunessa->SetActive(false);
    gm->playerOrvik->SetActive(true);
    gm->activatedPlayer = gm->playerOrvik;
}

int ItemsTest::ActivePictures() const {
    int n = 0;
    for (const auto& img : Tap()->uiObjectFollow) {
        // Looks at the picture's own active flag, not its parents'. Pictures in the pool that wait
        // to be used again are inactive and don't count.
        if (img && img->gameObject().activeSelf()) ++n;
    }
    return n;
}

void ItemsTest::SettleFor(float seconds) {
    // The default 3 seconds come to about 180 frames at 60 per second; a part of a frame is cut
    // off.
    const int frames = static_cast<int>(seconds / h->dt());
    // Stops at the first frame with no picture shown. When the time runs out it returns without a
    // failure, so a test that needs an empty canvas must check ActivePictures() itself.
    for (int i = 0; i < frames && ActivePictures() > 0; ++i) h->Step();
}

}  // namespace itemstest
