/*
 * Plays a script's steps against the running game by feeding it touches, keys and tilt. Run hands
 * the steps one by one to RunStep, which picks the action by its verb; the larger actions are
 * built from find, screenOf, tap, slide and walkTo. Game time passes through Frame, which also
 * calls watch, so world changes and collected items reach the milestone log without a step asking
 * for them. Frame numbers come from the recorder, so the log matches the recording. A failing
 * action fills `error` and ends the script.
 */
#include "tools/walkthrough/StepRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tools/walkthrough/AccelerometerStep.h"
#include "tools/walkthrough/CloseBooksStep.h"
#include "tools/walkthrough/HoldKeyStep.h"
#include "tools/walkthrough/LiveGame.h"
#include "tools/walkthrough/PirateFightStep.h"
#include "tools/walkthrough/SendStep.h"
#include "tools/walkthrough/WorldNames.h"

namespace walkthrough {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kScreenMargin = 60.0f;  // taps stay clear of the screen's edge and its buttons
constexpr float kEdgeTap = 8.0f;        // a walk toward a far goal taps this close to the edge
constexpr float kWaitForSeconds = 60.0f;
constexpr float kArrived = 0.6f;  // world units from the goal that count as standing there
// The most taps one walk may use before it is given up.
constexpr int kWalkTaps = 25;

// The step's script file name and line, however the script was named on the command line.
std::string Origin(const Step& step) {
    return std::filesystem::path(step.file).filename().string() + ":" + std::to_string(step.line);
}

// Rounds up to whole frames at 60 a second and gives at least one: 0.5 s is 30 frames, 0.51 s is
// 31, and 0 s is 1. The small amount taken off first keeps a product just above a whole number,
// such as 12.0005, from costing an extra frame.
int FramesFor(float seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

// The picture being carried, or null when there is none or the game is not up yet.
game::MoveObjectsUI* Carried() {
    game::GameMaster* gm = live::Master();
    return gm && gm->evntClick ? gm->evntClick->currentObjectUI.get() : nullptr;
}

}  // namespace

StepRunner::StepRunner(engine::testing::TestHarness& h, const engine::InputRecorder& recorder,
                       MilestoneLog& log)
    : h_(h), recorder_(recorder), log_(log) {
    // Starting from the current world keeps watch from logging it as a change. Without a game
    // master Van is assumed, so a first world other than Van is logged.
    game::GameMaster* gm = live::Master();
    lastWorld_ = gm ? gm->worldNow : game::WORLD::Van;
}

int64_t StepRunner::frame() const { return recorder_.frames(); }

// New actions should pass time through here: calling h_.Step() directly would skip watch, and a
// change would be logged late, under the wrong frame.
void StepRunner::Frame() {
    h_.Step();
    watch();
}

void StepRunner::Frames(float seconds) {
    for (int i = FramesFor(seconds); i > 0; --i) Frame();
}

// Compares the game with what was last seen and logs the differences at the current frame, with
// "watch" as their origin.
void StepRunner::watch() {
    game::GameMaster* gm = live::Master();
    if (!gm) return;
    if (gm->worldNow != lastWorld_) {
        lastWorld_ = gm->worldNow;
        Condition c;
        c.kind = Condition::Kind::World;
        c.subject = WorldName(lastWorld_);
        log_.Add(frame(), c, "watch");
    }
    for (const auto& k : gm->chavesColetadas) {
        // Items are told apart by name, so each name is logged once, even if it leaves the list
        // and comes back.
        if (!k || collected_.count(k->name())) continue;
        collected_.insert(k->name());
        Condition c;
        c.kind = Condition::Kind::Collected;
        c.subject = k->name();
        log_.Add(frame(), c, "watch");
    }
}

bool StepRunner::Run(const StepScript& script, std::string& error) {
    for (const Step& step : script.steps) {
        if (verbose) {
            const Vector3 at = feet();
            std::printf("%s frame %lld, at %.2f %.2f: %s %s\n", Origin(step).c_str(),
                        static_cast<long long>(frame()), static_cast<double>(at.x),
                        static_cast<double>(at.y), step.verb.c_str(), step.rest().c_str());
        }
        if (!RunStep(step, error)) return false;
    }
    return true;
}

bool StepRunner::find(const Step& step, const std::string& name, engine::SceneObject*& out,
                      std::string& error) {
    std::string why;
    out = live::Find(h_, name, why);
    return out ? true : step.Failed(error, why);
}

// An interface object is placed by its rectangle, anything else by its position through the game's
// camera.
Vector2 StepRunner::screenOf(engine::SceneObject& o) const {
    Vector2 p;
    if (live::UiCenter(o, p)) return p;
    return live::Screen(o.transform().position());
}

// The activated player goes before Orvik, so walking steers whichever character is in play.
engine::SceneObject* StepRunner::walker() const {
    game::GameMaster* gm = live::Master();
    if (!gm) return nullptr;
    return gm->activatedPlayer ? gm->activatedPlayer.get() : gm->playerOrvik.get();
}

// Without a character this is the origin; walkTo therefore asks for walker() first.
Vector3 StepRunner::feet() const {
    engine::SceneObject* w = walker();
    return w ? w->transform().position() : Vector3{};
}

// Press and release fall in separate frames, so the game sees the touch begin before it ends. A
// tap costs two frames.
bool StepRunner::tap(Vector2 at, const Step& step, std::string& error) {
    if (!live::OnScreen(at, 1.0f)) {
        std::ostringstream s;
        s << "the point " << at.x << " " << at.y << " is off the screen";
        return step.Failed(error, s.str());
    }
    h_.TouchDown(at);
    Frame();
    h_.TouchUp(at);
    Frame();
    return true;
}

// Down, a slide over 24 frames with a small wobble (a finger is never still), then up.
void StepRunner::slide(Vector2 from, Vector2 to) {
    constexpr int kFrames = 24;
    h_.TouchDown(from);
    Frame();
    // The last four steps stay at the goal with t held at 1, so the finger rests before it lifts.
    // With the press and the release a slide takes 30 frames.
    for (int i = 1; i <= kFrames + 4; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(kFrames));
        h_.TouchMove(Vector2::LerpUnclamped(from, to, t) +
                     Vector2{0.3f * static_cast<float>(i % 2), 0});
        Frame();
    }
    h_.TouchUp(to);
    Frame();
}

