/*
 * Parses a controller file and hands the document to the reader, which adds what it finds to the
 * shared report. A static initialiser hooks the same check into the content validator.
 */
#include "engine/anim/AnimatorFileCheck.h"

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

bool ValidateAnimatorFile(const std::filesystem::path& path, LoadReport& report,
                          const std::filesystem::path& contentRoot) {
    // The report may already hold errors from earlier files, so success means it did not grow, not
    // that it is empty.
    const size_t before = report.errors.size();
    std::string error;
    auto doc = ReadJsonFile(path, error);
    if (!doc) {
        report.errors.push_back(error);
        return false;
    }
    if (contentRoot.empty()) {
        AnimatorControllerReader::Read(*doc, path.string(), nullptr, report);
    } else {
        Resources res(contentRoot);
        AnimatorControllerReader::Read(*doc, path.string(), &res, report);
    }
    return report.errors.size() == before;
}

namespace {

// The constant exists only so that its initialiser makes the registration call.
[[maybe_unused]] const int kRegistered = ContentValidator::AddChecker(
    "animator controller",
    [](const std::string& rel) {
        // Searching from position 0 makes this a prefix test: "anim/hero.json" matches,
        // "ui/anim/hero.json" does not.
        return rel.rfind("anim/", 0) == 0 && std::filesystem::path(rel).extension() == ".json";
    },
    [](const std::filesystem::path& file, const std::filesystem::path& root, LoadReport& report) {
        ValidateAnimatorFile(file, report, root);
    });

}  // namespace

}  // namespace engine
