/*
 * Keeps the count of collected keys, or of medallions once the end game is on, and shows it on a
 * sliding panel. The count and the rows are static, so AddChave and UsaChave work through the
 * registered panel, and a key can be counted and saved even when there is none. A new key sets a
 * pending flag, the panel slides down, the key is drawn on landing, and the panel rises again.
 * UnlockBook spends the keys, while the saved values let Load rebuild the rows. Init must run
 * before the panel is used, so the entry points call it themselves if Start has not.
 */
#include "game/progression/ChavesCountUI.h"

#include <string>
#include <utility>

#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedValues.h"
#include "game/director/Events.h"
#include "game/progression/UiWorldButton.h"
#include "game/progression/UnlockWorld.h"
#include "game/tween/NightTween.h"
#include "game/ui/MenuSlider.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::ChavesCountUI, "ChavesCountUI", s) {
    using game::ChavesCountUI;
    s.field("ease", &ChavesCountUI::ease)
        .field("speed", &ChavesCountUI::speed)
        .field("chaves", &ChavesCountUI::chaves)
        .field("notCatched", &ChavesCountUI::notCatched)
        .field("catched", &ChavesCountUI::catched)
        .field("catchedMedal", &ChavesCountUI::catchedMedal)
        .field("pnChaveLivro", &ChavesCountUI::pnChaveLivro)
        .field("particleUnlockBook", &ChavesCountUI::particleUnlockBook)
        .field("endGame", &ChavesCountUI::endGame)
        .method("CheckChave", &ChavesCountUI::CheckChave)
        .method("PrepareEndGame", &ChavesCountUI::PrepareEndGame);
}

namespace game {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Statics outlive the panel that filled them, so this callback returns them to their empty state.
// The constant exists just to run the registration; a new static member needs its own line here.
[[maybe_unused]] const int kResetBackpack = engine::ClassStatics::Register([] {
    ChavesCountUI::menuChave.reset();
    ChavesCountUI::menuMedalhao.reset();
    ChavesCountUI::gm.reset();
    ChavesCountUI::chavesCount.reset();
    ChavesCountUI::staticNotCatched.reset();
    ChavesCountUI::staticCatched.reset();
    ChavesCountUI::staticCatchedMedal.clear();
    ChavesCountUI::count = 0;
    ChavesCountUI::add = false;
    ChavesCountUI::qntUiChave = 0;
});

constexpr int kLastMedallionBefore = ChavesCountUI::kMedallions - 1;
constexpr float kRiseAfterLanding = 3.0f;
// A change of alpha per frame, not per second: a full fade from 1 to 0 takes 34 frames.
constexpr float kFadeStep = 0.03f;
constexpr int kSoundNewBook = 0;
constexpr int kSoundUnlock = 1;

void DestroyTween(engine::Ref<SceneObject>& t) {
    if (!t) return;
    t->SetActive(false);  // no further steps before the deferred destroy
    engine::Destroy(t.get());
    t.reset();
}

// Looked up on each use and possibly null, so callers test the result instead of storing it across
// a wait.
UIController* Ui() {
    GameMaster* master = ChavesCountUI::gm.get();
    return master ? master->uiController.get() : nullptr;
}

Events* Director() {
    GameMaster* master = ChavesCountUI::gm.get();
    return master ? master->events.get() : nullptr;
}

void PlayUiSound(int i) {
    if (UIController* ui = Ui()) ui->PlayEffect(i);
}

}  // namespace

void ChavesCountUI::Start() {
    if (!init) Init();
}

void ChavesCountUI::Init() {
    // Set before anything else because Load may call AddChaveUI, which would otherwise enter Init
    // again.
    init = true;
    if (!gm) gm = GameMaster::Instance();
    engine::Transform& t = transform();
    menuChave = t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
    menuMedalhao = t.childCount() > 1 ? &t.GetChild(1)->gameObject() : nullptr;
    if (!menuChave) engine::Log::Error("ChavesCountUI " + gameObject().path() + ": no key row");
    staticNotCatched = notCatched;
    staticCatched = catched;
    staticCatchedMedal = catchedMedal;
    chavesCount = this;
    // The resting position must be read before the first slide, since both slide targets are
    // computed from it. Load comes last because it draws with the rows and sprites stored above.
    if (engine::RectTransform* rect = panel()) iniPos = rect->anchoredPosition();
    Load();
}

engine::RectTransform* ChavesCountUI::panel() {
    return gameObject().GetComponent<engine::RectTransform>();
}

