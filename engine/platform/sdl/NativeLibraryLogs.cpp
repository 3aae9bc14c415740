/*
 * Redirects the messages of the ALSA and Wayland client libraries to the debug log. Each library
 * is looked up at run time and handed a C-linkage callback, which formats the message into a
 * string and passes it to Log::Debug. Nothing links against either library, so a system without
 * them simply skips the step.
 */
#include "engine/platform/sdl/NativeLibraryLogs.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace engine::sdl {

namespace {

std::string format(const char* fmt, va_list args) {
    char line[512];
    // Output is cut at 511 characters plus the terminator, so a long message is shortened rather
    // than overrunning the buffer.
    std::vsnprintf(line, sizeof line, fmt, args);
    return line;
}

extern "C" {

__attribute__((format(printf, 5, 6))) void alsaMessage(const char* file, int line,
                                                       const char* function, int, const char* fmt,
                                                       ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    // A null file or function name becomes empty text, as building a std::string from null is
    // undefined.
    Log::Debug(std::string("ALSA: ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
               (function ? function : "") + ") " + text);
}

__attribute__((format(printf, 1, 0))) void waylandMessage(const char* fmt, va_list args) {
    std::string text = format(fmt, args);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    Log::Debug("Wayland: " + text);
}

}  // extern "C"

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetHandler = int (*)(AlsaHandler);
using WaylandHandler = void (*)(const char*, va_list);
using WaylandSetHandler = void (*)(WaylandHandler);

// The handle stays open, so the handler stays set when SDL opens the same library later.
template <typename Setter, typename Handler>
void install(const char* library, const char* symbol, Handler handler) {
#ifdef __EMSCRIPTEN__
    // The browser has neither library, and no dynamic loading to look for them.
    (void)library;
    (void)symbol;
    (void)handler;
#else
    void* lib = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    // A missing library is no error; neither is a missing setter below, where dlsym gives null.
    if (!lib) return;
    if (auto set = reinterpret_cast<Setter>(dlsym(lib, symbol))) set(handler);
#endif
}

}  // namespace

void RouteNativeLibraryLogs() {
    static std::once_flag once;
    // Repeated or concurrent calls install the handlers once; later ones return without doing
    // anything.
    std::call_once(once, [] {
        install<AlsaSetHandler>("libasound.so.2", "snd_lib_error_set_handler", &alsaMessage);
        install<WaylandSetHandler>("libwayland-client.so.0", "wl_log_set_handler_client",
                                   &waylandMessage);
    });
}

}  // namespace engine::sdl
