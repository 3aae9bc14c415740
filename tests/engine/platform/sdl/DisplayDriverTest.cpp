#include <gtest/gtest.h>

#include "engine/platform/sdl/Window.h"

using engine::sdl::Window;

// SDL picks its invisible drivers by itself when no display is reachable; a window there is
// never seen, unless the player asked for that driver.
TEST(DisplayDriver, InvisibleDriversCountOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool shows;
    };
    const Case cases[] = {
        {"x11", nullptr, true},
        {"wayland", "x11,wayland", true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"offscreen", "", false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"dummy", "x11,dummy", true},
        {"offscreen", "offscreenx", false},
        {"", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Window::DriverShowsWindows(c.driver, c.requested), c.shows)
            << c.driver << " / " << (c.requested ? c.requested : "(unset)");
}