// Walks by repeated taps: on the goal itself once it is well inside the screen, else toward it
// near the edge, so that the camera follows. True means he is close, or has gone as near as one
// tap on the visible goal took him; a caller that needs a certain distance must measure it.
bool StepRunner::walkTo(Vector3 goal, const Step& step, std::string& error) {
    if (!walker()) return step.Failed(error, "there is no character to walk");
    auto* follower = walker()->GetComponent<game::AILerp_Modify>();
    const auto flat = [](Vector3 a, Vector3 b) { return Vector2::Distance(a.xy(), b.xy()); };
    Condition still;
    still.kind = Condition::Kind::Playable;
    float reach = 1.0f;  // of the way to the screen's edge; shorter after a tap that led nowhere
    for (int attempt = 0; attempt < kWalkTaps; ++attempt) {
        // A door on the way fades to the next room; the camera settles there first. A text
        // box takes the taps: it is tapped away first.
        for (int i = 0; i < 60 * 10 && !still.Holds(h_); ++i) Frame();
        // closeText runs frames itself when it taps, so a frame is added just when it did nothing.
        for (int i = 0; i < 60 * 10 && textShown(); ++i)
            if (!closeText()) Frame();
        if (flat(feet(), goal) < kArrived) return true;
        Vector2 target = live::Screen(goal);
        const bool visible = live::OnScreen(target, kScreenMargin);
        if (!visible) {
            // Toward the goal, as far as the screen allows; the camera follows him there.
            const float w = static_cast<float>(engine::Application::screenWidth());
            const float hgt = static_cast<float>(engine::Application::screenHeight());
            Vector2 from = live::Screen(feet());
            // Clamping puts the start inside the tap area, so the divisions below give a share of
            // the way that is not negative.
            from.x = std::clamp(from.x, kScreenMargin, w - kScreenMargin);
            from.y = std::clamp(from.y, kScreenMargin, hgt - kScreenMargin);
            const Vector2 d = target - from;
            // t is the largest share of the way that stays inside the limits, 8 pixels from the
            // sides and 60 from top and bottom. On a screen 1000 wide, going from x 500 toward
            // 2000 on a level line, t is 492 / 1500 = 0.328 and the tap lands at 992; with reach
            // at 0.5 it lands at 746.
            float t = 1.0f;
            if (d.x > 0) t = std::min(t, (w - kEdgeTap - from.x) / d.x);
            if (d.x < 0) t = std::min(t, (kEdgeTap - from.x) / d.x);
            if (d.y > 0) t = std::min(t, (hgt - kScreenMargin - from.y) / d.y);
            if (d.y < 0) t = std::min(t, (kScreenMargin - from.y) / d.y);
            target = from + d * (std::max(0.0f, t) * reach);
        }
        if (verbose)
            std::printf("  tap %.0f %.0f (from %.2f %.2f)\n", static_cast<double>(target.x),
                        static_cast<double>(target.y), static_cast<double>(feet().x),
                        static_cast<double>(feet().y));
        if (verbose)
            std::printf("  tap %.0f %.0f (from %.2f %.2f)\n", static_cast<double>(target.x),
                        static_cast<double>(target.y), static_cast<double>(feet().x),
                        static_cast<double>(feet().y));
        if (!tap(target, step, error)) return false;
        const Vector3 before = feet();
        // Waits up to 20 s for the walk to end. The first frames are not judged, because
        // reachedEndOfPath may still be true from the walk before.
        for (int i = 0; i < 60 * 20; ++i) {
            Frame();
            if (i > 10 && (!follower || follower->reachedEndOfPath)) break;
        }
        Frames(0.3f);
        // The goal was on the screen and he walked as near as the ground lets him.
        if (visible) return true;
        // A tap that moved him less than 0.05 may have hit ground he cannot reach, so the next one
        // goes half as far. Reach falls to 0.5, 0.25 and 0.125, and a fourth useless tap in a row
        // gives up.
        if (flat(feet(), before) >= 0.05f) {
            reach = 1.0f;
        } else if ((reach *= 0.5f) < 0.1f) {
            return step.Failed(error, "Orvik does not get any nearer");
        }
    }
    return step.Failed(error, "Orvik did not get there");
}

