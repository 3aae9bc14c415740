// One libFuzzer program per entry; ORVIK_FUZZ_ENTRY names it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries/FuzzEntries.h"

// Looks the entry up once and keeps it for later inputs. A non-empty result means the input
// exposed a problem; aborting is how libFuzzer learns of it and keeps that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry* entry = fuzz::FindEntry(ORVIK_FUZZ_ENTRY);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", ORVIK_FUZZ_ENTRY);
        std::abort();
    }
    const std::string problem = entry->run({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", ORVIK_FUZZ_ENTRY, problem.c_str());
        std::abort();
    }
    return 0;
}
