// The end-game sequence of the event director.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/PlayerController.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/ui/EndGameRefs.h"
#include "game/ui/SplashScreenScript.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vector3;
using engine::Wait::NextFrame;
using engine::Wait::Seconds;

namespace {

// Animator layer that EndingShowsIdle reads; an animator with fewer layers is handled there as
// idle.
constexpr int kEndingActionLayer = 1;
constexpr int kFireworks = 5;
constexpr int kTalkSound = 11;
constexpr float kFireworkLifetime = 1.5f;
constexpr int kFireworkParticles = 50;
constexpr int kScatteredParticles = 20;
constexpr float kScatteredSpeed = 1.4f;
// Pixels kept free at the left and bottom edges only: ScatterFireworks draws from this value up to
// the full screen size, so on a 1920 wide screen x starts at 100 and may come close to 1920.
constexpr float kScreenMargin = 100.0f;
// World units above the catch point. The rise ends once the medallion is within 1 unit of its
// goal, so it covers about 9 units, roughly 2.6 seconds at kMedallionSpeed.
constexpr float kMedallionRise = 10.0f;
constexpr float kMedallionSpeed = 3.5f;
constexpr const char* kEndingMarkerKey = "_zarlowTeam_";
constexpr const char* kEndingTimerKey = "gameTimer";
constexpr const char* kBeachScenery = "00_Cenario_Praia";
constexpr const char* kKeyAnimName = "Chave_Anim";

// Matches exactly two levels below the root: a direct child or a deeper descendant of that name is
// not found. The first match in child order wins, and a null root gives null.
engine::SceneObject* EndingGrandchildNamed(engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->transform().children())
        for (engine::Transform* grandchild : child->children())
            if (grandchild->gameObject().name() == name) return &grandchild->gameObject();
    return nullptr;
}

// Loads a prefab and instantiates it under the parent, which may be null. A failed load is logged
// and gives null, so callers test the result and the ending goes on without that object.
engine::SceneObject* EndingFromResource(const std::string& path, engine::Transform* parent) {
    std::string error;
    auto prefab = engine::Engine::current().resources().Load<engine::Prefab>(path, error);
    if (!prefab) {
        engine::Log::Error("erro Events.StartEndGameCG: " + error);
        return nullptr;
    }
    return engine::Instantiate(prefab, parent);
}

// Used twice on the same effects: first for the burst around the medallion (50 particles, the
// prefab's own speed and looping kept), then for the scatter (20 particles, slower setting,
// looping). A null effect is accepted because callers pass GetComponent results straight in.
void SetEndingFirework(engine::ParticleSystem* effect, int maxParticles, bool scattered) {
    if (!effect) return;
    effect->startLifetime = engine::MinMaxFloat(kFireworkLifetime);
    effect->maxParticles = maxParticles;
    if (scattered) {
        effect->startSpeed = engine::MinMaxFloat(kScatteredSpeed);
        effect->looping = true;
    }
}

PlayerController* EndingControllerOf(engine::SceneObject* character) {
    return character ? character->GetComponent<PlayerController>() : nullptr;
}

// Null when the character, its controller or its animator is absent, so callers can fold the
// lookup and the test into one if statement.
engine::Animator* EndingAnimOf(engine::SceneObject* character) {
    PlayerController* controller = EndingControllerOf(character);
    return controller ? controller->anim.get() : nullptr;
}

void EndingMirror(engine::SceneObject* character, bool mirrored) {
    PlayerController* controller = EndingControllerOf(character);
    if (controller && controller->spriteRenderer) controller->spriteRenderer->flipX = mirrored;
}

// Whether the character's action layer shows "Idle" (a character without one counts as idle).
bool EndingShowsIdle(engine::SceneObject* character) {
    // Answering true for a missing animator or layer lets the idle wait in StartEndGameCG finish;
    // false would leave it polling for a state that can never show.
    engine::Animator* anim = EndingAnimOf(character);
    if (!anim || kEndingActionLayer >= anim->layerCount()) return true;
    return anim->GetCurrentAnimatorStateInfo(kEndingActionLayer).IsName("Idle");
}

// Moves the character and its path follower together: the follower is teleported to the same point
// and then stopped, so that it doesn't walk the character off the spot. Nothing happens if the
// character or the spot is missing.
void EndingStandAt(engine::SceneObject* character, engine::SceneObject* spot) {
    if (!character || !spot) return;
    const Vector3 at = spot->transform().position();
    character->transform().setPosition(at);
    if (auto* follower = character->GetComponent<AILerp_Modify>()) {
        follower->Teleport(at, true);
        follower->canMove = false;
    }
}