// Tries first from where he stands if the item is well inside the screen; the second try walks up
// to it in any case. Each tap gets 90 frames for the picture to appear.
bool StepRunner::take(const Step& step, std::string& error) {
    engine::SceneObject* item = nullptr;
    if (!find(step, step.args[0], item, error)) return false;
    if (Carried()) return step.Failed(error, "something is carried already");
    for (int attempt = 0; attempt < 2; ++attempt) {
        Vector2 at = screenOf(*item);
        if (attempt == 1 || !live::OnScreen(at, kScreenMargin)) {
            if (!walkTo(item->transform().position(), step, error)) return false;
            // The camera may have moved during the walk, so the old screen point no longer counts.
            at = screenOf(*item);
        }
        if (!tap(at, step, error)) return false;
        for (int i = 0; i < 90 && !Carried(); ++i) Frame();
        if (Carried()) {
            Frames(0.5f);
            return true;
        }
    }
    return step.Failed(error, step.args[0] + " was not taken");
}

// Drops the carried picture at a screen point and gives the game 2.5 s to react. True says that
// the slide was made, not that the spot accepted the item.
bool StepRunner::putAt(Vector2 to, const Step& step, std::string& error) {
    game::MoveObjectsUI* picture = Carried();
    if (!picture) return step.Failed(error, "nothing is carried");
    if (!live::OnScreen(to, 1.0f)) return step.Failed(error, "the spot is off the screen");
    slide(screenOf(picture->gameObject()), to);
    Frames(2.5f);
    return true;
}

bool StepRunner::textShown() const {
    game::GameMaster* gm = live::Master();
    return gm && gm->events && gm->events->painelTutorialActiveSelf();
}

