// The game master's part of the saved game: restoring it at start, the reset and the play time.
#include <climits>
#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/cavaleiroNPC.h"
#include "game/characters/npcController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/core/GameUtils.h"
#include "game/core/SavedValues.h"
#include "game/guidance/TutorialGame.h"
#include "game/progression/ChaveLivro.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"
#include "game/progression/UnlockWorld.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/TeleporterPoints.h"

namespace game {

namespace {

constexpr const char* kTotalKeysKey = "_chvsTtl_";
constexpr const char* kLevelKey = "_current_level_";
constexpr const char* kLunessaKey = "_lunessa_";
constexpr const char* kGameTimerKey = "gameTimer";
constexpr const char* kMarkerKey = "_zarlowTeam_";
constexpr const char* kMarkerCopyKey = "_endGameComplete_";
constexpr const char* kLanguageKey = "_language_";
constexpr int kFirstBook = 4;  // Medieval
constexpr int kLevelAfterTheEnd = 6;
constexpr float kMaxLanguage = 10.0f;

std::string BookKey(int i) { return "_livro_" + std::to_string(i); }

}  // namespace

int GameMaster::CompletionMarker() {
    return GameUtils::SafeHashCode(std::to_string(kCompletionMarkerNumber));
}

// Restores the saved game over the scene's own state. Each step reads through SavedValues, so a
// missing or rejected key leaves the scene's value in place. Items come before padlocks because a
// padlock can be handed an object from chavesDictionary; in the other order LoadItems would still
// call place->Load() on an item that a padlock had already received.
void GameMaster::LoadGame() {
    if (!ativaLoad) return;
    if (gameLoaded_) {
        engine::Log::Warning("GameMaster.LoadGame: the saved game is already loaded");
        return;
    }
    gameLoaded_ = true;
    // 1.
    if (auto total = SavedValues::Int(kTotalKeysKey, 0, INT_MAX)) chavesTotal = *total;
    // 2. The first world is always open.
    if (!SavedValues::Flag(BookKey(kFirstBook))) OpenFirstBook();
    // 3.
    if (auto slots = SavedValues::Int(ChavesCountUI::kSlotsKey, 0, ChavesCountUI::kMaxSlots))
        ChavesCountUI::qntUiChave = *slots;
    // 4.
    for (size_t i = 0; i < livrosAtivos.size(); ++i) {
        // Entries are only switched on here; without a saved 1 they keep the scene's setting. The
        // vector's length decides which keys are read, so six entries cover _livro_0 to _livro_5.
        if (SavedValues::Flag(BookKey(static_cast<int>(i)))) livrosAtivos[i] = true;
    }
    // 5.
    if (auto level = SavedValues::Int(kLevelKey, 1, kLevelAfterTheEnd)) current_level = *level;
    // 6 to 12.
    LoadItems();
    LoadTeleporters();
    LoadPadlocks();
    LoadNpcs();
    LoadBookKeys();
    LoadCharacterSwitch();
    LoadTutorial();
}

// Reads index 4, so unlockWorlds needs at least five entries. A missing hub, a short list and an
// empty slot all end in the same warning, and LoadGame goes on with its next step.
void GameMaster::OpenFirstBook() {
    UnlockWorld* book = nullptr;
    if (livrosHubUnlock && livrosHubUnlock->unlockWorlds.size() > kFirstBook)
        book = livrosHubUnlock->unlockWorlds[kFirstBook].get();
    if (!book) {
        engine::Log::Warning("GameMaster.LoadGame: no hub book " + std::to_string(kFirstBook) +
                             " (livrosHubUnlock.unlockWorlds); the first book is not opened");
        return;
    }
    book->Unlock(true);
}

// For an item named k, the world is the int under k_world_ and the place is three floats under
// k_posX_, k_posY_ and k_posZ_. Every check comes before the first write, so an item gets both
// values or neither.
void GameMaster::LoadItems() {
    for (const auto& [name, obj] : chavesDictionary) {
        if (!obj) continue;
        auto world = SavedValues::World(name + "_world_");
        if (!world) continue;
        auto* item = obj->GetComponent<ChaveClass>();
        auto* place = obj->GetComponent<ChavePosition>();
        if (!item || !place) continue;
        auto at = SavedValues::Position(name);
        if (!at) continue;  // logged; the item stays where the scene has it
        const auto root = static_cast<size_t>(*world);
        // SavedValues::World only proves that the number lies in the enum's range. The worlds list
        // is set in the scene and may be shorter or hold an empty ref, so the root is checked on
        // its own.
        if (root >= worlds.size() || !worlds[root]) {
            SavedValues::Reject(name + "_world_", "names a world the scene does not have");
            continue;
        }
        item->worldNow = *world;
        place->posLocal = *at;
        place->Load();
    }
}

void GameMaster::LoadTeleporters() {
    for (const auto& [name, obj] : teletransportDictionary) {
        if (!obj) continue;
        auto parked = SavedValues::String(name);
        if (!parked || parked->empty()) continue;
        // The slot takes the item when the item registry knows its name.
        if (auto* point = obj->GetComponent<TeleporterPoints>()) point->Load();
    }
}

// The bare name key only marks that the padlock was saved; its value is not read here. An unusable
// status skips the whole padlock, while a missing object name still lets the status be restored.
void GameMaster::LoadPadlocks() {
    for (const auto& [name, obj] : cadeadosDictionary) {
        if (!obj || !AppPrefs::HasKey(name)) continue;
        auto* padlock = obj->GetComponent<CadeadoClass>();
        if (!padlock) continue;
        auto status = SavedValues::Int(name + CadeadoClass::kStatusSuffix, CadeadoClass::kEmpty,
                                       CadeadoClass::kByNpc);
        if (!status) continue;
        padlock->statusResolvido = *status;
        padlock->placedObjectName =
            SavedValues::String(name + CadeadoClass::kPlacedSuffix).value_or(std::string());
        if (padlock->placedObjectName.empty()) continue;
        // Items are searched before NPCs, so an item wins if both registries hold the name. When
        // neither has a live object, status and name stay restored but SetObject is not called.
        if (const auto* item = chavesDictionary.Find(padlock->placedObjectName); item && *item) {
            padlock->SetObject(item->get());
        } else if (const auto* npc = npcWalkersDictionary.Find(padlock->placedObjectName);
                   npc && *npc) {
            padlock->SetObject(npc->get());
        }
    }
}

void GameMaster::LoadNpcs() {
    for (const auto& [name, obj] : npcWalkersDictionary) {
        if (!obj || !AppPrefs::HasKey(name)) continue;
        // One key stem serves two layouts. For an NPC named n, a walker reads floats such as
        // n_posNPC__posX_, while a knight reads a single int at n_posNPC_ itself. The knight is
        // tried only when no walker is found.
        const std::string posKey = name + "_posNPC_";
        auto* walker = obj->GetComponent<npcController>();
        if (!walker) walker = obj->GetComponentInChildren<npcController>(true);
        if (walker) {
            if (auto at = SavedValues::Position(posKey)) {
                walker->posLocal = *at;
                walker->Load();
            }
        } else if (auto* knight = obj->GetComponent<cavaleiroNPC>()) {
            auto left = SavedValues::Int(posKey, INT_MIN, INT_MAX);
            // From 1 upwards the number becomes endPos and the knight leaves the scene; 0 or less
            // changes nothing.
            if (left && *left >= 1) {
                knight->endPos = *left;
                obj->SetActive(false);
            }
        }
    }
}

// The saved world number doubles as the collected mark. The components are disabled as well as the
// object, so they stay off even if it is set active again. chavesTotal is left alone because
// LoadGame has already read it from its own key; adding here would count these keys twice.
void GameMaster::LoadBookKeys() {
    for (const auto& [name, obj] : chaveLivroDictionary) {
        if (!obj) continue;
        auto world = SavedValues::World(name + "_chaveLivro_");
        if (!world) continue;
        chavesColetadas.emplace_back(obj);
        obj->SetActive(false);
        if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        if (auto* box = obj->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        if (auto* flight = obj->GetComponent<ChaveLivro>()) flight->SetEnabled(false);
        // Keys collected in Piratas or the hub have no counter of their own.
        if (int* perWorld = qntChavesWorld.Find(*world)) *perWorld += 1;
        for (engine::Transform* child : obj->transform().children())
            child->gameObject().SetActive(false);
    }
}

void GameMaster::LoadCharacterSwitch() {
    if (!SavedValues::Flag(kLunessaKey)) return;
    if (changeCharacter) {
        changeCharacter->SetEnabled(true);
        if (auto* image = changeCharacter->gameObject().GetComponent<engine::Image>())
            image->SetEnabled(true);
    }
    if (btOrvik) btOrvik->gameObject().SetActive(true);
    if (btLunessa) btLunessa->gameObject().SetActive(true);
}

void GameMaster::LoadTutorial() {
    if (!SavedValues::Flag(TutorialGame::kTutorialDoneKey) || !tutorialGame) return;
    tutorialGame->DesactiveTutorial();
    if (tutorialGame->tutorialScene) tutorialGame->tutorialScene->SetActive(false);
    tutorialGame->SetEnabled(false);
}

void GameMaster::Reset(bool btClick) {
    if (btClick) {
        engine::Analytics::events().LogEvent("Options", engine::AnalyticsService::kParameterGroupId,
                                             "reset");
    }
    // Marker and language must be read before DeleteAll wipes them. Zero stands for no marker and
    // -1 for no language, which cannot clash with a stored language because Float accepts only 0
    // to 10 here.
    const int marker = SavedValues::Int(kMarkerKey, INT_MIN, INT_MAX).value_or(0);
    const float language = SavedValues::Float(kLanguageKey, 0.0f, kMaxLanguage).value_or(-1.0f);
    AppPrefs::DeleteAll();
    if (marker != 0) {
        AppPrefs::SetInt(kMarkerCopyKey, marker);
        // 6 is also the highest level LoadGame accepts, so the value is taken up again after the
        // reload.
        AppPrefs::SetInt(kLevelKey, kLevelAfterTheEnd);
    }
    if (language != -1.0f) AppPrefs::SetFloat(kLanguageKey, language);
    // Class-wide values outlive the reload; the level must not carry the wiped game's over.
    current_level = marker != 0 ? kLevelAfterTheEnd : 1;
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->RequestSceneReload();
}

// Unlike Reset, this keeps neither language nor marker, and values already in memory, such as
// current_level, stay as they are.
void GameMaster::ResetSave() { AppPrefs::DeleteAll(); }

void GameMaster::OnApplicationQuit() {
    double session = std::floor(engine::Time::state().realtimeSinceStartup);
    // Written as a negation so that NaN, which fails the comparison, also becomes 0.
    if (!(session >= 0.0)) session = 0.0;
    if (session > INT_MAX) session = INT_MAX;
    const long long before = SavedValues::Int(kGameTimerKey, 0, INT_MAX).value_or(0);
    // Summed in 64 bits because two values near INT_MAX would overflow an int; the result is
    // capped afterwards. With 100 stored and 59.9 seconds played, floor gives 59 and 159 is
    // written.
    const long long total = before + static_cast<long long>(session);
    const int stored = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    AppPrefs::SetInt(kGameTimerKey, stored);
    engine::Log::Debug(std::to_string(stored) + "tempojogado");
}

}  // namespace game