// Returns null for a missing row or an index outside it, and ShowSlot accepts null, so the two can
// be nested without a test between them.
SceneObject* ChavesCountUI::Slot(const engine::Ref<SceneObject>& row, int i) {
    if (!row || i < 0 || i >= row->transform().childCount()) return nullptr;
    return &row->transform().GetChild(i)->gameObject();
}

void ChavesCountUI::ShowSlot(SceneObject* slot, const std::shared_ptr<engine::Sprite>& s) {
    if (!slot) return;
    if (auto* image = slot->GetComponent<engine::Image>()) image->sprite = s;
}

void ChavesCountUI::TintBookKey(int i) {
    if (!pnChaveLivro || i < 0 || i >= pnChaveLivro->transform().childCount()) return;
    SceneObject& key = pnChaveLivro->transform().GetChild(i)->gameObject();
    if (auto* image = key.GetComponent<engine::Image>()) image->color = engine::Color::white();
}

void ChavesCountUI::Load() {
    // The saved end-game flag decides what the saved count means: medallions here, keys below. No
    // usable value counts as 0.
    if (AppPrefs::HasKey(kEndGameKey)) {
        count = SavedValues::Int(kCountKey, 0, kMedallions - 1).value_or(0);
        for (int i = count - 1; i >= 0; --i) {
            if (static_cast<size_t>(i) < staticCatchedMedal.size())
                ShowSlot(Slot(menuMedalhao, i), staticCatchedMedal[static_cast<size_t>(i)]);
        }
        PrepareEndGame();
        return;
    }
    // The slots have to exist before they can be painted. With 5 saved slots and a count of 2,
    // five empty slots are made and then slots 1 and 0 get the collected sprite.
    if (auto slots = SavedValues::Int(kSlotsKey, 0, kMaxSlots)) AddChaveUI(*slots);
    count = SavedValues::Int(kCountKey, 0, kMaxSlots).value_or(0);
    for (int i = count - 1; i >= 0; --i) {
        ShowSlot(Slot(menuChave, i), staticCatched);
        TintBookKey(i);
    }
}

// Replaces the whole row with empty slots and saves their number. Keys already collected are not
// painted here; Load does that afterwards.
void ChavesCountUI::AddChaveUI(int qnt) {
    if (!init) Init();
    if (menuChave) {
        // Detached at once, so the row holds only the new slots from now on.
        while (menuChave->transform().childCount() > 0) {
            SceneObject& old = menuChave->transform().GetChild(0)->gameObject();
            old.SetActive(false);
            old.transform().SetParent(nullptr, false);
            engine::Destroy(&old);
        }
        if (!chaves && qnt > 0) {
            engine::Log::Error("ChavesCountUI " + gameObject().path() +
                               ": no key slot template (chaves); the row stays empty");
        }
        for (int i = 0; chaves && i < qnt; ++i) {
            SceneObject* slot = engine::Instantiate(*chaves, &menuChave->transform());
            if (!slot) break;
            slot->setName("Chave_" + std::to_string(i));
            slot->SetActive(true);
            ShowSlot(slot, staticNotCatched);
        }
    }
    AppPrefs::SetInt(kSlotsKey, qnt);
}

// Returns false when there is no game master or no room, and then changes nothing. The pending
// flag is set before the slide, because DrawNewKey draws only while it is set. Without a panel the
// key is still counted and saved, and Load paints it later.
bool ChavesCountUI::AddChave() {
    if (!gm) return false;
    ChavesCountUI* backpack = chavesCount.get();
    if (backpack && backpack->endGame) {
        const int before = count;
        count += 1;
        // With a count of 2 before this medallion, the method leaves early, so the saved count
        // stays at 2 and no slide starts.
        if (before == kLastMedallionBefore) {
            // The third medallion: the end game starts; it is not saved as a count of three.
            if (Events* events = Director()) {
                events->endGame = true;
                events->CatchChave();
            }
            return true;
        }
        add = true;
        backpack->MoveChaveMenuDown(0, true);
    } else {
        if (!HasRoom(count, qntUiChave)) return false;
        count += 1;
        add = true;
        if (backpack) {
            backpack->MoveChaveMenuDown(0, true);
            // With 5 slots, the key that raises the count from 4 to 5 triggers the full-backpack
            // announcement.
            if (count == qntUiChave) backpack->CheckChave();
        }
    }
    AppPrefs::SetInt(kCountKey, count);
    return true;
}