// True means it tapped and ran two frames. On false no time has passed, so a waiting caller must
// run a frame itself or it would loop with the game standing still.
bool StepRunner::closeText() {
    game::GameMaster* gm = live::Master();
    if (!gm || !gm->events || !gm->events->painelTutorialActiveSelf()) return false;
    engine::SceneObject* box = gm->events->painelTutorial.get();
    Vector2 at;
    // Half a second between taps: the first one finishes the typing, the next hides the box.
    if (!box || !live::UiCenter(*box, at) || !live::OnScreen(at, 1.0f) ||
        frame() - lastTextTap_ < 30)
        return false;
    // Set before the tap's own frames run, so the pause counts from the press: after a tap at
    // frame 100 the next can come at 130.
    lastTextTap_ = frame();
    h_.TouchDown(at);
    Frame();
    h_.TouchUp(at);
    Frame();
    return true;
}

// Tests before the first frame and again after the last, so a limit of 2 s means 120 passes with
// 121 tests. A condition that already holds is logged at once, without running a frame.
bool StepRunner::waitFor(const Condition& c, float seconds, const Step& step, std::string& error) {
    const int frames = FramesFor(seconds);
    for (int i = 0; i <= frames; ++i) {
        if (c.Holds(h_)) {
            log_.Add(frame(), c, Origin(step));
            return true;
        }
        if (i < frames && !(autoCloseTexts_ && closeText())) Frame();
    }
    std::string why;
    // Asked once more just to get the reason for the message.
    c.Holds(h_, &why);
    std::ostringstream s;
    s << "not met within " << seconds << " s (" << why << ")";
    return step.Failed(error, s.str());
}

// Does nothing when the list is already open, so a step may call it without knowing. Otherwise it
// taps the button and waits up to 120 frames for the list, then half a second more.
bool StepRunner::openBooks(const Step& step, std::string& error) {
    engine::SceneObject* list = nullptr;
    if (!find(step, "/MainCanvas/Pn_Livros", list, error)) return false;
    if (list->activeInHierarchy()) return true;
    engine::SceneObject* books = nullptr;
    if (!find(step, "/MainCanvas/Hud/Bt_Livros", books, error)) return false;
    if (!tap(screenOf(*books), step, error)) return false;
    for (int i = 0; i < 120 && !list->activeInHierarchy(); ++i) Frame();
    Frames(0.5f);
    return list->activeInHierarchy() ? true : step.Failed(error, "the book list did not open");
}

// Arriving takes two waits of up to 30 s each, first for the world and then for the game to be
// playable again. Both are logged as milestones, besides the world change that watch notes.
bool StepRunner::enter(const Step& step, std::string& error) {
    const auto world = ParseWorld(step.args[0]);
    if (!world) return step.Failed(error, "no world named " + step.args[0]);
    const std::string entryPath = "/MainCanvas/Pn_Livros/Bt_" + WorldName(*world);
    engine::SceneObject* entry = nullptr;
    if (!find(step, entryPath, entry, error) || !openBooks(step, error)) return false;
    if (!tap(screenOf(*entry), step, error)) return false;
    Condition there;
    there.kind = Condition::Kind::World;
    there.subject = WorldName(*world);
    Condition playable;
    playable.kind = Condition::Kind::Playable;
    return waitFor(there, 30.0f, step, error) && waitFor(playable, 30.0f, step, error);
}

