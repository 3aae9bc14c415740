#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Text.h"
#include "game/core/WORLD.h"
#include "game/puzzles/InfosItem.h"

namespace game {

class GameMaster;
class InputAccelerometer;

// A world item the player can take: keys for padlocks, tools, food, wood, buckets, torches.
//
// It glows (the "_Outline" float of its own copy of "Materials/Sprite_Glow", or a separate
// outline sprite `contorno`) while it can be taken, dims while the second character is played,
// and may stay dormant until the main character can reach it by path within `minDistPlayer`.
// Taking it is the tap detection's job (EventClick), carrying it the dragged picture's
// (MoveObjectsUI); this component keeps its attributes, its lit or filled state and its glow.
class ChaveClass : public engine::Behaviour {
    ORVIK_COMPONENT("ChaveClass")
  public:
    static constexpr const char* kGlowMaterial = "Materials/Sprite_Glow";
    static constexpr const char* kActivationParticle = "Prefebs/ParticleSystemExplode";
    static constexpr const char* kOutline = "_Outline";

    WORLD worldNow = WORLD::Medieval;
    bool playerOver = false;       // a player stands on the padlock holding this item
    bool perfectPosition = false;  // locked into a padlock: the step does nothing
    bool dontWorkUIBook = false;   // cannot be sent to another world through the book list
    std::string objID;
    engine::Ref<engine::SceneObject> playerOrvik;
    engine::Ref<engine::SceneObject> playerLunessa;
    engine::Ref<engine::SpriteRenderer> contorno;  // optional separate outline sprite
    std::shared_ptr<engine::Material> spriteGlow;
    InfosItem::TypeObj typeObject = InfosItem::TypeObj::Objeto;
    InfosItem::Peso pesoObject = InfosItem::Peso::Peso1;
    InfosItem::Cor corObject = InfosItem::Cor::Default;
    InfosItem::Formato formatoObject = InfosItem::Formato::Longo;
    bool fire = false;
    bool cut = false;
    bool fullWater = false;
    bool isPassive = false;
    float minDistPlayer = 0.0f;  // > 0: dormant until the path to the main character is shorter
    bool cadeadoIN = false;      // lies in a padlock
    bool objAtivo = false;       // can be taken
    bool giveTip = false;        // a dormant item can still be tapped (for the balloon)
    bool resetinPos = false;     // a padlock sent it back; cleared when it is put down again
    bool seguindoPlayer = false;
    engine::Ref<engine::Text> nameObjText;
    std::vector<int> sortingLayers;  // drawing orders of spritesRenders at initialisation
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesRenders;
    float distPlayer = std::numeric_limits<float>::infinity();
    bool orvikAtivo = false;  // the outline is settled for the current situation
    engine::Ref<engine::PathRequester> pathRequester;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<InputAccelerometer> inputAccelerometer;
    engine::Ref<engine::SceneObject> fireObject;   // child "Fogo"
    engine::Ref<engine::SceneObject> waterObject;  // child "Agua"
    float shaderContorno = 0.0f;
    bool init = false;
    bool disableOutline = false;
    std::shared_ptr<engine::Prefab> objAtivadoParticle;
    float timeRepeat = 2.0f;
    std::shared_ptr<engine::AudioClip> itemReachAudio;
    bool repeatParticle = false;
    engine::Ref<engine::ParticleSystem> particleInstantiated;

    // The item's picture.
    engine::SpriteRenderer* returnSpriteRenderer() const { return spriteRenderer.get(); }
    // The sprite's own material, whose "_Outline" and colour are animated (the sprite's default
    // material for an item that uses an outline sprite instead).
    engine::Material* spriteMaterial() const;

    void Init();
    // Active with full outline (a saved placement or lit / filled state was restored).
    void Load();
    // Gives back drawing orders that someone lowered; never lowers one.
    void CheckLayerOrder();
    // Applies and saves the lit or filled state.
    void ActiveObjEffect();
    void DisableAnimator();
    // Whether a path between the item and the main character is possible (no search).
    bool ReachablePlayer() const;
    void OnPathComplete(engine::PathResult& p);

    // The per-frame step, on the game master's Resume list while enabled.
    void Resume();

    engine::Routine FindPathPlayer();
    engine::Routine ChangeShaderOutline(bool actv);
    engine::Routine LunessaAtivada();
    engine::Routine RepeatParticle();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool MainCharacterActive() const;
    bool Carried() const;
    void ActivateDormant();
    void CreateActivationParticle();
    void StopPathRequester();
    void AddChilds(engine::SceneObject& obj, bool whateverState);
    void SetOutline(float value);
    void AssignGlowMaterial();
    GameMaster* gm() const;
};

}  // namespace game
