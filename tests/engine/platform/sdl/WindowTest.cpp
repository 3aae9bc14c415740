#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/DebugOverlay.h"
#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/GameWindow.h"
#include "engine/platform/sdl/InputTranslator.h"
#include "engine/platform/sdl/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"

extern char** environ;

using engine::testing::TestHarness;

namespace {

bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Runs this test program again under a virtual X server; returns its exit status, or -1 when
// there is no xvfb-run.
int rerunUnderXvfb(const std::string& filter) {
    if (std::getenv("ORVIK_UNDER_XVFB")) return -1;  // already the child: never recurse
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return -1;
    self[n] = '\0';
    std::string filterArg = "--gtest_filter=" + filter;
    std::vector<char*> argv = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), self,
                               filterArg.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("ORVIK_UNDER_XVFB=1");
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

const char* kScene = R"({ "objects": [
  { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" } ],
    "children": [ { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [100, 60] }, { "type": "Image" },
        { "type": "Button" } ] } ] } ] })";

// Stands for the player: at a given frame it does what the desktop would (the close button).
class DesktopProbe : public engine::Behaviour {
    ORVIK_COMPONENT("DesktopProbe")
  public:
    int closeAtFrame = 0;
    int frames = 0;
    std::vector<std::string> heard;
    void Update() override {
        ++frames;
        if (frames == closeAtFrame) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void OnApplicationPause(bool paused) override {
        heard.push_back(paused ? "pause" : "resume");
        // What the game saves when it is sent away must reach the disk at once.
        if (paused) engine::Engine::current().prefs().SetInt("probe", frames);
    }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

void pushWindowEvent(SDL_Window* window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

void push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(Window, OpensDrawsTakesAClickAndQuits) {
    if (!haveDisplay()) {
        int status = rerunUnderXvfb("Window.*");
        if (status < 0) GTEST_SKIP() << "no display and no xvfb-run";
        EXPECT_EQ(status, 0) << "the window test failed under xvfb-run";
        return;
    }
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kScene));
    int clicks = 0;
    h.scene().Find("/Canvas/Button")->GetComponent<engine::Button>()->onClick.AddListener([&] {
        ++clicks;
    });

    engine::sdl::Window window;
    engine::sdl::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    EXPECT_EQ(engine::Application::screenWidth(), window.width());
    EXPECT_EQ(engine::Application::screenHeight(), window.height());

    h.engine().renderHook = [&] { window.Draw(h.scene()); };
    auto frame = [&] {
        ASSERT_TRUE(window.PumpEvents());
        h.Step();
        window.Present();
    };
    frame();
    // The X server maps the window and moves the focus on its own time; a focus change that
    // arrives between the press and the release cancels the press, so let those events land
    // first (a busy machine can take a while).
    for (int i = 0; i < 20; ++i) {
        SDL_Delay(5);
        frame();
    }
    // A click in the middle of the window (window coordinates, origin top left).
    int wx = 0, wy = 0;
    SDL_GetWindowSize(window.native(), &wx, &wy);
    push(SDL_MOUSEBUTTONDOWN, wx / 2, wy / 2);
    frame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_NEAR(engine::Input::GetTouch(0).position.y, window.height() / 2.0f, 1.5f);
    push(SDL_MOUSEBUTTONUP, wx / 2, wy / 2);
    frame();
    EXPECT_EQ(clicks, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents());
    h.engine().renderHook = nullptr;
    window.Close();

    // The game loop's own entry point runs a few frames and ends cleanly.
    options.maxFrames = 3;
    options.sound = false;
    int64_t before = h.engine().frames();
    EXPECT_EQ(engine::sdl::RunWindowed(h.engine(), options), 0);
    EXPECT_EQ(h.engine().frames() - before, 3);
}

TEST(InputTranslator, FeedsTouchesMouseAndKeysWithTheOriginAtTheBottomLeft) {
    engine::InputFeed::Reset();
    engine::sdl::InputTranslator in;
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        in.Handle(e, 800, 600, 1.0f, 1.0f);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    engine::InputFeed::BeginFrame(1.0f / 60);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).position.y, 550.0f);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    in.Handle(finger, 800, 600, 1, 1);
    mouse(SDL_MOUSEBUTTONUP, 120, 50);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of the finger: ignored
    engine::InputFeed::BeginFrame(1.0f / 60);
    ASSERT_EQ(engine::Input::touchCount(), 2);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);  // id 0 was the mouse's
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(1).position.x, 400.0f);
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(1).position.y, 450.0f);

    for (auto [sym, key] : {std::pair{SDLK_ESCAPE, engine::KeyCode::Escape},
                            std::pair{SDLK_AC_BACK, engine::KeyCode::Back}}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = sym;
        in.Handle(k, 800, 600, 1, 1);
        engine::InputFeed::BeginFrame(1.0f / 60);
        EXPECT_TRUE(engine::Input::GetKeyDown(key));
    }
    SDL_Event right{};
    right.type = SDL_KEYDOWN;
    right.key.keysym.sym = SDLK_RIGHT;
    in.Handle(right, 800, 600, 1, 1);
    engine::InputFeed::BeginFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
    engine::InputFeed::Reset();
}