// Runs one step by its verb. Arguments are indexed and converted as they come, and std::stof
// throws on a word that is no number, so their count and form must be settled before a step gets
// here.
bool StepRunner::RunStep(const Step& step, std::string& error) {
    const auto& a = step.args;
    const auto number = [&](size_t i) { return std::stof(a[i]); };
    const auto point = [&]() { return Vector3{number(0), number(1), 0.0f}; };
    const std::string& verb = step.verb;
    engine::SceneObject* o = nullptr;
    engine::SceneObject* target = nullptr;
    if (verb == "wait") {
        for (int i = FramesFor(number(0)); i > 0; --i)
            if (!(autoCloseTexts_ && closeText())) Frame();
        return true;
    }
    if (verb == "close-texts") {
        for (int i = 0; i < 60 * 10; ++i) {
            if (!textShown()) return true;
            if (!closeText()) Frame();
        }
        return step.Failed(error, "the text box stays");
    }
    if (verb == "auto-close-texts") {
        autoCloseTexts_ = a[0] == "on";
        return true;
    }
    if (verb == "wait-for" || verb == "milestone") {
        std::vector<std::string> words = a;
        float seconds = kWaitForSeconds;
        // Splits off a closing "within SECONDS": the words X Y within 5 leave X Y as the condition
        // and 5 as the limit. At least three words are needed, so something remains to parse.
        if (verb == "wait-for" && a.size() >= 3 && a[a.size() - 2] == "within") {
            seconds = number(a.size() - 1);
            words.resize(a.size() - 2);
        }
        std::string why;
        const auto c = Condition::Parse(words, why);
        if (!c) return step.Failed(error, why);
        if (verb == "wait-for") return waitFor(*c, seconds, step, error);
        // A milestone does not wait: the condition must hold at this very frame, or the step
        // fails.
        if (!c->Holds(h_, &why)) return step.Failed(error, why);
        log_.Add(frame(), *c, Origin(step));
        return true;
    }
    if (verb == "tap") {
        // Two arguments are a point in the world, one is an object's name; walk-to reads its
        // arguments the same way.
        if (a.size() == 2) return tap(live::Screen(point()), step, error);
        if (!find(step, a[0], o, error)) return false;
        return tap(screenOf(*o), step, error);
    }
    if (verb == "tap-ui") {
        if (!find(step, a[0], o, error)) return false;
        Vector2 at;
        if (!live::UiCenter(*o, at)) return step.Failed(error, "not an interface object");
        // Unlike tap, this refuses an object that is not shown, whose place on the screen would
        // still give a point to tap.
        if (!o->activeInHierarchy()) return step.Failed(error, "it is not shown");
        return tap(at, step, error);
    }
    if (verb == "walk-to") {
        if (a.size() == 2) return walkTo(point(), step, error);
        if (!find(step, a[0], o, error)) return false;
        return walkTo(o->transform().position(), step, error);
    }
    if (verb == "take") return take(step, error);
    if (verb == "put-on") {
        if (!find(step, a[0], target, error)) return false;
        return putAt(screenOf(*target), step, error);
    }
    if (verb == "put-at") return putAt(live::Screen(point()), step, error);
    if (verb == "drag") {
        if (!find(step, a[0], o, error) || !find(step, a[1], target, error)) return false;
        const Vector2 from = screenOf(*o);
        if (!live::OnScreen(from, 1.0f)) return step.Failed(error, a[0] + " is off the screen");
        slide(from, screenOf(*target));
        Frames(2.5f);
        return true;
    }
    if (verb == "enter") return enter(step, error);
    if (verb == "books") return openBooks(step, error);
    if (verb == "hold") return HoldKeyStep::Run(*this, step, error);
    if (verb == "close-books") return CloseBooksStep::Run(*this, step, error);
    if (verb == "tilt") {
        // The tilt is set and the game runs on under it; this step does not set it back
        // afterwards.
        h_.Tilt({number(0), number(1), number(2)});
        Frames(number(3));
        return true;
    }
    if (verb == "back") {
        // The key stays down for one frame, so the press and the release are seen apart.
        engine::InputFeed::Key(engine::KeyCode::Escape, true);
        Frame();
        engine::InputFeed::Key(engine::KeyCode::Escape, false);
        Frame();
        return true;
    }
    if (verb == "switch") {
        if (!find(step, "Bt_Personagem", o, error)) return false;
        if (!o->activeInHierarchy()) return step.Failed(error, "the character button is not shown");
        return tap(screenOf(*o), step, error);
    }
    if (verb == "accelerometer") return RunAccelerometerStep(step, error);
    if (verb == "pirate-fight") return PirateFightStep::Run(*this, step, error);
    if (verb == "send") return SendStep::Run(*this, step, error);
    return step.Failed(error, "unknown step");
}

}  // namespace walkthrough
