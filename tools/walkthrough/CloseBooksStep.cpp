/*
 * Closes an open book list by feeding one tap on the books button and running frames until the
 * list is inactive. A list that is already closed counts as success without a tap.
 */
#include "tools/walkthrough/CloseBooksStep.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameMaster.h"
#include "tools/walkthrough/LiveGame.h"
#include "tools/walkthrough/StepRunner.h"

namespace walkthrough {

namespace {

constexpr const char* kList = "/MainCanvas/Pn_Livros";
constexpr const char* kButton = "/MainCanvas/Hud/Bt_Livros";
// Upper limit of the wait: two seconds at 60 frames a second.
constexpr int kMostFrames = 120;

bool CloseBooksFail(const Step& step, const std::string& what, std::string& error) {
    error = step.where() + ": close-books: " + what;
    return false;
}

// A finger on the screen, as the harness's own touches are fed.
void BooksButtonTouch(engine::Vector2 at, bool down) {
    // The same press goes in as touch 0 and as mouse button 0, with the pointer at the same place.
    if (down) {
        engine::InputFeed::TouchDown(0, at);
    } else {
        engine::InputFeed::TouchUp(0, at);
    }
    engine::InputFeed::Pointer(at);
    engine::InputFeed::MouseButton(0, down);
}

}  // namespace

bool CloseBooksStep::Run(StepRunner& runner, const Step& step, std::string& error) {
    game::GameMaster* gm = live::Master();
    if (!gm) return CloseBooksFail(step, "there is no game master", error);
    engine::SceneObject* list = gm->scene().Find(kList, true);
    engine::SceneObject* button = gm->scene().Find(kButton, true);
    if (!list || !button) return CloseBooksFail(step, "no book list or books button", error);
    if (!list->activeInHierarchy()) return true;
    engine::Vector2 at;
    if (!button->activeInHierarchy() || !live::UiCenter(*button, at) || !live::OnScreen(at, 1.0f))
        return CloseBooksFail(step, "the books button is not shown", error);
    BooksButtonTouch(at, true);
    // Press and release get a frame each, so the game sees the button down before it goes up.
    runner.Frame();
    BooksButtonTouch(at, false);
    runner.Frame();
    for (int i = 0; i < kMostFrames && list->activeInHierarchy(); ++i) runner.Frame();
    // The list is tested again after this pause, so one that is active again by then fails the
    // step.
    runner.Frames(0.3f);
    return list->activeInHierarchy() ? CloseBooksFail(step, "the book list did not close", error)
                                     : true;
}

}  // namespace walkthrough
