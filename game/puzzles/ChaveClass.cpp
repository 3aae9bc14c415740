/*
 * Controls a puzzle item from dormant to awake, along with its outline, transparency, particles
 * and saved effect. Init finds the parts, and Start then puts an item that is not yet active to
 * sleep. The per-frame step wakes it, at once or when the walking distance to the main character
 * is short enough, and afterwards starts outline fades as the characters change or pass over it.
 * The fades are routines sharing shaderContorno and the sprite's alpha, so an opposing fade is
 * usually stopped before a new one starts. Load takes a shorter way and makes the item active
 * directly.
 */
#include "game/puzzles/ChaveClass.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/PathfindingService.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/InputAccelerometer.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace game {

using engine::Wait::EndOfFrame;

namespace {

// Gives null when no engine is current, and the callers then skip loading and keep what they have.
engine::Resources* ContentResources() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->resources() : nullptr;
}

// Looks at direct children and returns the first match; deeper descendants are not searched.
engine::SceneObject* ChildNamed(const engine::SceneObject& obj, const char* name) {
    for (engine::Transform* child : obj.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

GameMaster* ChaveClass::gm() const { return GameMaster::Instance(); }

engine::Material* ChaveClass::spriteMaterial() const {
    return spriteRenderer ? &spriteRenderer->material() : nullptr;
}

bool ChaveClass::MainCharacterActive() const {
    // This test chooses between the two characters' behaviour. A missing main character gives
    // false, which the callers treat like the second character being played.
    return playerOrvik && playerOrvik->activeInHierarchy();
}

void ChaveClass::AssignGlowMaterial() {
    if (!spriteRenderer) return;
    if (engine::Resources* res = ContentResources()) {
        std::string error;
        spriteGlow = res->Load<engine::Material>(kGlowMaterial, error);
        if (!spriteGlow) engine::Log::Error("ChaveClass " + name() + ": " + error);
    }
    // If loading failed and no glow material was set before, the renderer keeps its present
    // material.
    if (spriteGlow) spriteRenderer->setMaterial(spriteGlow);
}

void ChaveClass::SetOutline(float value) {
    if (contorno) return;  // the outline sprite is shown instead
    if (engine::Material* m = spriteMaterial()) m->SetFloat(kOutline, value);
}

void ChaveClass::Init() {
    engine::SceneObject& self = gameObject();
    // 1.
    if (GameMaster* master = gm()) {
        // References already set are kept; the lookups in this step fill just the gaps.
        if (!playerOrvik) playerOrvik = master->playerOrvik;
        if (!playerLunessa) playerLunessa = master->playerLunessa;
    }
    if (!inputAccelerometer) inputAccelerometer = self.GetComponent<InputAccelerometer>();
    if (!spriteRenderer) spriteRenderer = self.GetComponent<engine::SpriteRenderer>();
    if (!boxCollider2D) boxCollider2D = self.GetComponent<engine::BoxCollider2D>();
    if (!pathRequester) pathRequester = self.GetComponent<engine::PathRequester>();
    // 2. A tilt item shows its picture on its first child.
    if (inputAccelerometer) {
        // The tilt stays off until the item wakes, since OnEnable and ActivateDormant switch it
        // on.
        inputAccelerometer->SetEnabled(false);
        if (transform().childCount() > 0) {
            // This replaces any renderer found in step 1, so it has to run before step 4 puts the
            // glow material on the renderer.
            spriteRenderer =
                transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
        }
    }
    // 3.
    if (!fireObject) fireObject = ChildNamed(self, "Fogo");
    if (!waterObject) waterObject = ChildNamed(self, "Agua");
    // 4.
    if (contorno) {
        contorno->SetEnabled(false);
    } else {
        AssignGlowMaterial();
        // The outline value goes in after the material is assigned, because it is written to the
        // renderer's current material.
        SetOutline(shaderContorno);
    }
    // 5.
    spritesRenders.clear();
    sortingLayers.clear();
    AddChilds(self, true);
    // Both lists share their indexes: sortingLayers[i] is the original order of spritesRenders[i].
    // An empty entry gets 0 so the positions still match.
    for (const auto& s : spritesRenders) sortingLayers.push_back(s ? s->sortingOrder : 0);
    // 6.
    if (engine::Resources* res = ContentResources()) {
        std::string error;
        objAtivadoParticle = res->Load<engine::Prefab>(kActivationParticle, error);
        if (!objAtivadoParticle) engine::Log::Error("ChaveClass " + name() + ": " + error);
    }
    // Start and Load may come in either order; this flag makes whichever is second skip the
    // set-up.
    init = true;
}

// The object's own sprite whatever its state; a leaf child's only when it is enabled and
// the child active; a child with children of its own through the recursion.
void ChaveClass::AddChilds(engine::SceneObject& obj, bool whateverState) {
    if (auto* s = obj.GetComponent<engine::SpriteRenderer>()) {
        if (whateverState || (s->enabled() && obj.activeSelf())) spritesRenders.push_back(s);
    }
    for (engine::Transform* child : obj.transform().children()) {
        engine::SceneObject& c = child->gameObject();
        // A hidden sprite on a child that has children is therefore listed, while the same sprite
        // on a leaf child is left out.
        AddChilds(c, child->childCount() > 0);
    }
}

void ChaveClass::Start() {
    engine::Log::Debug(name());
    if (!init) Init();
    // An item made active by Load before this point skips the dormant set-up below, which would
    // otherwise turn its collider off.
    if (objAtivo) return;
    if (boxCollider2D) {
        // A dormant item that gives a tip keeps its collider as a trigger, so it can still be
        // touched without blocking. Other items lose their collider until they wake.
        if (giveTip) {
            boxCollider2D->isTrigger = true;
        } else {
            boxCollider2D->SetEnabled(false);
        }
    }
    if (!nameObjText) nameObjText = gameObject().GetComponentInChildren<engine::Text>(true);
    if (nameObjText) nameObjText->text = name();
    // Asks for the first path early, so that a distance can be ready for the comparison in Resume.
    if (minDistPlayer > 0.0f && ReachablePlayer()) StartRoutine(FindPathPlayer());
}

void ChaveClass::OnEnable() {
    if (inputAccelerometer) {
        // Enabling the object does not wake it: the tilt follows objAtivo, so a dormant item stays
        // without tilt.
        inputAccelerometer->SetEnabled(objAtivo);
        if (objAtivo) inputAccelerometer->IgnoreCollider();
    }
    if (GameMaster* master = gm()) master->Resume.Add(*this, &ChaveClass::Resume);
}

void ChaveClass::OnDisable() {
    if (inputAccelerometer) {
        inputAccelerometer->SetEnabled(false);
        inputAccelerometer->IgnoreCollider();
    }
    // Removes what OnEnable added, so a disabled item gets no per-frame step.
    if (GameMaster* master = gm()) master->Resume.Remove(*this, &ChaveClass::Resume);
}

bool ChaveClass::ReachablePlayer() const {
    if (!playerOrvik) return false;
    auto* nav = scene().findSystem<engine::PathfindingService>();
    if (!nav) return false;
    // Both positions are snapped to their nearest graph nodes, so neither has to lie exactly on
    // the graph. The answer says that a path can exist, not how long it is.
    const engine::NodeIndex from = nav->GetNearest(transform().position());
    const engine::NodeIndex to = nav->GetNearest(playerOrvik->transform().position());
    return nav->IsPathPossible(from, to);
}

engine::Routine ChaveClass::FindPathPlayer() {
    co_await engine::Wait::Seconds(0.5f);
    // The checks are repeated after the half second, because the player, the requester or the way
    // between them may have changed during the wait.
    if (!ReachablePlayer() || !pathRequester || !playerOrvik) co_return;
    pathRequester->StartPath(transform().position(), playerOrvik->transform().position(),
                             [this](engine::PathResult& p) { OnPathComplete(p); });
    // The length itself arrives through OnPathComplete. This wait also ends if the requester
    // disappears, so the routine cannot hang on it.
    co_await engine::Wait::Until([this] { return !pathRequester || pathRequester->IsDone(); });
}

void ChaveClass::OnPathComplete(engine::PathResult& p) {
    if (p.error) {
        engine::Log::Debug("erro " + name());
        // A failed request leaves distPlayer at its last value instead of replacing it.
        return;
    }
    distPlayer = p.GetTotalLength();
}

void ChaveClass::StopPathRequester() {
    if (!pathRequester) return;
    // Called on waking: from then on the active branch of Resume no longer needs the distance.
    pathRequester->CancelCurrentPathRequest();
    pathRequester->SetEnabled(false);
}

// Whether one of the tap detection's pictures carries this item now.
bool ChaveClass::Carried() const {
    GameMaster* master = gm();
    EventClick* tap = master ? master->evntClick.get() : nullptr;
    if (!tap) return false;
    for (const auto& image : tap->uiObjectFollow) {
        // Hidden pictures are skipped, so an item still referenced by one does not count as
        // carried.
        if (!image || !image->gameObject().activeInHierarchy()) continue;
        auto* picture = image->gameObject().GetComponent<MoveObjectsUI>();
        if (picture && picture->clickedGO.get() == &gameObject()) return true;
    }
    return false;
}

void ChaveClass::ActivateDormant() {
    // An item released straight into the character's hands wakes while carried: its collider
    // and tilt stay off until the picture puts it down, or a padlock would take it unseen.
    const bool carried = Carried();
    if (boxCollider2D) {
        if (giveTip) {
            // Reverses what Start did for a tip-giving item: the collider was on the whole time
            // and now becomes solid.
            boxCollider2D->isTrigger = false;
        } else if (!carried) {
            boxCollider2D->SetEnabled(true);
        }
    }
    if (inputAccelerometer && !carried) inputAccelerometer->SetEnabled(true);
    // From the next frame Resume takes its active branch, so the waking steps are not repeated.
    objAtivo = true;
}

void ChaveClass::CreateActivationParticle() {
    if (!objAtivadoParticle) return;
    // The particle object becomes a child of the item and so follows it. Its particle system is
    // kept for RepeatParticle to replay.
    engine::SceneObject* p = engine::Instantiate(objAtivadoParticle, &transform());
    if (!p) return;
    p->transform().setLocalPosition({0, 0, 0});
    p->transform().setLocalRotation(engine::Quaternion::identity());
    particleInstantiated = p->GetComponentInChildren<engine::ParticleSystem>(true);
}

void ChaveClass::Resume() {
    // Once the item is in its perfect position, this step neither wakes it nor starts another
    // fade.
    if (perfectPosition) return;
    if (MainCharacterActive()) {
        if (objAtivo) {
            // For an active item orvikAtivo records that the outline is meant to be hidden.
            // Comparing it with playerOver starts a fade on a change, not on every frame the
            // player stands there.
            if (playerOver && !orvikAtivo) {
                if (shaderContorno > 0.0f) StartRoutine(ChangeShaderOutline(false));
                orvikAtivo = true;
            } else if (!playerOver && orvikAtivo) {
                if (contorno) {
                    contorno->SetEnabled(true);
                } else {
                    // A fade-out may still be lowering the same value; it is stopped so the two do
                    // not work against each other.
                    StopAllRoutines();
                    if (shaderContorno < 1.0f) StartRoutine(ChangeShaderOutline(true));
                }
                if (inputAccelerometer) inputAccelerometer->IgnoreCollider();
                orvikAtivo = false;
            }
            if (repeatParticle && particleInstantiated) {
                // Cleared before the start so that the endless routine is launched once per
                // request.
                repeatParticle = false;
                StartRoutine(RepeatParticle());
            }
            return;
        }
        // Dormant.
        if (orvikAtivo) StartRoutine(ChangeShaderOutline(true));
        orvikAtivo = false;
        if (minDistPlayer > 0.0f) {
            if (!ReachablePlayer()) return;
            StartRoutine(FindPathPlayer());
            // The length compared here comes from an earlier request, as the routine just started
            // waits half a second first. With minDistPlayer 5, a path of 4.2 wakes the item and
            // one of exactly 5 does not.
            if (distPlayer < minDistPlayer) {
                StopPathRequester();
                ActivateDormant();
                CreateActivationParticle();
                if (itemReachAudio) {
                    if (GameMaster* master = gm(); master && master->soundController) {
                        master->soundController->PlayAudio(itemReachAudio);
                    }
                }
                // Set on waking, so if the player is not over the item the next frame takes the
                // leaving case above and settles the outline there.
                orvikAtivo = true;
                if (contorno) {
                    contorno->SetEnabled(true);
                } else {
                    StopAllRoutines();
                    StartRoutine(ChangeShaderOutline(true));
                }
            }
        } else {
            // With no distance required, the item wakes on the first step in which the main
            // character is active, reachable or not.
            StopPathRequester();
            ActivateDormant();
            if (!disableOutline) CreateActivationParticle();
            // An item whose sprite is hidden wakes without an outline, which would otherwise
            // reveal its place.
            const bool shown = spriteRenderer && spriteRenderer->enabled();
            if (contorno) {
                contorno->SetEnabled(shown);
            } else {
                StopAllRoutines();
                StartRoutine(ChangeShaderOutline(shown));
            }
        }
        return;
    }
    // The second character is played.
    if (orvikAtivo) return;
    if (inputAccelerometer) inputAccelerometer->IgnoreCollider();
    // Makes this change happen once while the second character is played. When the main character
    // returns and is not over the item, the set flag leads an active item into the leaving case,
    // which brings the outline back.
    orvikAtivo = true;
    StopAllRoutines();
    StartRoutine(ChangeShaderOutline(false));
}

engine::Routine ChaveClass::ChangeShaderOutline(bool actv) {
    // With the outline disabled the alpha fades below are skipped too, not just the outline.
    if (disableOutline) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    if (actv) {
        // The material is fetched again on each pass because the renderer may be gone after a
        // wait. Alpha rises by 1 per second, so from 0.4 it takes about 0.6 seconds.
        while (engine::Material* m = spriteMaterial()) {
            if (m->color.a >= 1.0f) break;
            m->color.a = engine::Mathf::Clamp01(m->color.a + engine::Time::deltaTime());
            co_await EndOfFrame();
        }
        // The outline starts after the picture is opaque, and a dormant item regains its opacity
        // without getting an outline.
        if (objAtivo) {
            while (shaderContorno < 1.0f) {
                shaderContorno = engine::Mathf::Clamp01(shaderContorno + engine::Time::deltaTime());
                SetOutline(shaderContorno);
                co_await EndOfFrame();
            }
        }
        co_await EndOfFrame();
        co_return;
    }
    if (MainCharacterActive()) {
        while (shaderContorno > 0.0f) {
            shaderContorno = engine::Mathf::Clamp01(shaderContorno - engine::Time::deltaTime());
            SetOutline(shaderContorno);
            co_await EndOfFrame();
        }
        co_return;
    }
    // With the main character inactive the fade is handed to a separate routine, which also dims
    // the picture.
    StartRoutine(LunessaAtivada());
}

engine::Routine ChaveClass::LunessaAtivada() {
    if (objAtivo) {
        while (shaderContorno > 0.0f) {
            shaderContorno = engine::Mathf::Clamp01(shaderContorno - engine::Time::deltaTime());
            SetOutline(shaderContorno);
            co_await EndOfFrame();
        }
    }
    while (engine::Material* m = spriteMaterial()) {
        // The picture is dimmed slightly, not hidden: from 1.0 this takes about a tenth of a
        // second, and the last step may end a little under 0.9.
        if (m->color.a <= 0.9f) break;
        m->color.a = engine::Mathf::Clamp01(m->color.a - engine::Time::deltaTime());
        co_await EndOfFrame();
    }
}

engine::Routine ChaveClass::RepeatParticle() {
    while (true) {
        // Tested once per round, before the wait. A position reached during the wait still gets
        // that round's replay, and the routine ends after it.
        if (perfectPosition) {
            co_await engine::Wait::NextFrame();
            co_return;
        }
        co_await engine::Wait::Seconds(timeRepeat);
        if (particleInstantiated) particleInstantiated->Play();
    }
}

void ChaveClass::CheckLayerOrder() {
    if (cadeadoIN) return;
    // The two lists are registered as separate fields and could differ in length, so the shorter
    // one sets the bound.
    const size_t n = std::min(spritesRenders.size(), sortingLayers.size());
    for (size_t i = 0; i < n; ++i) {
        engine::SpriteRenderer* s = spritesRenders[i].get();
        // Orders are raised to the recorded value but not lowered: with 5 recorded, a sprite at 2
        // goes back to 5 and one at 9 stays.
        if (s && s->sortingOrder < sortingLayers[i]) s->sortingOrder = sortingLayers[i];
    }
}

void ChaveClass::ActiveObjEffect() {
    // Fire takes precedence: an item with both children is saved as burning and its water is left
    // alone. The keys start with the object's name, so items sharing a name share the saved state.
    if (fireObject) {
        typeObject = InfosItem::TypeObj::Fogo;
        AppPrefs::SetInt(name() + "_fogo_", 1);
    } else if (waterObject) {
        // The water child is shown or hidden to match fullWater, and the same state is saved as 1
        // or 0.
        waterObject->SetActive(fullWater);
        AppPrefs::SetInt(name() + "_agua_", fullWater ? 1 : 0);
    }
}

void ChaveClass::Load() {
    // Init has to come first: it finds the renderer used below, and running it later would record
    // the sprite orders too late.
    if (!init) Init();
    objAtivo = true;
    if (contorno) {
        contorno->SetEnabled(false);
        return;
    }
    // The outline is set to full strength at once, and the stored value matches it so later fades
    // start from 1.
    shaderContorno = 1.0f;
    AssignGlowMaterial();
    SetOutline(1.0f);
}

void ChaveClass::DisableAnimator() {
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->SetEnabled(false);
    // Colliders are enabled on direct children and on the item itself; deeper descendants are not
    // touched.
    for (engine::Transform* child : transform().children()) {
        if (auto* box = child->gameObject().GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(true);
    }
    if (boxCollider2D) boxCollider2D->SetEnabled(true);
}

ORVIK_REGISTER_COMPONENT(game::ChaveClass, "ChaveClass", s) {
    // The init flag is registered together with the references and lists that Init fills. They
    // belong together: an item restored with init set skips Init and relies on those restored
    // values.
    s.field("worldNow", &ChaveClass::worldNow)
        .field("playerOver", &ChaveClass::playerOver)
        .field("perfectPosition", &ChaveClass::perfectPosition)
        .field("dontWorkUIBook", &ChaveClass::dontWorkUIBook)
        .field("objID", &ChaveClass::objID)
        .field("playerOrvik", &ChaveClass::playerOrvik)
        .field("playerLunessa", &ChaveClass::playerLunessa)
        .field("contorno", &ChaveClass::contorno)
        .field("spriteGlow", &ChaveClass::spriteGlow)
        .field("typeObject", &ChaveClass::typeObject)
        .field("pesoObject", &ChaveClass::pesoObject)
        .field("corObject", &ChaveClass::corObject)
        .field("formatoObject", &ChaveClass::formatoObject)
        .field("fire", &ChaveClass::fire)
        .field("cut", &ChaveClass::cut)
        .field("fullWater", &ChaveClass::fullWater)
        .field("isPassive", &ChaveClass::isPassive)
        .field("minDistPlayer", &ChaveClass::minDistPlayer)
        .field("cadeadoIN", &ChaveClass::cadeadoIN)
        .field("objAtivo", &ChaveClass::objAtivo)
        .field("giveTip", &ChaveClass::giveTip)
        .field("resetinPos", &ChaveClass::resetinPos)
        .field("seguindoPlayer", &ChaveClass::seguindoPlayer)
        .field("nameObjText", &ChaveClass::nameObjText)
        .field("pathRequester", &ChaveClass::pathRequester)
        .field("boxCollider2D", &ChaveClass::boxCollider2D)
        .field("spriteRenderer", &ChaveClass::spriteRenderer)
        .field("inputAccelerometer", &ChaveClass::inputAccelerometer)
        .field("fireObject", &ChaveClass::fireObject)
        .field("waterObject", &ChaveClass::waterObject)
        .field("shaderContorno", &ChaveClass::shaderContorno)
        .field("sortingLayers", &ChaveClass::sortingLayers)
        .field("spritesRenders", &ChaveClass::spritesRenders)
        .field("distPlayer", &ChaveClass::distPlayer)
        .field("orvikAtivo", &ChaveClass::orvikAtivo)
        .field("init", &ChaveClass::init)
        .field("disableOutline", &ChaveClass::disableOutline)
        .field("objAtivadoParticle", &ChaveClass::objAtivadoParticle)
        .field("timeRepeat", &ChaveClass::timeRepeat)
        .field("itemReachAudio", &ChaveClass::itemReachAudio)
        .field("repeatParticle", &ChaveClass::repeatParticle)
        .field("particleInstantiated", &ChaveClass::particleInstantiated)
        .method("Load", &ChaveClass::Load)
        .method("CheckLayerOrder", &ChaveClass::CheckLayerOrder)
        .method("ActiveObjEffect", &ChaveClass::ActiveObjEffect)
        .method("DisableAnimator", &ChaveClass::DisableAnimator);
}

}  // namespace game
