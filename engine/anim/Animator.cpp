/*
 * Steps an animation state machine for one object and gives other code access to its parameters,
 * states and layers. The playback state sits in runtime_, which runtime() builds from the
 * controller on demand; the parameter and layer look-ups go through it before they touch a value.
 * Advance steps the layers, shows the resulting sprite frame and then sends the events that fired.
 * A parameter or layer look-up that fails warns once per key and gives a neutral result.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

ORVIK_REGISTER_COMPONENT(engine::Animator, "Animator", s) {
    s.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .field("unscaledTime", &Animator::unscaledTime)
        .method("Rebind", &Animator::Rebind);
}

// Comparing the bound pointer with the controller means that assigning another controller rebuilds
// values and layers from its defaults at the next call. With no controller both lists are empty.
// The getters are const and need this too, which is why runtime_ is mutable.
Animator::Runtime& Animator::runtime() const {
    if (runtime_.bound != controller.get()) {
        runtime_ = {};
        runtime_.bound = controller.get();
        if (controller) {
            for (const auto& p : controller->parameters) {
                AnimatorParameterValue v;
                v.f = p.defaultFloat;
                v.i = p.defaultInt;
                // A trigger also lives in `b`, but starts unset whatever defaultBool holds.
                v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
                runtime_.values.push_back(v);
            }
            runtime_.layers.resize(controller->layers.size());
            for (size_t i = 0; i < controller->layers.size(); ++i)
                runtime_.layers[i].Bind(controller->layers[i]);
        }
    }
    return runtime_;
}

// insert() tells whether the key is new, so a mistake repeated each frame is logged once per
// animator. Neither Rebind nor a new controller empties the set, so a key that has been reported
// stays silent.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    Log::Warning("Animator on \"" + gameObject().name() + "\": " + message);
}

// Binds the runtime before looking, so an index it returns is also valid in runtime_.values, which
// holds one entry per controller parameter in the same order. No controller, an unknown name and a
// wrong type all give -1, which makes setters do nothing and getters return false or 0.
int Animator::parameterIndex(std::string_view name, AnimatorParameterType wanted, bool allowTrigger,
                             const char* op) const {
    runtime();
    if (!controller) {
        warnOnce("#nocontroller",
                 "no controller to take " + std::string(op) + "(\"" + std::string(name) + "\")");
        return -1;
    }
    int i = controller->FindParameter(name);
    if (i < 0) {
        warnOnce(std::string(name), "parameter \"" + std::string(name) + "\" does not exist in " +
                                        controller->contentPath);
        return -1;
    }
    AnimatorParameterType type = controller->parameters[static_cast<size_t>(i)].type;
    if (type != wanted && !(allowTrigger && type == AnimatorParameterType::Trigger)) {
        warnOnce(std::string(name) + "#type", std::string(op) + "(\"" + std::string(name) +
                                                  "\"): it is a " +
                                                  AnimatorParameterTypeName(type) + " parameter");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = parameterIndex(name, AnimatorParameterType::Bool, false, "SetBool");
    if (i >= 0) runtime_.values[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = parameterIndex(name, AnimatorParameterType::Float, false, "SetFloat");
    if (i >= 0) runtime_.values[static_cast<size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = parameterIndex(name, AnimatorParameterType::Int, false, "SetInteger");
    if (i >= 0) runtime_.values[static_cast<size_t>(i)].i = value;
}

void Animator::SetTrigger(std::string_view name) {
    int i = parameterIndex(name, AnimatorParameterType::Trigger, false, "SetTrigger");
    if (i >= 0) runtime_.values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = parameterIndex(name, AnimatorParameterType::Trigger, false, "ResetTrigger");
    if (i >= 0) runtime_.values[static_cast<size_t>(i)].b = false;
}

bool Animator::GetBool(std::string_view name) const {
    // The `true` lets a trigger be read as a bool; the other accessors insist on the exact type.
    int i = parameterIndex(name, AnimatorParameterType::Bool, true, "GetBool");
    return i >= 0 && runtime_.values[static_cast<size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
    int i = parameterIndex(name, AnimatorParameterType::Float, false, "GetFloat");
    return i >= 0 ? runtime_.values[static_cast<size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = parameterIndex(name, AnimatorParameterType::Int, false, "GetInteger");
    return i >= 0 ? runtime_.values[static_cast<size_t>(i)].i : 0;
}


// Valid numbers run from 0 to the layer count less one. The warning key holds both the operation
// and the number, so each pairing is reported separately.
const AnimatorLayerPlayer* Animator::layerPlayer(int layer, const char* op) const {
    Runtime& rt = runtime();
    if (layer < 0 || static_cast<size_t>(layer) >= rt.layers.size()) {
        warnOnce(
            std::string("#layer") + op + std::to_string(layer),
            std::string(op) + ": no layer " + std::to_string(layer) +
                (controller ? " in " + controller->contentPath : std::string(" (no controller)")));
        return nullptr;
    }
    return &rt.layers[static_cast<size_t>(layer)];
}

AnimatorStateInfo Animator::infoOf(const AnimatorLayerPlayer& player,
                                   const AnimatorStatePlayback& p) const {
    AnimatorStateInfo info;
    // A negative index means that no state is playing, so the default info goes back without
    // `valid` being set here.
    if (p.state < 0) return info;
    const AnimatorState& s = player.layer().states[static_cast<size_t>(p.state)];
    info.valid = true;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(p.normalizedTime);
    info.speed = s.speed;
    // Gives the time the state takes at its own speed: a 2 second state at speed -2 lasts 1
    // second. Speed 0 would divide by zero, so the plain length is returned. The animator's own
    // `speed` is not counted.
    info.length = s.speed != 0.0f ? s.length / std::fabs(s.speed) : s.length;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "GetCurrentAnimatorStateInfo");
    return p ? infoOf(*p, p->current()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "GetNextAnimatorStateInfo");
    return p && p->inTransition() ? infoOf(*p, p->next()) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "IsInTransition");
    return p && p->inTransition();
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "GetCurrentAnimatorClipInfo");
    if (!p || p->current().state < 0) return {};
    const AnimatorState& s = p->layer().states[static_cast<size_t>(p->current().state)];
    // Holds one entry, for the current state, even while a transition is running.
    return {AnimatorClipInfo{s.clip, s.length, 1.0f}};
}

float Animator::GetClipLength(std::string_view clipName) const {
    if (!controller) return 0.0f;
    const AnimatorClip* c = controller->FindClip(clipName);
    return c ? c->length : 0.0f;
}


int Animator::layerCount() const { return static_cast<int>(runtime().layers.size()); }

std::string Animator::GetLayerName(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "GetLayerName");
    return p ? p->layer().name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
    // Does not warn, unlike the look-ups by number. Passing its -1 on to Play means a search
    // through all layers, not an error.
    return controller ? controller->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerPlayer* p = layerPlayer(layer, "GetLayerWeight");
    return p ? p->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // layerPlayer hands out a const pointer, so the write goes through runtime_, which that call
    // has just bound.
    if (layerPlayer(layer, "SetLayerWeight"))
        runtime_.layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Runtime& rt = runtime();
    for (size_t i = 0; i < rt.layers.size(); ++i) {
        // With a negative layer each one is tried in order and the lowest that has the state wins.
        // A number past the end matches no layer and ends in the warning below.
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        int state = rt.layers[i].layer().FindState(stateName);
        if (state < 0) continue;
        rt.layers[i].Play(state, normalizedTime);
        return;
    }
    warnOnce("#play" + std::string(stateName),
             "Play: no state \"" + std::string(stateName) + "\"" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
}

void Animator::Rebind() {
    runtime_.bound = nullptr;  // rebuilt from the controller's defaults on next use
    // Forgetting the last sprite makes applyFrame write to the renderer again, even if the first
    // frame after the restart is the one shown before it.
    lastFrame_ = nullptr;
    runtime();
}

void Animator::Advance(float dt) {
    Runtime& rt = runtime();
    if (!controller) return;
    // With dt 0.02 and speed 0.5 each layer is stepped by 0.01 seconds.
    const float step = dt * speed;
    fired_.clear();
    // The layers share one set of parameter values and only collect events here. No handler runs
    // until all layers have been stepped, so a parameter set by a handler counts from the next
    // step on.
    for (auto& layer : rt.layers) layer.Advance(step, *controller, rt.values, fired_);
    // Runs before the events are sent, so a handler finds the new frame already on the renderer.
    applyFrame();
    // Events may switch this object off, load scenes or destroy things; go on only while it lives.
    for (const AnimationEvent* ev : fired_) {
        // Asked again before each event, because the handler of the previous one may have switched
        // the object off; the remaining events are then discarded.
        if (!gameObject().activeInHierarchy()) break;
        if (!gameObject().SendMessage(ev->function))
            warnOnce("#event" + ev->function,
                     "no component of the object takes the event \"" + ev->function + "\"");
    }
    fired_.clear();
}

// Goes from the highest layer down and takes the first one that has weight and whose shown state
// has frames. Sprites are not blended: if layers 0 and 1 both have frames, layer 1 wins outright
// at weight 0.1, and layer 0 shows only once that weight is 0.
void Animator::applyFrame() {
    const Sprite* shown = nullptr;
    std::shared_ptr<Sprite> sprite;
    const Runtime& rt = runtime_;
    for (size_t i = rt.layers.size(); i-- > 0;) {
        const AnimatorLayerPlayer& layer = rt.layers[i];
        if (layer.weight <= 0.0f) continue;
        const AnimatorStatePlayback& p = layer.shown();
        if (p.state < 0) continue;
        const AnimatorState& s = layer.layer().states[static_cast<size_t>(p.state)];
        if (!s.hasFrames()) continue;
        int frame = s.FrameAt(p.normalizedTime);
        // A frame index out of range, or a null sprite in the list, leaves nothing to show. The
        // loop still ends here, so lower layers are not tried and the renderer keeps the sprite it
        // has.
        if (frame >= 0 && static_cast<size_t>(frame) < s.frames.size())
            sprite = s.frames[static_cast<size_t>(frame)];
        shown = sprite.get();
        break;
    }
    // The renderer is written only when the frame changes, so a sprite set by other code stays
    // until the animation reaches a different frame.
    if (!shown || shown == lastFrame_) return;
    lastFrame_ = shown;
    if (auto* r = gameObject().GetComponent<SpriteRenderer>())
        r->sprite = sprite;
    else if (auto* img = gameObject().GetComponent<Image>())
        img->sprite = sprite;
}

void Animator::OnEnable() {
    // wasDisabled_ is still false at the first enable, so parameters set before the object was
    // first switched on are kept.
    if (wasDisabled_ && !keepStateOnDisable) Rebind();
    scene().system<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    // The null test covers a scene that has no AnimatorSystem to be removed from.
    if (auto* sys = scene().findSystem<AnimatorSystem>()) sys->Remove(*this);
}

}  // namespace engine
