/*
 * Builds an AnimatorController from parsed JSON and reports each problem with its file and JSON
 * path. Parameters are read first, then the layers, and within a layer the states come before the
 * default state and the transitions, because the later parts name the earlier ones and are stored
 * as indices into them. A faulty value is reported, then replaced, skipped or kept, and reading
 * goes on, so one load can list several problems. A controller comes back either way, so the
 * caller has to check the report.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorHash.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldCodec.h"

namespace engine {

namespace {

// The condition modes each parameter type can be tested with, as content names them.
struct ModeName {
    const char* name;
    AnimatorConditionMode mode;
};

// The lists are function-local statics, so the returned reference stays valid after the call.
// "trigger" maps to the same mode as "true", since a trigger's state is kept in the bool field
// that this mode tests.
const std::vector<ModeName>& ModesFor(AnimatorParameterType type) {
    static const std::vector<ModeName> kBool = {{"true", AnimatorConditionMode::True},
                                                {"false", AnimatorConditionMode::False}};
    static const std::vector<ModeName> kTrigger = {{"trigger", AnimatorConditionMode::True}};
    static const std::vector<ModeName> kFloat = {{"greater", AnimatorConditionMode::Greater},
                                                 {"less", AnimatorConditionMode::Less}};
    static const std::vector<ModeName> kInt = {{"equals", AnimatorConditionMode::Equals},
                                               {"notEqual", AnimatorConditionMode::NotEqual},
                                               {"greater", AnimatorConditionMode::Greater},
                                               {"less", AnimatorConditionMode::Less}};
    switch (type) {
        case AnimatorParameterType::Bool:
            return kBool;
        case AnimatorParameterType::Trigger:
            return kTrigger;
        case AnimatorParameterType::Float:
            return kFloat;
        case AnimatorParameterType::Int:
            return kInt;
    }
    return kBool;
}

// "\"a\"", "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"".
std::string ExpectedModes(const std::vector<ModeName>& modes) {
    std::string out;
    for (size_t i = 0; i < modes.size(); ++i) {
        // The last separator is " or ", the others are commas, so the int modes read "equals",
        // "notEqual", "greater" or "less".
        if (i > 0) out += i + 1 == modes.size() ? " or " : ", ";
        out += std::string("\"") + modes[i].name + "\"";
    }
    return out;
}

using Json = nlohmann::json;

// Reads one document. The file name and the report are held by reference, so a Reader must not
// outlive the arguments it was made with. `res_` may be null: frame paths are then checked and
// stored, but no sprite is loaded.
class Reader {
  public:
    Reader(const std::string& file, Resources* res, LoadReport& report)
        : file_(file), res_(res), report_(report) {}

    // Returns a controller in every case, even for a document that is not an object. Its name is
    // the file name without folder and extension, so anim/orvik.json gives "orvik".
    std::shared_ptr<AnimatorController> Read(const Json& doc) {
        auto c = std::make_shared<AnimatorController>();
        c->name = std::filesystem::path(file_).stem().string();
        if (!doc.is_object()) {
            fail("",
                 "expected an object with \"parameters\" and \"layers\", got " + JsonKindName(doc));
            return c;
        }
        // A top-level "states" selects the short form, in which the document itself is the only
        // layer. It is then passed to readLayer with an empty path, so its problems are reported
        // at "/states/0" instead of "/layers/0/states/0".
        const bool singleLayer = doc.contains("states");
        if (singleLayer) {
            only(doc, "", {"parameters", "states", "transitions", "defaultState"});
            if (doc.contains("layers"))
                fail("/layers", "give either \"layers\" or top-level \"states\", not both");
        } else {
            only(doc, "", {"parameters", "layers"});
        }
        // Has to come before any layer is read: conditions and speed parameters are looked up by
        // name in the list this fills.
        readParameters(doc, *c);
        if (singleLayer) {
            c->layers.push_back(readLayer(doc, "", *c, "Base Layer"));
        } else if (!doc.contains("layers")) {
            fail("", "missing \"layers\" (or top-level \"states\" for a single layer)");
        } else if (!doc["layers"].is_array() || doc["layers"].empty()) {
            fail("/layers", "expected a non-empty list of layers");
        } else {
            std::set<std::string> names;
            for (size_t i = 0; i < doc["layers"].size(); ++i) {
                std::string p = "/layers/" + std::to_string(i);
                const Json& l = doc["layers"][i];
                if (!l.is_object()) {
                    fail(p, "expected a layer object, got " + JsonKindName(l));
                    continue;
                }
                only(l, p, {"name", "weight", "defaultState", "states", "transitions"});
                // Unnamed layers are numbered by position, so the third becomes "Layer 2". The
                // name matters beyond display, as it goes into the full path hash of each state.
                std::string name = i == 0 ? "Base Layer" : "Layer " + std::to_string(i);
                if (l.contains("name")) name = string(l["name"], p + "/name");
                // A layer with a repeated name is still read, so that problems inside it are
                // reported in the same pass.
                if (!names.insert(name).second)
                    fail(p + "/name", "a second layer named \"" + name + "\"");
                c->layers.push_back(readLayer(l, p, *c, name));
            }
        }
        // Needs the finished layers, as it gathers the clips from their states.
        c->IndexClips();
        return c;
    }

  private:
    // Only records the problem. It does not stop the reading, so the code after a call has to
    // return, skip the item or carry on with a usable value.
    void fail(const std::string& path, const std::string& message) {
        report_.add(file_, path, message);
    }

    // Catches misspelt fields, which would otherwise be ignored and leave a default in place:
    // "lenght" in a state is reported along with the names allowed there. `obj` must be an object,
    // because key() throws for other JSON kinds; the callers test that first.
    void only(const Json& obj, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(),
                                  [&](const char* k) { return it.key() == k; });
            if (ok) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            fail(path + "/" + it.key(), "unknown field (expected one of " + list + ")");
        }
    }

    // An empty result means that the problem has already been reported. readTransition relies on
    // this to avoid adding "no state named" for a name that could not be read.
    std::string string(const Json& j, const std::string& path) {
        if (!j.is_string() || j.get<std::string>().empty()) {
            fail(path, "expected a non-empty string, got " + JsonKindName(j));
            return "";
        }
        return j.get<std::string>();
    }

    // Carries the file name and the report into the shared ReadNumber and ReadInteger helpers.
    LoadContext context() const {
        LoadContext c;
        c.file = file_;
        c.report = &report_;
        return c;
    }

    // Reads as a double under the common limit for content numbers and narrows to float only
    // afterwards. When that fails the caller's fallback is returned, so no field is left without a
    // value.
    float number(const Json& j, const std::string& path, float fallback) {
        double v = 0;
        if (!ReadNumber(j, v, ContentLimits::kMaxNumber, context(), path)) return fallback;
        return static_cast<float>(v);
    }

    bool boolean(const Json& j, const std::string& path) {
        if (!j.is_boolean()) {
            fail(path, "expected true or false, got " + JsonKindName(j));
            return false;
        }
        return j.get<bool>();
    }

    void readParameters(const Json& doc, AnimatorController& c) {
        // The list is optional; a controller can run on exit times alone.
        if (!doc.contains("parameters")) return;
        const Json& list = doc["parameters"];
        if (!list.is_array())
            return fail("/parameters", "expected a list, got " + JsonKindName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = "/parameters/" + std::to_string(i);
            const Json& j = list[i];
            if (!j.is_object()) {
                fail(p, "expected {\"name\", \"type\", \"default\"}, got " + JsonKindName(j));
                continue;
            }
            only(j, p, {"name", "type", "default"});
            AnimatorParameter param;
            // The comma expression reports the problem and then yields "" as the name, so the
            // entry is still read to its end.
            param.name = j.contains("name") ? string(j["name"], p + "/name")
                                            : (fail(p, "missing \"name\""), "");
            param.nameHash = AnimatorStringToHash(param.name);
            // An absent type becomes "", which matches no branch below and is reported there. The
            // parameter then keeps the type it was constructed with.
            std::string type = j.contains("type") ? string(j["type"], p + "/type") : "";
            if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "float")
                param.type = AnimatorParameterType::Float;
            else if (type == "int")
                param.type = AnimatorParameterType::Int;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else
                fail(p + "/type", "expected \"bool\", \"float\", \"int\" or \"trigger\"");
            if (j.contains("default")) {
                const Json& d = j["default"];
                std::string dp = p + "/default";
                // The type has to be settled before this point, since it picks both the reader and
                // the field that takes the value.
                switch (param.type) {
                    case AnimatorParameterType::Bool:
                        param.defaultBool = boolean(d, dp);
                        break;
                    case AnimatorParameterType::Float:
                        param.defaultFloat = number(d, dp, 0.0f);
                        break;
                    case AnimatorParameterType::Int: {
                        std::int64_t v = 0;
                        // The range passed is that of int, so the cast below cannot overflow:
                        // 3000000000 is refused and defaultInt keeps its initial value.
                        if (ReadInteger(d, v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max(), context(), dp))
                            param.defaultInt = static_cast<int>(v);
                        break;
                    }
                    case AnimatorParameterType::Trigger:
                        fail(dp, "a trigger has no default (it starts unset)");
                        break;
                }
            }
            // Checked before the push, or the parameter would find itself. A duplicate is still
            // added, but look-ups by name return the first.
            if (!param.name.empty() && c.FindParameter(param.name) >= 0)
                fail(p + "/name", "a second parameter named \"" + param.name + "\"");
            c.parameters.push_back(std::move(param));
        }
    }

    // `p` is the JSON path of the layer and is empty in the single-layer form. The parameters of
    // `c` must already be filled, while the layer being read is not yet part of it.
    AnimatorLayer readLayer(const Json& l, const std::string& p, const AnimatorController& c,
                            std::string name) {
        AnimatorLayer layer;
        layer.name = std::move(name);
        if (l.contains("weight")) {
            layer.defaultWeight = number(l["weight"], p + "/weight", 1.0f);
            // A weight out of range is reported but kept as read; it is the report that turns the
            // content down.
            if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
                fail(p + "/weight", "expected 0..1");
        }
        // Without states neither a default state nor a transition could be resolved, so the rest
        // of the layer is left unread.
        if (!l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
            fail(p + "/states", "expected a non-empty list of states");
            return layer;
        }
        for (size_t i = 0; i < l["states"].size(); ++i) {
            std::string sp = p + "/states/" + std::to_string(i);
            AnimatorState s = readState(l["states"][i], sp, c, layer.name);
            if (!s.name.empty() && layer.FindState(s.name) >= 0)
                fail(sp + "/name",
                     "a second state named \"" + s.name + "\" in layer \"" + layer.name + "\"");
            // Faulty states are added as well, which keeps a state's index equal to its position
            // in the content.
            layer.states.push_back(std::move(s));
        }
        if (l.contains("defaultState")) {
            std::string d = string(l["defaultState"], p + "/defaultState");
            layer.defaultState = layer.FindState(d);
            if (layer.defaultState < 0) {
                fail(p + "/defaultState", "no state named \"" + d + "\"");
                // The list is not empty here, so the first state is a valid index to fall back on.
                layer.defaultState = 0;
            }
        }
        // Read after all the states, because a transition may lead to a state that comes later in
        // the list.
        if (l.contains("transitions")) {
            const Json& list = l["transitions"];
            if (!list.is_array()) {
                fail(p + "/transitions", "expected a list, got " + JsonKindName(list));
            } else {
                for (size_t i = 0; i < list.size(); ++i)
                    readTransition(list[i], p + "/transitions/" + std::to_string(i), c, layer);
            }
        }
        return layer;
    }

    // Returns a state even when its content is faulty. The layer name is needed only for the full
    // path hash.
    AnimatorState readState(const Json& j, const std::string& p, const AnimatorController& c,
                            const std::string& layerName) {
        AnimatorState s;
        if (!j.is_object()) {
            fail(p, "expected a state object, got " + JsonKindName(j));
            return s;
        }
        only(j, p,
             {"name", "tag", "clip", "length", "speed", "speedParameter", "loop", "frames", "fps",
              "events"});
        s.name =
            j.contains("name") ? string(j["name"], p + "/name") : (fail(p, "missing \"name\""), "");
        if (j.contains("tag"))
            s.tag = j["tag"].is_string() ? j["tag"].get<std::string>()
                                         : (fail(p + "/tag", "expected a string"), "");
        // Without a "clip" the state's own name serves as the clip name, and GetClipLength finds
        // it under that name.
        s.clip = j.contains("clip") ? string(j["clip"], p + "/clip") : s.name;
        s.nameHash = AnimatorStringToHash(s.name);
        // State "Idle" in layer "Base Layer" is hashed as "Base Layer.Idle", which tells it apart
        // from an "Idle" in another layer.
        s.fullPathHash = AnimatorStringToHash(layerName + "." + s.name);
        s.tagHash = AnimatorStringToHash(s.tag);
        // Must stay ahead of the events, whose times are checked against this length. A length
        // that is not above 0 is replaced by 1 second.
        if (j.contains("length")) {
            s.length = number(j["length"], p + "/length", 1.0f);
            if (!(s.length > 0.0f)) {
                fail(p + "/length", "expected a number of seconds above 0");
                s.length = 1.0f;
            }
        }
        if (j.contains("speed")) s.speed = number(j["speed"], p + "/speed", 1.0f);
        if (j.contains("speedParameter")) {
            std::string name = string(j["speedParameter"], p + "/speedParameter");
            s.speedParameter = c.FindParameter(name);
            if (s.speedParameter < 0)
                fail(p + "/speedParameter", "no parameter named \"" + name + "\"");
            else if (c.parameters[static_cast<size_t>(s.speedParameter)].type !=
                     AnimatorParameterType::Float)
                fail(p + "/speedParameter", "\"" + name + "\" is not a float parameter");
        }
        if (j.contains("loop")) s.loop = boolean(j["loop"], p + "/loop");
        if (j.contains("frames")) readFrames(j["frames"], p + "/frames", s);
        if (j.contains("fps")) {
            s.fps = number(j["fps"], p + "/fps", 0.0f);
            // Written as a negated comparison so that NaN would be refused too.
            if (!(s.fps > 0.0f)) fail(p + "/fps", "expected frames per second above 0");
            // Frames may be given without "fps", but "fps" has no use without frames and is
            // reported.
            if (!j.contains("frames")) fail(p + "/fps", "fps without \"frames\"");
        }
        if (j.contains("events")) readEvents(j["events"], p + "/events", s);
        return s;
    }

    // With resources at hand, `frames` and `framePaths` grow in step: a sprite that fails to load
    // is added as null, so the indices of the two lists keep matching. Entries that are not usable
    // paths go into neither.
    void readFrames(const Json& list, const std::string& p, AnimatorState& s) {
        if (!list.is_array() || list.empty())
            return fail(p, "expected a non-empty list of sprite content paths");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string fp = p + "/" + std::to_string(i);
            std::string path = string(list[i], fp);
            if (path.empty()) continue;
            // Tested before the loader is called, so a path that is turned away here is never
            // opened.
            if (!Resources::IsSafeRelativePath(path)) {
                fail(fp, "\"" + path + "\" is not a content path inside the content folder");
                continue;
            }
            s.framePaths.push_back(path);
            if (!res_) continue;
            std::string error;
            auto sprite = res_->Load<Sprite>(path, error);
            if (!sprite) fail(fp, error);
            s.frames.push_back(std::move(sprite));
        }
    }

    // Expects s.length to be set already. Event times are seconds into the clip, not normalised
    // time.
    void readEvents(const Json& list, const std::string& p, AnimatorState& s) {
        if (!list.is_array())
            return fail(p,
                        "expected a list of {\"time\", \"function\"}, got " + JsonKindName(list));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string ep = p + "/" + std::to_string(i);
            const Json& e = list[i];
            if (!e.is_object()) {
                fail(ep, "expected {\"time\", \"function\"}, got " + JsonKindName(e));
                continue;
            }
            only(e, ep, {"time", "function"});
            AnimationEvent ev;
            ev.time = e.contains("time") ? number(e["time"], ep + "/time", 0.0f) : 0.0f;
            // Both ends are allowed: with a length of 0.8, events at 0 and at 0.8 pass and one at
            // 0.9 is reported.
            if (ev.time < 0.0f || ev.time > s.length)
                fail(ep + "/time",
                     "expected seconds within the state's length (0.." + fmt(s.length) + ")");
            ev.function = e.contains("function") ? string(e["function"], ep + "/function")
                                                 : (fail(ep, "missing \"function\""), "");
            s.events.push_back(std::move(ev));
        }
        // Puts the events in time order whatever their order in the content. The sort is stable,
        // so of events at 0.5, 0.2 and 0.5 the one at 0.2 comes first and the other two keep their
        // order.
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // Resolves both state names to indices within the same layer, so a transition cannot lead into
    // another one. The result is added to its source state, or to the layer's any-state list, in
    // content order.
    void readTransition(const Json& j, const std::string& p, const AnimatorController& c,
                        AnimatorLayer& layer) {
        if (!j.is_object()) return fail(p, "expected a transition object, got " + JsonKindName(j));
        only(j, p,
             {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
        AnimatorTransition t;
        std::string from = j.contains("from")
                               ? string(j["from"], p + "/from")
                               : (fail(p, "missing \"from\" (a state or \"*\")"), "");
        std::string to =
            j.contains("to") ? string(j["to"], p + "/to") : (fail(p, "missing \"to\""), "");
        // "*" is taken as any state before the states are searched, so a state with that very name
        // cannot be chosen as a source.
        bool any = from == "*";
        t.from = any ? AnimatorTransition::kAnyState : layer.FindState(from);
        // `any` is tested first so that kAnyState is not mistaken for a failed look-up.
        if (!any && !from.empty() && t.from < 0)
            fail(p + "/from", "no state named \"" + from + "\" in layer \"" + layer.name + "\"");
        t.to = layer.FindState(to);
        if (!to.empty() && t.to < 0)
            fail(p + "/to", "no state named \"" + to + "\" in layer \"" + layer.name + "\"");
        if (j.contains("conditions")) {
            const Json& list = j["conditions"];
            if (!list.is_array())
                fail(p + "/conditions", "expected a list, got " + JsonKindName(list));
            else
                for (size_t i = 0; i < list.size(); ++i)
                    readCondition(list[i], p + "/conditions/" + std::to_string(i), c, t);
        }
        if (j.contains("exitTime")) {
            // Set by the presence of the field, so an exit time of 0 still counts as having one.
            t.hasExitTime = true;
            t.exitTime = number(j["exitTime"], p + "/exitTime", 1.0f);
            if (t.exitTime < 0.0f) fail(p + "/exitTime", "expected a normalised time of 0 or more");
            if (any) fail(p + "/exitTime", "a transition from any state has no exit time");
        }
        if (j.contains("duration")) {
            t.duration = number(j["duration"], p + "/duration", 0.0f);
            if (t.duration < 0.0f) fail(p + "/duration", "expected seconds, 0 or more");
        }
        if (j.contains("offset")) {
            t.offset = number(j["offset"], p + "/offset", 0.0f);
            if (t.offset < 0.0f || t.offset > 1.0f)
                fail(p + "/offset", "expected a normalised time in 0..1");
        }
        if (j.contains("canTransitionToSelf")) {
            t.canTransitionToSelf = boolean(j["canTransitionToSelf"], p + "/canTransitionToSelf");
            if (!any)
                fail(p + "/canTransitionToSelf",
                     "only transitions from any state (\"*\") take this");
        }
        // Looks at the conditions that were accepted. If the only condition was faulty it was not
        // added, and this message follows the one about that condition.
        if (!t.hasExitTime && t.conditions.empty())
            fail(p,
                 "a transition needs conditions or an exit time (otherwise it fires every frame)");
        // Both ends are used as indices, so a transition with an unresolved end is dropped here,
        // after its problem was reported.
        if (t.to < 0 || (!any && t.from < 0)) return;
        if (any)
            layer.anyStateTransitions.push_back(std::move(t));
        else
            layer.states[static_cast<size_t>(t.from)].transitions.push_back(std::move(t));
    }

    // The condition is added on the last line only, so each early return leaves the transition as
    // it was.
    void readCondition(const Json& j, const std::string& p, const AnimatorController& c,
                       AnimatorTransition& t) {
        if (!j.is_object())
            return fail(
                p, "expected {\"parameter\", \"mode\", \"threshold\"}, got " + JsonKindName(j));
        only(j, p, {"parameter", "mode", "threshold"});
        if (!j.contains("parameter")) return fail(p, "missing \"parameter\"");
        std::string name = string(j["parameter"], p + "/parameter");
        AnimatorCondition cond;
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0)
            return fail(p + "/parameter", "no parameter named \"" + name + "\"");
        const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
        std::string mode;
        // Bools and triggers have an obvious test, so {"parameter": "grounded"} on a bool means
        // that it must be true. Floats and ints have to name their mode.
        if (j.contains("mode"))
            mode = string(j["mode"], p + "/mode");
        else if (type == AnimatorParameterType::Bool)
            mode = "true";
        else if (type == AnimatorParameterType::Trigger)
            mode = "trigger";
        else
            return fail(p, "missing \"mode\" for the " +
                               std::string(AnimatorParameterTypeName(type)) + " \"" + name + "\"");

        const bool needsThreshold =
            type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        // Which modes are allowed depends on the type: "greater" on a bool is reported with "true"
        // or "false" as the expected names.
        const auto& modes = ModesFor(type);
        auto found = std::find_if(modes.begin(), modes.end(),
                                  [&](const ModeName& m) { return mode == m.name; });
        if (found == modes.end())
            return fail(p + "/mode", "\"" + mode + "\" does not test the " +
                                         AnimatorParameterTypeName(type) + " \"" + name +
                                         "\" (expected " + ExpectedModes(modes) + ")");
        cond.mode = found->mode;
        if (needsThreshold) {
            if (!j.contains("threshold")) return fail(p, "missing \"threshold\"");
            const Json& th = j["threshold"];
            // For an int parameter 3 passes and 3.0 does not. AnimatorCondition::Holds cuts the
            // threshold to an int for equality, so a fraction would be lost there without notice.
            if (type == AnimatorParameterType::Int && !th.is_number_integer())
                return fail(p + "/threshold", "expected an integer, got " + JsonKindName(th));
            cond.threshold = number(th, p + "/threshold", 0.0f);
        } else if (j.contains("threshold")) {
            return fail(p + "/threshold", "a " + std::string(AnimatorParameterTypeName(type)) +
                                              " condition takes no threshold");
        }
        t.conditions.push_back(cond);
    }

    // std::to_string writes six decimals. The zeros are stripped first and then a bare point:
    // 0.800000 becomes "0.8", and 10.000000 becomes "10." and then "10". The point stops the loop,
    // so the zero of 10 survives.
    static std::string fmt(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const std::string& file_;
    Resources* res_;
    LoadReport& report_;
};

}  // namespace

// The Reader lives only for this call, which keeps its references to `file` and `report` valid.
// `resources` may be null to check content without loading sprites.
std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(const nlohmann::json& doc,
                                                                   const std::string& file,
                                                                   Resources* resources,
                                                                   LoadReport& report) {
    Reader r(file, resources, report);
    return r.Read(doc);
}

}  // namespace engine