// An index past the end gives null, which EndingShow then assigns, so a short picture list leaves
// an image without a sprite instead of reading out of bounds.
std::shared_ptr<engine::Sprite> EndingPicture(
    const std::vector<std::shared_ptr<engine::Sprite>>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void EndingShow(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->sprite = std::move(sprite);
}

}  // namespace

// The upper bounds are inclusive: 600 gives "Time1", 601 gives "Time2" and 3001 gives "Time6".
const char* Events::EndGameTimeBucket(long long seconds) {
    if (seconds <= 600) return "Time1";
    if (seconds <= 1200) return "Time2";
    if (seconds <= 1800) return "Time3";
    if (seconds <= 2400) return "Time4";
    if (seconds <= 3000) return "Time5";
    return "Time6";
}

// The sequence itself tests endGameStarted, not endGame, so a repeated call stops at its guard
// once the ending is running.
void Events::DEBUG_CALL_STARTENDGAMECG() {
    endGame = true;
    StartRoutine(StartEndGameCG());
}

void Events::DEBUG_CALL_PREPAREENDGAME() { ChavesCountUI::EndGameMenu(); }

// Gives each surviving effect a random screen position, converts it to world space and restarts
// its particles as a looping scatter. Needs gm to be set; the caller tests it just before.
void Events::ScatterFireworks(const std::vector<engine::Ref<engine::SceneObject>>& effects) {
    engine::Camera* camera = gm->cam ? gm->cam.get() : engine::Camera::main();
    // The cast turns a negative world index into a huge one, so the single bounds check below
    // covers both ends and leaves root null.
    const auto now = static_cast<size_t>(gm->worldNow);
    engine::SceneObject* root = now < gm->worlds.size() ? gm->worlds[now].get() : nullptr;
    const int width = engine::Application::screenWidth();
    const int height = engine::Application::screenHeight();
    for (const auto& effect : effects) {
        if (!effect) continue;
        // A screen no larger than the margin skips the random draw and uses the margin itself, so
        // Range is never given an empty interval; a height of 80 yields y = 100.
        const auto lo = static_cast<int>(kScreenMargin);
        const float x = static_cast<float>(width > lo ? engine::Random::Range(lo, width) : lo);
        const float y = static_cast<float>(height > lo ? engine::Random::Range(lo, height) : lo);
        Vector3 at = camera ? camera->ScreenToWorldPoint({x, y, 0.0f}) : Vector3{};
        at.z = 0.0f;
        // The effects were created as children of the medallion. Moving them under the current
        // world keeps them in place while the medallion rises; with no world root they stay
        // attached and travel with it.
        if (root) effect->transform().SetParent(&root->transform(), true);
        effect->transform().setPosition(at);
        // Covers the effect's own particle system and that of its first child. Either entry may be
        // null, which is why Play is guarded below.
        std::vector<engine::ParticleSystem*> systems{
            effect->GetComponent<engine::ParticleSystem>()};
        if (effect->transform().childCount() > 0)
            systems.push_back(effect->transform()
                                  .GetChild(0)
                                  ->gameObject()
                                  .GetComponent<engine::ParticleSystem>());
        for (engine::ParticleSystem* system : systems) {
            SetEndingFirework(system, kScatteredParticles, true);
            if (system) system->Play(false);
        }
    }
}

