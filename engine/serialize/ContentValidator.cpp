#include "engine/serialize/ContentValidator.h"

#include <algorithm>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/SceneLoader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct Entry {
    std::string name;
    std::function<bool(const std::string&)> matches;
    ContentValidator::Checker check;
};

std::vector<Entry>& checkers() {
    static std::vector<Entry> c;
    return c;
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

void checkScene(const fs::path& file, const fs::path& root, LoadReport& report) {
    Resources res(root);
    Scene scratch("validate");
    scratch.setResources(&res);
    SceneLoader::LoadFile(scratch, res, file, report, false);
}

void checkPrefab(const fs::path& file, const fs::path& root, LoadReport& report) {
    std::string err;
    auto doc = ReadJsonFile(file, err);
    if (!doc) {
        report.errors.push_back(err);
        return;
    }
    Resources res(root);
    Scene scratch("validate");
    scratch.setResources(&res);
    nlohmann::json wrapper = {{"objects", nlohmann::json::array({*doc})}};
    LoadReport local;
    SceneLoader::LoadDocument(scratch, res, wrapper, file, local, false);
    // The wrapper adds "/objects/0" in front of every path; report them as the file has them.
    for (auto& e : local.errors) {
        std::string key = file.string() + ": /objects/0";
        if (e.rfind(key, 0) == 0) {
            std::string rest = e.substr(key.size());
            report.errors.push_back(file.string() + ": " +
                                    (rest.rfind(':', 0) == 0 ? "/" + rest : rest));
        } else {
            report.errors.push_back(e);
        }
    }
}

// Built-in kinds: scenes and prefabs. Included world files are checked through their scene.
const int kBuiltIns = [] {
    ContentValidator::AddChecker(
        "scene",
        [](const std::string& rel) {
            return startsWith(rel, "scenes/") && rel.find('/', 7) == std::string::npos &&
                   fs::path(rel).extension() == ".json";
        },
        checkScene);
    ContentValidator::AddChecker(
        "prefab",
        [](const std::string& rel) {
            static const char* folders[] = {"Prefebs/", "Cenarios/", "NPC/", "Boss/", "UIPainel/"};
            if (fs::path(rel).extension() != ".json") return false;
            return std::any_of(std::begin(folders), std::end(folders),
                               [&](const char* f) { return startsWith(rel, f); });
        },
        checkPrefab);
    return 0;
}();

}  // namespace

int ContentValidator::AddChecker(std::string name, std::function<bool(const std::string&)> matches,
                                 Checker check) {
    checkers().push_back({std::move(name), std::move(matches), std::move(check)});
    return static_cast<int>(checkers().size());
}

LoadReport ContentValidator::Validate(const fs::path& rootIn, const fs::path& targetIn) {
    LoadReport report;
    std::error_code ec;
    // Relative and absolute spellings of the same folder must agree for includes to resolve.
    const fs::path root = fs::absolute(rootIn, ec).lexically_normal();
    const fs::path target = fs::absolute(targetIn, ec).lexically_normal();
    std::vector<fs::path> files;
    if (fs::is_directory(target, ec)) {
        for (auto it = fs::recursive_directory_iterator(target, ec);
             it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) files.push_back(it->path());
    } else if (fs::is_regular_file(target, ec)) {
        files.push_back(target);
    } else {
        report.errors.push_back(target.string() + ": no such file or folder");
        return report;
    }
    std::sort(files.begin(), files.end());
    fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    for (auto& f : files) {
        std::string rel =
            fs::weakly_canonical(f, ec).lexically_relative(canonicalRoot).generic_string();
        for (auto& c : checkers())
            if (c.matches(rel)) c.check(f, root, report);
    }
    return report;
}

}  // namespace engine