// `speed` is passed as the tween's duration, so a larger value makes the slide slower. An
// announced slide registers the drawing of the key first and then the return upwards, which is
// given a delay of 3.
void ChavesCountUI::Slide(Vector2 to, int delay, bool announce) {
    auto params = NightTweenParams::New()
                      .Property(NTPropType::rectTransformAnchoredPosition, to)
                      .Ease(ease)
                      .Delay(static_cast<float>(delay));
    if (announce) {
        engine::Ref<ChavesCountUI> self = this;
        params.OnFinish([self] {
            if (self) self->DrawNewKey();
        });
        params.OnFinish([self] {
            if (self) self->MoveChaveMenuUp(static_cast<int>(kRiseAfterLanding));
        });
    }
    nt = NightTween::Create(&gameObject(), speed, params);
}

// The lower position mirrors the resting one: a resting y of 80 gives -80. A slide still running
// is destroyed first, so the two do not pull the panel in different directions; its landing
// callbacks are lost with it.
void ChavesCountUI::MoveChaveMenuDown(int delay, bool announce) {
    if (!init) Init();
    DestroyTween(nt);
    Slide({iniPos.x, -iniPos.y}, delay, announce);
}

void ChavesCountUI::MoveChaveMenuUp(int delay) {
    if (!init) Init();
    // The slide that is running (if any) is left to run: both tweens then drive the panel.
    Slide(iniPos, delay, false);
}

void ChavesCountUI::CallChaveMenu(bool actv) {
    if (!init) Init();
    // Needed here because MoveChaveMenuUp does not stop a running slide itself.
    DestroyTween(nt);
    if (actv) {
        MoveChaveMenuUp(0);
    } else {
        MoveChaveMenuDown(0, false);
    }
}

void ChavesCountUI::DrawNewKey() {
    if (!add) return;
    // The count is read on landing, not when the key was taken. If two quick keys raise it from 2
    // to 4, the one landing paints slots 0 to 2 plainly and gives slot 3 the effects as well.
    const int i = count - 1;
    // Earlier keys too: a slide cut short by the next key never drew its own.
    for (int earlier = 0; earlier < i; ++earlier) {
        if (!endGame) {
            ShowSlot(Slot(menuChave, earlier), staticCatched);
            TintBookKey(earlier);
        } else if (static_cast<size_t>(earlier) < staticCatchedMedal.size()) {
            ShowSlot(Slot(menuMedalhao, earlier), staticCatchedMedal[static_cast<size_t>(earlier)]);
        }
    }
    if (!endGame) {
        SceneObject* slot = Slot(menuChave, i);
        ShowSlot(slot, staticCatched);
        TintBookKey(i);
        if (slot) {
            for (engine::Transform* child : slot->transform().children())
                child->gameObject().SetActive(true);  // the sparkle
        }
    } else if (SceneObject* slot = Slot(menuMedalhao, i)) {
        if (i >= 0 && static_cast<size_t>(i) < staticCatchedMedal.size())
            ShowSlot(slot, staticCatchedMedal[static_cast<size_t>(i)]);
        for (engine::Transform* child : slot->transform().children()) {
            SceneObject& effect = child->gameObject();
            if (!effect.GetComponent<engine::UIParticleSystem>()) continue;
            effect.SetActive(false);  // restarts it
            effect.SetActive(true);
        }
    }
    // Cleared once drawn, so a later landing without a new key draws nothing.
    add = false;
}

void ChavesCountUI::CheckChave() {
    if (!init) Init();
    if (count != qntUiChave) return;
    // The announcement is a routine on this object, so an inactive panel gives a warning instead
    // of starting it.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("ChavesCountUI " + gameObject().path() +
                             ": inactive, the full backpack is not announced");
        return;
    }
    StartRoutine(ShowBackpackFull());
}

engine::Routine ChavesCountUI::ShowBackpackFull() {
    co_await engine::Wait::Seconds(2.0f);
    // The interface is looked up after the wait, since it may have changed or gone in those two
    // seconds.
    if (UIController* ui = Ui()) {
        if (ui->btHub) {
            if (auto* hub = ui->btHub->GetComponent<UiWorldButton>(); hub && hub->newUnlocked)
                hub->newUnlocked->SetActive(true);
        }
        if (ui->livroNovo) ui->livroNovo->SetActive(true);
        if (ui->livroHubDesbloquear) ui->livroHubDesbloquear->SetActive(true);
        ui->PlayEffect(kSoundNewBook);
        if (auto next = SavedValues::Int("_livroWorldNext_", 0, 4); next && ui->menuSlider)
            ui->menuSlider->moveToFast(*next);
    }
    co_await engine::Wait::Seconds(1.0f);
    // The tutorial text belongs to a backpack with a single slot; larger ones skip it.
    if (qntUiChave == 1) {
        if (Events* events = Director()) events->CallTutorial("txt_novolivro2", true);
    }
}

