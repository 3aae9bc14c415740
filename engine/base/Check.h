#pragma once

// ORVIK_CHECK(cond, msg [, value]): an invariant of the engine's own bookkeeping, never a check
// of input (bad content and files get an error report instead). Debug builds stop at once with
// the message, so the fault shows where it happens; release builds log it as an error and
// return from the calling function (with `value` when it returns one), keeping the game running.

namespace engine {

// Prints "check failed: file:line: cond: msg" and aborts.
[[noreturn]] void CheckFailedFatal(const char* file, int line, const char* cond, const char* msg);
// Logs the same line as an error.
void CheckFailedLogged(const char* file, int line, const char* cond, const char* msg);

}  // namespace engine

#if defined(NDEBUG) && !defined(ORVIK_CHECK_FATAL)
#define ORVIK_CHECKS_ABORT 0
#define ORVIK_CHECK(cond, msg, ...)                                      \
    do {                                                                 \
        if (!(cond)) [[unlikely]] {                                      \
            ::engine::CheckFailedLogged(__FILE__, __LINE__, #cond, msg); \
            return __VA_ARGS__;                                          \
        }                                                                \
    } while (false)
#else
#define ORVIK_CHECKS_ABORT 1
#define ORVIK_CHECK(cond, msg, ...)                                     \
    do {                                                                \
        if (!(cond)) [[unlikely]]                                       \
            ::engine::CheckFailedFatal(__FILE__, __LINE__, #cond, msg); \
    } while (false)
#endif
