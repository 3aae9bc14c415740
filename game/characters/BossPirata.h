#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/Prefab.h"
#include "game/characters/BossClass.h"

namespace game {

class Alavanca_BossPirata;
class BossPirataTrigger;
class DesequilibraPlayerPirata;

// The pirate captain on the ship alongside. It does not walk: it aims one of its two cannons at
// one of four sides, shows a warning mark on the deck there, and fires. A ball that meets a
// statue holding its shield comes back and strikes it; one that lands lies on deck and rocks
// the player's ship. Out of health it vanishes and the medallion shows.
class BossPirata : public BossClass {
    ORVIK_COMPONENT("BossPirata")
  public:
    static constexpr const char* kSpriteResource = "Boss/Sprite_";
    static constexpr const char* kLeftLever = "Alavanca_pirata_Esquerda";
    // audioClips.
    static constexpr int kClipArrives = 0;
    static constexpr int kClipAims = 1;
    static constexpr int kClipFires = 2;
    static constexpr int kClipReflected = 3;
    static constexpr int kClipLands = 4;
    static constexpr int kClipVanishes = 5;
    static constexpr int kClipGloats = 6;
    static constexpr int kClipMedallion = 7;

    // Scene settings.
    std::vector<engine::Ref<engine::Transform>> posTiro;   // by side 1..4 (0 unused)
    std::vector<engine::Ref<engine::Transform>> posMarca;  // by side 1..4 (0 unused)
    engine::Ref<engine::Transform> canhaoEsquerdo;
    engine::Ref<engine::Transform> canhaoDireito;
    engine::Ref<engine::SceneObject> medalhaoChave;
    std::shared_ptr<engine::Prefab> prefebBolaCanhao;
    std::shared_ptr<engine::Prefab> prefebMarcaTiro;
    std::vector<engine::Ref<BossPirataTrigger>> pirataTrigger;
    std::vector<engine::Ref<Alavanca_BossPirata>> alavanca_Boss;
    float timeWaitBetweenShots = 2.5f;
    bool shotFire = true;
    bool firstShot = true;
    bool start = false;
    std::vector<engine::Ref<engine::Animator>> fumacas;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    bool test = false;
    // Where the camera rests once the boss is gone (the player's deck).
    engine::Vector3 cameraFimPos{10.2f, 2.3f, -10.0f};

    // Run time.
    engine::Ref<engine::SceneObject> bolaCanhao;  // the ball in flight
    engine::Ref<engine::SceneObject> marcaTiro;   // the mark shown
    int ladoAtirar = 0;
    int oldLadoAtirar = -1;
    std::vector<engine::Ref<engine::SceneObject>> bolasList;
    std::vector<engine::Ref<engine::SceneObject>> marcaList;
    engine::Ref<DesequilibraPlayerPirata> desequilibraPlayer;
    bool acertouTiro = false;
    engine::Ref<engine::AudioSource> audioSource;
    bool dead = false;
    bool oneAudio = false;
    bool returnMusicState = false;

    void Hit() override;
    void PlayAudio(int i);
    // Aims at the side in `ladoAtirar`.
    void Tiro();
    // Loads the cannon and shows the mark.
    void PreparaTiro();

    engine::Routine StartBattle();
    engine::Routine WaitAnimPreparaTiro();
    engine::Routine PutMarkOnPosition();
    engine::Routine AtiraTiroEstatua();
    engine::Routine WaitToShoot();
    engine::Routine WaitIdleAfterHit();
    engine::Routine Death();

    void Awake() override;

  protected:
    void StartState() override;
    void IdleState() override;
    void AtkState() override;
    void HitState() override;
    void DeadState() override;

  private:
    bool InState(const char* state) const;
    engine::Transform* Side(const std::vector<engine::Ref<engine::Transform>>& list) const;
    void PlayThroughSoundController(int i);
    void SetCharactersTilt(bool on);
    bool waitingIdle_ = false;
    bool deadShown_ = false;
};

}  // namespace game
