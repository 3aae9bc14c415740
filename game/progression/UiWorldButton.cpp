/*
 * Connects an entry of the book list to a world, both for travelling there and for sending items.
 * Start finds the game master and the player's balloon, checks the settings and collects the drop
 * slots; the verdict in valid_ then gates ChangeWorld and PutMeInMyWorld. A successful item
 * transfer sets sended, which Bump reads to choose the size and timing of its tween and which is
 * cleared when a tween finishes.
 */
#include "game/progression/UiWorldButton.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/RefCodec.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/movement/CameraFade.h"
#include "game/movement/PlayerController.h"
#include "game/progression/UnlockWorld.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/TeleporterPoints.h"
#include "game/tween/NightTween.h"
#include "game/tween/NightTweenParams.h"
#include "game/ui/UIController.h"

ORVIK_REGISTER_COMPONENT(game::UiWorldButton, "UiWorldButton", s) {
    using game::UiWorldButton;
    s.field("posWorld", &UiWorldButton::posWorld)
        .field("worldButton", &UiWorldButton::worldButton)
        .field("cantSendImg", &UiWorldButton::cantSendImg)
        .field("unlockWorld", &UiWorldButton::unlockWorld)
        .field("sended", &UiWorldButton::sended)
        .field("newUnlocked", &UiWorldButton::newUnlocked)
        .field("setaHere", &UiWorldButton::setaHere)
        .field("livroDesbloqueado", &UiWorldButton::livroDesbloqueado)
        .field("imgLivro", &UiWorldButton::imgLivro)
        .field("imgAberto", &UiWorldButton::imgAberto)
        .field("qntChaveAbrir", &UiWorldButton::qntChaveAbrir)
        .field("bt_PnLivros", &UiWorldButton::bt_PnLivros)
        .field("cenarioAtivar", &UiWorldButton::cenarioAtivar)
        .field("cenarioTransform", &UiWorldButton::cenarioTransform)
        .method("CheckPosWorldChild", &UiWorldButton::CheckPosWorldChild)
        .method("ChangeMyImage", &UiWorldButton::ChangeMyImage)
        .method("ChangeWorld", &UiWorldButton::ChangeWorld);
}

