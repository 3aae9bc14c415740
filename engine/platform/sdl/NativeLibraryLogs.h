#pragma once

namespace engine::sdl {

// The sound and display libraries SDL loads print their own start-up complaints to stderr (ALSA
// without a sound card, Wayland without a session). Where a library lets a program take its
// messages, they go to the debug log instead, shown with --verbose. Safe to call often.
void RouteNativeLibraryLogs();

}  // namespace engine::sdl
