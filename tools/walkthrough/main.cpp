// orvik_walkthrough: records the walkthrough from its step scripts (docs/WALKTHROUGH.md).
//   orvik_walkthrough                              every segment, and the whole session
//   orvik_walkthrough --segment F.steps [--store S.json]   one segment, from S or its saved store
//   --folder DIR   the step scripts' folder (content/walkthrough)
//   --content DIR  the game's content folder
//   --verbose      prints every step with its frame and where Orvik stands

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/walkthrough/Author.h"

int main(int argc, char** argv) {
    walkthrough::Author author;
    author.contentRoot = ORVIK_CONTENT_DIR;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--segment" && hasValue) {
            author.only.emplace_back(argv[++i]);
        } else if (arg == "--store" && hasValue) {
            author.store = argv[++i];
        } else if (arg == "--folder" && hasValue) {
            author.folder = argv[++i];
            folderGiven = true;
        } else if (arg == "--verbose") {
            author.verbose = true;
        } else if (arg == "--content" && hasValue) {
            author.contentRoot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: orvik_walkthrough [--segment F.steps [--store S.json]] "
                         "[--folder DIR] [--content DIR] [--verbose]\n");
            return 2;
        }
    }
    if (!folderGiven) author.folder = author.contentRoot / "walkthrough";
    if (!author.store.empty() && author.only.size() != 1) {
        std::fprintf(stderr, "orvik_walkthrough: --store goes with exactly one --segment\n");
        return 2;
    }
    std::string error;
    if (!author.Run(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