namespace game {

namespace {

constexpr float kBumpSeconds = 0.2f;
constexpr float kHoverSeconds = 0.35f;
constexpr float kHoverGrow = 20.0f;
constexpr float kSentGrow = 10.0f;
constexpr const char* kSceneryFolder = "Cenarios/";

}  // namespace

void UiWorldButton::Start() {
    // The game master has to be looked up before CheckSettings, which compares the entry with its
    // list of world roots. The balloon is reached through the player's controller and stays empty
    // if either is absent.
    gameMaster = GameMaster::Instance();
    if (gameMaster && gameMaster->playerOrvik) {
        playerController = gameMaster->playerOrvik->GetComponent<PlayerController>();
        if (playerController) balaoTip = playerController->balaoTip;
    }
    valid_ = CheckSettings();
    CheckPosWorldChild();
}

// The checks form one chain, so only the first problem is logged, and the world number is proved
// in range before it is used as an index. Without a game master the root check is skipped and does
// not fail the entry.
bool UiWorldButton::CheckSettings() {
    const int world = static_cast<int>(worldButton);
    const std::string where = "erro UiWorldButton " + gameObject().path() + ": ";
    bool ok = true;
    if (world < 0 || world > static_cast<int>(WORLD::Van)) {
        engine::Log::Error(where + "worldButton " + std::to_string(world) +
                           " is not a world (0 to 5); the entry is skipped");
        ok = false;
    } else if (!posWorld || !posWorld->transform().parent()) {
        engine::Log::Error(where +
                           "posWorld is missing or has no world root; the entry is skipped");
        ok = false;
    } else if (gameMaster && (static_cast<size_t>(world) >= gameMaster->worlds.size() ||
                              !gameMaster->worlds[static_cast<size_t>(world)])) {
        engine::Log::Error(where + "the game master has no root for world " +
                           std::to_string(world) + "; the entry is skipped");
        ok = false;
    }
    if (!ok) {
        // An unusable entry loses both its own button and the one pressed by the world-change
        // fade.
        if (auto* b = gameObject().GetComponent<engine::Button>()) b->SetEnabled(false);
        if (bt_PnLivros) bt_PnLivros->SetEnabled(false);
    }
    if (!cenarioAtivar.empty()) {
        std::string error;
        // Loaded here only to find out whether it exists. A failure clears the name but leaves ok
        // alone, so missing scenery does not make the world unreachable.
        auto prefab = engine::Engine::current().resources().Load<engine::Prefab>(
            kSceneryFolder + cenarioAtivar, error);
        if (!prefab) {
            engine::Log::Error(where + "no scenery \"" + kSceneryFolder + cenarioAtivar + "\" (" +
                               error + "); the world is entered without it");
            cenarioAtivar.clear();
        }
    }
    return ok;
}

void UiWorldButton::CheckPosWorldChild() {
    // Emptied first so that calling this again does not list a slot twice. The list is a snapshot:
    // children added to the arrival point later are seen only after another call.
    posWorldChild.clear();
    if (!posWorld) return;
    for (engine::Transform* child : posWorld->transform().children())
        posWorldChild.emplace_back(&child->gameObject());
}

void UiWorldButton::ChangeMyImage() {
    // Without an open-book sprite or a cover image the present picture stays.
    if (livroDesbloqueado && imgLivro) imgLivro->sprite = livroDesbloqueado;
}

void UiWorldButton::ChangeWorld() {
    // The stored reference is still empty if Start has not found a game master, so the shared
    // instance is tried as well.
    GameMaster* gm = gameMaster ? gameMaster.get() : GameMaster::Instance();
    if (!valid_ || !gm || !gm->cameraFade) {
        engine::Log::Warning("UiWorldButton " + gameObject().path() +
                             ": no world change (no camera fade, or the entry is skipped)");
        return;
    }
    gm->cameraFade->ChangeWorld(&gameObject());
}

// Needs a ChaveClass on the object and does nothing when the object is already in this world. The
// new world is recorded before a slot is sought, so worldNow names this world even when every slot
// turns out to be taken.
void UiWorldButton::PutMeInMyWorld(engine::SceneObject* obj) {
    // 1.
    auto* item = obj ? obj->GetComponent<ChaveClass>() : nullptr;
    if (!item || item->worldNow == worldButton || !valid_) return;
    // 2.
    item->worldNow = worldButton;
    // 3.
    if (obj->CompareTag("Player")) {
        // The player needs no slot and goes straight to the arrival point; sended stays untouched.
        if (posWorld) obj->transform().setPosition(posWorld->transform().position());
        return;
    }
    // 4.
    for (const auto& slotObj : posWorldChild) {
        // Slots are tried in child order, and those without a TeleporterPoints or already holding
        // an object are passed over.
        auto* slot = slotObj ? slotObj->GetComponent<TeleporterPoints>() : nullptr;
        if (!slot || slot->teleportedGO) continue;
        // The item joins the world root, the arrival point's parent, rather than the slot itself.
        // CheckSettings has already required that parent to exist.
        obj->transform().SetParent(posWorld->transform().parent(), true);
        slot->teleportedGO = obj;
        slot->Save();
        if (auto* place = obj->GetComponent<ChavePosition>()) {
            // The item's position record is moved to the slot too, so it no longer refers to the
            // place it came from.
            place->posAtual = slot->transform().position();
            place->changingWorld = true;
        }
        sended = true;
        return;
    }
    // 5.
    // The item is not moved; the dragged picture puts it back in its own world.
    if (balaoTip) {
        balaoTip->img = cantSendImg;
        balaoTip->SetEnabled(true);
    }
    engine::Log::Info("Outra cena lotada");
}

// Starts a size tween in either direction. Only the height changes; the width is carried over from
// the current rectangle.
void UiWorldButton::Bump(bool bumpMoment) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    float height = kHeight;
    NightTweenParams params = NightTweenParams::New();
    if (bumpMoment) {
        if (imgAberto) {
            // The cover is hidden by its alpha, not switched off: it is the entry's hit area, and
            // a picture let go over the swollen entry must still find the entry under it.
            if (imgLivro && !coverHidden_) {
                // The alpha is saved only on the first swell. A second one would otherwise store
                // the 0 set here, and settling could no longer bring the cover back.
                coverAlpha_ = imgLivro->color.a;
                imgLivro->color.a = 0.0f;
                coverHidden_ = true;
            }
            imgAberto->SetEnabled(true);
        }
        params.OnFinish([self = engine::Ref<UiWorldButton>(this)] {
            if (self && self->sended) self->Bump(false);
        });
        // The growth is added to the present height, not to kHeight. A settled entry of 110 goes
        // to 130 on hover or 120 when an item was sent, while one already at 130 goes to 140 when
        // sent.
        height = rect->sizeDelta().y + (sended ? kSentGrow : kHoverGrow);
    } else {
        if (imgAberto) {
            // The saved alpha is put back only if a swell really hid the cover, so settling an
            // entry that never swelled keeps its colour.
            if (imgLivro && coverHidden_) imgLivro->color.a = coverAlpha_;
            coverHidden_ = false;
            imgAberto->SetEnabled(false);
        }
    }
    params
        .Property(NTPropType::rectTransformSizeDelta, engine::Vector2{rect->sizeDelta().x, height})
        .OnFinish([self = engine::Ref<UiWorldButton>(this)] {
            // The entry may be gone by the time the tween ends, hence the test on self. Clearing
            // sended before the sound keeps a later tween from playing it again for the same item.
            if (!self || !self->sended) return;
            self->sended = false;
            GameMaster* gm = GameMaster::Instance();
            if (gm && gm->uiController) gm->uiController->PlayEffect(kSentSound);
        });
    float duration = kBumpSeconds;
    // A sent item gives the quick 0.2 s pulse without setting an ease; hovering and ordinary
    // settling take 0.35 s with the back ease.
    if (!sended) {
        params.Ease(EaseType::BackEaseInOut);
        duration = kHoverSeconds;
    }
    NightTween::Create(&gameObject(), duration, params);
}

}  // namespace game