// Game code that follows the pointer (a tap on the ground to walk) works on a touch screen:
// the first finger moves the pointer and holds the left button; a second finger does not.
TEST(InputTranslator, TheFirstFingerAlsoMovesThePointerAndHoldsTheLeftButton) {
    engine::InputFeed::Reset();
    engine::sdl::InputTranslator in;
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        in.Handle(e, 800, 600, 1, 1);
    };
    finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    engine::InputFeed::BeginFrame(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, 300.0f);

    finger(SDL_FINGERDOWN, 6, 0.75f, 0.75f);  // a second finger leaves the pointer alone
    finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
    engine::InputFeed::BeginFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 400.0f);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));

    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    engine::InputFeed::BeginFrame(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    engine::InputFeed::Reset();
}

TEST(Window, HidesPausesTheGameAndFlushesTheStoreAndItsCloseButtonRunsTheQuitHandlers) {
    if (!haveDisplay()) {
        int status = rerunUnderXvfb("Window.*");
        if (status < 0) GTEST_SKIP() << "no display and no xvfb-run";
        EXPECT_EQ(status, 0) << "the window test failed under xvfb-run";
        return;
    }
    TestHarness h(TestHarness::Options::WithSavedPrefs());
    ASSERT_TRUE(h.LoadSceneText(kScene));
    auto* probe = h.scene().Find("/Cam")->AddComponent<DesktopProbe>();
    h.Step();

    engine::sdl::Window window;
    engine::sdl::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    // The window's own opening events (shown, focus) first, so they do not land among ours.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(window.PumpEvents());
        SDL_Delay(10);
    }
    (void)window.TakeFocusLost();

    // Sent away and back, as the window manager reports it.
    struct Case {
        Uint8 event;
        bool background;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false},
                          {SDL_WINDOWEVENT_HIDDEN, true},    {SDL_WINDOWEVENT_SHOWN, false},
                          {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const Case& c : cases) {
        pushWindowEvent(window.native(), c.event);
        ASSERT_TRUE(window.PumpEvents());
        EXPECT_EQ(window.inBackground(), c.background) << int(c.event);
    }
    pushWindowEvent(window.native(), SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_TRUE(window.TakeFocusLost());
    EXPECT_FALSE(window.TakeFocusLost());
    EXPECT_FALSE(window.inBackground()) << "another window in front is not the background";

    // F3 switches the developer overlay on and off.
    EXPECT_FALSE(engine::DebugOverlay::enabled());
    pushKey(SDLK_F3);
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_TRUE(engine::DebugOverlay::enabled());
    pushKey(SDLK_F3);
    ASSERT_TRUE(window.PumpEvents());
    EXPECT_FALSE(engine::DebugOverlay::enabled());

    // In the background nothing moves; what was saved is on disk; coming back goes on.
    const int64_t frames = h.engine().frames();
    h.engine().SetInBackground(true);
    h.Step(5);
    EXPECT_EQ(h.engine().frames(), frames);
    EXPECT_EQ(probe->heard, std::vector<std::string>{"pause"});
    EXPECT_EQ(engine::PrefStore(h.engine().options().prefsFile).GetInt("probe", -1), probe->frames);
    h.engine().SetInBackground(false);
    h.Step();
    EXPECT_EQ(h.engine().frames(), frames + 1);
    window.Close();

    // The game loop: the close button ends it with the quit handlers run.
    probe->heard.clear();
    probe->closeAtFrame = probe->frames + 3;
    options.sound = false;
    EXPECT_EQ(engine::sdl::RunWindowed(h.engine(), options), 0);
    EXPECT_EQ(probe->frames, probe->closeAtFrame);
    EXPECT_EQ(probe->heard, std::vector<std::string>{"quit"});
}
