#include "engine/base/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::string Describe(const char* file, int line, const char* cond, const char* msg) {
    return std::string("check failed: ") + file + ":" + std::to_string(line) + ": " + cond + ": " +
           msg;
}
}  // namespace

void CheckFailedFatal(const char* file, int line, const char* cond, const char* msg) {
    // Straight to stderr: the log may be muted or captured by a test.
    std::fprintf(stderr, "%s\n", Describe(file, line, cond, msg).c_str());
    std::fflush(stderr);
    std::abort();
}

void CheckFailedLogged(const char* file, int line, const char* cond, const char* msg) {
    Log::Error(Describe(file, line, cond, msg));
}

}  // namespace engine