// The callback receives true only at the end of UnlockBook, and false when the book is refused.
// Too few keys is an ordinary refusal and is not logged; enough keys without a usable book or an
// active panel is logged as an error.
void ChavesCountUI::UsaChave(int qnt, CallbackAnimation callback, SceneObject* livro) {
    if (!gm) return;
    ChavesCountUI* backpack = chavesCount.get();
    UnlockWorld* book = livro ? livro->GetComponent<UnlockWorld>() : nullptr;
    if (qnt >= 0 && count >= qnt && book && backpack &&
        backpack->gameObject().activeInHierarchy()) {
        // Collisions and player movement are switched off before the routine starts, so neither
        // can interfere during the fade. UnlockBook gives movement back as its last step.
        book->DisableCollisions();
        if (Events* events = Director()) events->CanMovePlayer(false);
        backpack->StartRoutine(backpack->UnlockBook(std::move(callback), book));
        return;
    }
    if (qnt >= 0 && count >= qnt) {
        engine::Log::Error(std::string("ChavesCountUI.UsaChave: ") +
                           (book ? "no active backpack" : "the book has no UnlockWorld") +
                           "; the book stays locked");
    }
    if (callback) callback(false);
}

engine::Routine ChavesCountUI::UnlockBook(CallbackAnimation callback,
                                          engine::Ref<UnlockWorld> book) {
    MoveChaveMenuUp(0);
    PlayUiSound(kSoundUnlock);

    engine::Graphic* buttonImage =
        book && book->btWorld ? book->btWorld->targetGraphic.get() : nullptr;
    engine::Color colour = buttonImage ? buttonImage->color : engine::Color::white();
    if (particleUnlockBook && book && book->btWorld) {
        engine::Transform& effect = particleUnlockBook->transform();
        effect.SetParent(&book->btWorld->transform(), false);
        effect.setLocalPosition({0, 0, 0});
        effect.setLocalScale({1, 1, 1});
        if (auto* ps = particleUnlockBook->GetComponent<engine::ParticleSystem>()) ps->Play(false);
        if (effect.childCount() > 0) {
            if (auto* first =
                    effect.GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>())
                first->Play(false);
        }
    }
    // The group and the image are held as references because the loops below wait between frames,
    // and either object may be destroyed meanwhile.
    engine::Ref<engine::CanvasGroup> group =
        book ? book->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    engine::Ref<engine::Graphic> image = buttonImage;
    // The book's cover fades out while the button image fades in by the same step.
    while (group && group->alpha > 0.0f) {
        group->alpha -= kFadeStep;
        colour.a += kFadeStep;
        if (image) image->color = colour;
        co_await engine::Wait::NextFrame();
    }
    // Finishes the image if the cover vanished first. Without a canvas group the loop above is
    // skipped and the whole fade happens here.
    while (image && colour.a < 1.0f) {
        colour.a += kFadeStep;
        image->color = colour;
        co_await engine::Wait::NextFrame();
    }

    // The saved count is cleared before the callback, but the live count after it, so the callback
    // still sees the number of keys held. All of them are spent, however many the book required.
    AppPrefs::SetInt(kCountKey, 0);
    if (callback) callback(true);
    if (UIController* ui = Ui(); ui && ui->livroNovo) ui->livroNovo->SetActive(true);
    PlayUiSound(kSoundNewBook);
    count = 0;
    if (Events* events = Director()) events->CanMovePlayer(true);
}

// The registered panel exists only after Init has run; until then the scene is searched, inactive
// objects included.
ChavesCountUI* ChavesCountUI::InScene(engine::Scene& scene) {
    if (chavesCount) return chavesCount.get();
    return scene.FindObjectOfType<ChavesCountUI>(true);
}

// Saving the flag makes Load choose the medallion row next time. The count is left as it is, since
// Load calls this after restoring the medallions.
void ChavesCountUI::PrepareEndGame() {
    AppPrefs::SetInt(kEndGameKey, 1);
    if (menuChave) menuChave->SetActive(false);
    if (menuMedalhao) menuMedalhao->SetActive(true);
    endGame = true;
}

void ChavesCountUI::EndGameMenu() {
    if (ChavesCountUI* backpack = chavesCount.get()) {
        backpack->PrepareEndGame();
    } else {
        AppPrefs::SetInt(kEndGameKey, 1);  // the backpack takes it up when it starts
    }
}

}  // namespace game