// Clears what belongs to the current world, turns the camera fade white and then presses the
// interface's hub button, so the ending uses the same world change as a normal trip to the hub.
void Events::LeaveForTheBeach(EndGameRefs& refs) {
    if (engine::Animator* anim = EndingAnimOf(ActiveCharacter())) anim->SetBool("usaChave", false);
    if (refs.canvasHUB) refs.canvasHUB->SetActive(false);
    if (refs.canvasVideo) refs.canvasVideo->SetActive(false);
    bossPirata = false;
    if (cameraFade) {
        // Both colours are white and differ only in alpha, so the fade passes through white. The
        // ending doesn't restore them.
        cameraFade->fadeColorIn = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        cameraFade->fadeColorOut = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
    engine::SceneObject* hub = gm->uiController ? gm->uiController->btHub.get() : nullptr;
    UiWorldButton* button = hub ? hub->GetComponent<UiWorldButton>() : nullptr;
    if (!button) {
        engine::Log::Error(
            "erro Events.StartEndGameCG: the interface's hub button (btHub) has no UiWorldButton; "
            "the ending stays where it is");
        return;
    }
    // Set before the click is raised, so its handlers run with the beach already on the button.
    button->cenarioAtivar = kBeachScenery;
    button->cenarioTransform = refs.praiaGO ? &refs.praiaGO->transform() : nullptr;
    // Its click handlers ask the camera fade for the (full) world change into the hub.
    if (auto* click = hub->GetComponent<engine::Button>()) {
        click->onClick.Invoke();
    } else if (cameraFade) {
        // A hub object without a Button component has no click to raise, so the fade is asked
        // directly.
        cameraFade->ChangeWorld(hub);
    }
    if (refs.canvasWorldHUB) refs.canvasWorldHUB->SetActive(false);
}

// Puts both characters on their spots, brings in the one that was not in play and holds both
// still. From here on both are active, so ActiveCharacter() no longer tells them apart and later
// steps use playerOrvik and playerLunessa directly.
void Events::PlaceForTheEnding(EndGameRefs& refs) {
    if (gm->evntClick) gm->evntClick->blockClick = true;
    engine::SceneObject* orvik = playerOrvik.get();
    engine::SceneObject* lunessa = playerLunessa.get();
    // Read before anyone is activated: the answer picks who joins and whether "endgame" plays, and
    // SetActive below would change it.
    const bool lunessaActive = lunessa && lunessa->activeSelf();
    EndingStandAt(orvik, refs.posOrvik.get());
    EndingStandAt(lunessa, refs.posLunessa.get());
    // The one not in play joins; only the second character arriving plays "endgame".
    engine::SceneObject* joining = lunessaActive ? orvik : lunessa;
    if (joining) {
        joining->SetActive(true);
        if (engine::Animator* anim = EndingAnimOf(joining)) {
            // A switch trigger still pending from earlier play would otherwise fire when the
            // animator runs again.
            anim->ResetTrigger("changeCharacter");
            if (!lunessaActive) anim->SetTrigger("endgame");
        }
        if (auto* follower = joining->GetComponent<AILerp_Modify>()) follower->canMove = false;
    }
    for (engine::SceneObject* character : {orvik, lunessa})
        if (engine::Animator* anim = EndingAnimOf(character)) anim->SetBool("cantMove", true);
}

// Stores the completion marker, turns off sound effects and music, and reports the ending with the
// total play time. It must run before the saved game is reset, because the total includes the
// stored timer.
void Events::RecordCompletion() {
    AppPrefs::SetInt(kEndingMarkerKey, GameMaster::CompletionMarker());
    if (gm->soundController) {
        gm->soundController->OnSFXToggle(false);
        gm->soundController->OnMusicToggle(false);
    }
    CallAnalyticsEvent("EndGame_Cinematic", false);
    double session = std::floor(engine::Time::realtimeSinceStartup());
    // Written as a negated comparison so that NaN also becomes 0; a plain session < 0 test would
    // let it through.
    if (!(session >= 0.0)) session = 0.0;
    const long long stored = SavedValues::Int(kEndingTimerKey, 0, INT_MAX).value_or(0);
    // The cap keeps the double within long long range before the cast, where an oversized value
    // would be undefined behaviour, and leaves room for the stored part. A session of 754.9 s is
    // floored to 754; with 500 stored the total is 1254, reported as "Time3".
    const long long total = static_cast<long long>(std::min(session, 1e12)) + stored;
    // The one event with a group value goes straight to the service.
    engine::Analytics::events().LogEvent(
        "EndGame_Time", engine::AnalyticsService::kParameterGroupId, EndGameTimeBucket(total));
}

// Plays the ending as one long coroutine. Scene objects can disappear during a wait, so gm and
// refs are tested again before they are next used, and a missing one ends the sequence there.
// Returning before endGameStarted is set allows a later attempt; after that, the guard turns
// further calls away. Completion is recorded only if the run reaches its last steps.
engine::Routine Events::StartEndGameCG() {
    TakeReferences();
    if (!gm || endGameStarted) co_return;
    engine::Ref<EndGameRefs> refs = endGameRefs;
    if (!refs) {
        engine::Log::Error("erro Events.StartEndGameCG: no endGameRefs; the ending cannot play");
        co_return;
    }
    // 1.
    endGameStarted = true;
    engine::Log::Debug("ENDGAME");
    CallAnalyticsEvent("EndGame", false);
    co_await NextFrame();

    // 2.
    Vector3 catchPoint = ActiveCharacter() ? ActiveCharacter()->transform().position() : Vector3{};
    // The catch point is the character's key animation object if it has one, else the character's
    // own position, else the origin.
    if (engine::SceneObject* keyAnim = EndingGrandchildNamed(ActiveCharacter(), kKeyAnimName))
        catchPoint = keyAnim->transform().position();
    co_await Seconds(0.5f);

    // 3. The completed medallion with its fireworks.
    engine::Ref<engine::SceneObject> medallion = EndingFromResource("Prefebs/Chave_Anim", nullptr);
    if (medallion) {
        medallion->transform().setPosition({catchPoint.x, catchPoint.y, 0.0f});
        if (auto* sprite = medallion->GetComponent<engine::SpriteRenderer>();
            sprite && medalhaoCompleto)
            sprite->sprite = medalhaoCompleto;
        medallion->SetActive(true);
    }
    // Done before LeaveForTheBeach presses this same button, while it is still clear which
    // character is in play.
    if (gm->uiController && gm->uiController->btHub && refs) {
        if (auto* hub = gm->uiController->btHub->GetComponent<UiWorldButton>()) {
            const bool orvikActive = playerOrvik && playerOrvik->activeSelf();
            hub->posWorld = orvikActive ? refs->posOrvik : refs->posLunessa;
        }
    }
    std::vector<engine::Ref<engine::SceneObject>> effects;
    // Without a medallion there is nothing to attach to, so no effects are made. The first failed
    // load ends the loop, since the same path would only fail and log again.
    for (int i = 0; medallion && i < kFireworks; ++i) {
        engine::SceneObject* effect =
            EndingFromResource("Prefebs/ParticleSystemExplode", &medallion->transform());
        if (!effect) break;
        SetEndingFirework(effect->GetComponent<engine::ParticleSystem>(), kFireworkParticles,
                          false);
        effects.emplace_back(effect);
    }
    co_await Seconds(3.0f);

    // 4-5. The fireworks scatter over the screen and the medallion rises.
    if (!gm) co_return;
    ScatterFireworks(effects);
    if (medallion) {
        const Vector3 goal =
            medallion->transform().position() + Vector3{0.0f, kMedallionRise, 0.0f};
        // Moves at constant speed whatever the frame rate. Distance is above 1 past the break, so
        // the division can't hit zero, and the min stops a long frame from overshooting the goal.
        // The medallion is tested on each pass because it may be destroyed between frames.
        while (medallion) {
            const Vector3 at = medallion->transform().position();
            const float dx = goal.x - at.x, dy = goal.y - at.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance <= 1.0f) break;
            const float step = std::min(distance, kMedallionSpeed * engine::Time::deltaTime());
            medallion->transform().setPosition(
                {at.x + dx / distance * step, at.y + dy / distance * step, at.z});
            co_await NextFrame();
        }
    }
    co_await Seconds(1.0f);

    // 6. A white fade into the hub, dressed as the beach.
    if (!gm || !refs) co_return;
    LeaveForTheBeach(*refs);
    co_await Seconds(1.0f);

    // 7.
    if (!gm || !refs) co_return;
    if (refs->cameraFocus) {
        const Vector3 focus = refs->cameraFocus->transform().position();
        const Vector3 rig{focus.x, focus.y, -10.0f};
        if (gm->camFather) gm->camFather->transform().setPosition(rig);
        // Started on its own, not awaited: a time of 0 holds the focus until something else
        // releases it, so waiting for it could stall the ending.
        StartRoutine(FocusTimed(0.0f, rig));
    }
    if (SplashScreenScript* splash = refs->splashScreenScript.get()) {
        // Disabled before its object is activated, so the splash picture appears at full alpha
        // without the script's own behaviour running.
        splash->SetEnabled(false);
        splash->gameObject().SetActive(true);
        if (auto* group = splash->gameObject().GetComponent<engine::CanvasGroup>())
            group->alpha = 1;
    }
    for (const auto& shown : refs->activeGO)
        if (shown) shown->SetActive(false);

    // 8. The world change has made the beach.
    while (refs && gm && (!refs->cenarioAtivado || refs->cenarioAtivado != gm->cenarioAtivado))
        co_await NextFrame();
    // The wait above also ends when refs or gm goes away. Past this test cenarioAtivado is known
    // to be set and to match the game master's, which the logo lookup relies on.
    if (!refs || !gm) co_return;
    if (refs->praiaGO) refs->praiaGO->SetActive(true);
    // The logo belongs to the scenery that the world change brings in, so it can only be looked up
    // by name now; a reference already set is kept.
    if (!refs->logoPraia) {
        if (engine::Transform* logo = refs->cenarioAtivado->transform().Find("orvikLogo"))
            refs->logoPraia = &logo->gameObject();
    }
    if (gm->btListaLivros) gm->btListaLivros->gameObject().SetActive(false);

    // 9.
    while (gm && !EndingShowsIdle(ActiveCharacter())) co_await NextFrame();
    // Reached once the active character's action layer is back at "Idle", so that placing the two
    // doesn't cut an action short.
    if (!gm || !refs) co_return;

    // 10-12. The two meet.
    PlaceForTheEnding(*refs);
    co_await Seconds(2.5f);
    if (engine::Animator* anim = EndingAnimOf(playerOrvik.get()))
        anim->SetFloat("direction", 180.0f);
    EndingMirror(playerOrvik.get(), false);
    if (engine::Animator* anim = EndingAnimOf(playerLunessa.get()))
        anim->SetFloat("direction", 360.0f);
    EndingMirror(playerLunessa.get(), true);
    co_await Seconds(1.5f);
    // The mirroring is undone before the trigger, so "reveal" plays unflipped.
    EndingMirror(playerLunessa.get(), false);
    if (engine::Animator* anim = EndingAnimOf(playerLunessa.get())) anim->SetTrigger("reveal");
    co_await Seconds(2.0f);
    if (!refs) co_return;

    // 13-17. Their talk in pictures.
    EndingShow(refs->orvikImg0, EndingPicture(refs->orvikEndSprite, 0));
    EndingShow(refs->lunessaImg0, EndingPicture(refs->lunessaEndSprite, 0));
    EndingShow(refs->orvikImg1, EndingPicture(refs->orvikEndSprite, 1));
    EndingShow(refs->lunessaImg1, EndingPicture(refs->lunessaEndSprite, 1));
    if (refs->pnEndGame) {
        refs->pnEndGame->gameObject().SetActive(true);
        co_await EndGameRefs::FadeIn(refs->pnEndGame);
    }
    co_await Seconds(2.0f);
    if (!refs) co_return;
    // Runs on the refs object, and endRoutine signals its end. Nothing here lowers that flag, so
    // the later waits count on each started routine to clear it before it is first tested.
    refs->StartRoutine(refs->ChangeAlphaImgs());
    while (refs && !refs->endRoutine) co_await NextFrame();
    if (!refs) co_return;
    EndingShow(refs->orvikImg1, EndingPicture(refs->orvikEndSprite, 2));
    EndingShow(refs->lunessaImg1, EndingPicture(refs->lunessaEndSprite, 2));
    co_await Seconds(2.0f);
    if (!refs) co_return;
    refs->StartRoutine(refs->ChangeAlphaImgs());
    while (refs && !refs->endRoutine) co_await NextFrame();
    if (!refs || !gm) co_return;
    if (gm->uiController) gm->uiController->PlayEffect(kTalkSound);
    if (refs->cenaTalk) refs->cenaTalk->SetEnabled(true);
    EndingShow(refs->orvikImg1, EndingPicture(refs->orvikEndSprite, 0));
    EndingShow(refs->lunessaImg1, EndingPicture(refs->lunessaEndSprite, 3));
    co_await Seconds(2.0f);
    if (!refs) co_return;
    refs->StartRoutine(refs->ChangeAlphaImgs());
    while (refs && !refs->endRoutine) co_await NextFrame();
    if (!refs) co_return;
    // The beach panel is added before the credits are shown, and as first sibling so that it comes
    // ahead of the other children in order. An empty name skips the load.
    if (refs->cenaCredito && !refs->prefPraiaUI.empty()) {
        if (engine::SceneObject* beach = EndingFromResource("UIPainel/" + refs->prefPraiaUI,
                                                            &refs->cenaCredito->transform()))
            beach->transform().SetAsFirstSibling();
    }
    co_await Seconds(2.0f);

    // 18-21. The credits.
    if (!refs) co_return;
    if (refs->cenaCredito) {
        refs->cenaCredito->gameObject().SetActive(true);
        co_await EndGameRefs::FadeIn(refs->cenaCredito);
    }
    co_await Seconds(2.0f);
    if (!refs) co_return;
    co_await EndGameRefs::CrossFade(refs->livroCred0, refs->livroCred1);
    if (!refs) co_return;
    // Reports its end through the same endRoutine flag as the talk, so the two must not overlap;
    // the last book change waits for it.
    refs->StartRoutine(refs->ShowCredits());
    while (refs && !refs->endRoutine) co_await NextFrame();
    if (!refs) co_return;
    co_await EndGameRefs::CrossFade(refs->livroCred1, refs->livroCred2);
    co_await Seconds(5.0f);
    if (!refs || !gm) co_return;
    if (refs->cenaFim) {
        refs->cenaFim->gameObject().SetActive(true);
        co_await EndGameRefs::FadeIn(refs->cenaFim);
    }

    // 22-23.
    if (!gm) co_return;
    // Comes before Reset, which starts the new game a second later.
    RecordCompletion();
    co_await Seconds(1.0f);
    if (gm) gm->Reset(false);
}

}  // namespace game
