/*
 * Checks content files by loading them into throwaway scenes or handing them to registered
 * checkers, and gathers the problems in one Result. Check settles the content root first, since
 * kinds are recognised by the path relative to it, then drives a Run over one file or a sorted
 * folder. Run remembers what it has loaded, so a scene reached through several of its parts is
 * loaded once. A part below scenes/ is checked through the scenes that include it, which
 * collectIncludes finds by reading the JSON alone.
 */
#include "engine/serialize/ContentValidator.h"

#include <algorithm>
#include <optional>
#include <set>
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
    // Created on first use, so AddChecker can run from static initialisers in other source files
    // before this one's have run.
    static std::vector<Entry> c;
    return c;
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// A file below a subfolder of scenes/ is not a scene of its own but a part that scenes include.
bool isIncludedSceneFile(const std::string& rel) {
    // The 7 is the length of "scenes/": in "scenes/world/a.json" another slash follows at 12, in
    // "scenes/a.json" there is none.
    return startsWith(rel, "scenes/") && rel.find('/', 7) != std::string::npos &&
           fs::path(rel).extension() == ".json";
}

void checkScene(const fs::path& file, const fs::path& root, LoadReport& report) {
    Resources res(root);
    // Declared after res, so the scene that points to res is destroyed first.
    Scene scratch("validate");
    scratch.setResources(&res);
    LoadReport local;
    SceneLoader::LoadFile(scratch, res, file, local, false);
    // What a running game would only log is still a fault in the content.
    report.errors.insert(report.errors.end(), local.errors.begin(), local.errors.end());
    report.errors.insert(report.errors.end(), local.warnings.begin(), local.warnings.end());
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
    // The prefab is wrapped as the only entry of an object list, so it goes through the same
    // loader as a scene.
    nlohmann::json wrapper = {{"objects", nlohmann::json::array({*doc})}};
    LoadReport local;
    SceneLoader::LoadDocument(scratch, res, wrapper, file, local, false);
    local.errors.insert(local.errors.end(), local.warnings.begin(), local.warnings.end());
    // The wrapper adds "/objects/0" in front of every path; report them as the file has them.
    for (auto& e : local.errors) {
        std::string key = file.string() + ": /objects/0";
        if (e.rfind(key, 0) == 0) {
            // "f.json: /objects/0/name: bad" becomes "f.json: /name: bad"; a message about the
            // object itself, "f.json: /objects/0: bad", becomes "f.json: /: bad".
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
            // Matched at the start of the path, slash included, so files in subfolders of these
            // count as prefabs too.
            static const char* folders[] = {"Prefebs/", "Cenarios/", "NPC/", "Boss/", "UIPainel/"};
            if (fs::path(rel).extension() != ".json") return false;
            return std::any_of(std::begin(folders), std::end(folders),
                               [&](const char* f) { return startsWith(rel, f); });
        },
        checkPrefab);
    return 0;
}();

// The scene-file kinds are built in; the rest are the registered checkers, by name.
std::string kindOf(const std::string& rel) {
    // Of several checkers that match, the first registered names the kind; an empty result means
    // unknown.
    if (isIncludedSceneFile(rel)) return "included scene file";
    for (auto& c : checkers())
        if (c.matches(rel)) return c.name;
    return {};
}

// Paths serve as set keys and are compared as text, so each file needs one spelling.
// weakly_canonical accepts parts that do not exist; if it still fails, the absolute, normalised
// path is used.
fs::path canonicalPath(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec).lexically_normal();
    fs::path c = fs::weakly_canonical(abs, ec);
    return ec ? abs : c;
}

bool isInside(const fs::path& file, const fs::path& folder) {
    // A file outside yields a path that starts with "..": /d/a.json seen from /c is "../d/a.json".
    // This only compares text, so both paths must be canonical. The result is empty when no
    // relative path exists, as between two drives.
    auto rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

std::string relativeTo(const fs::path& file, const fs::path& root) {
    // Forward slashes on every platform, which the "scenes/" prefix tests rely on.
    return file.lexically_relative(root).generic_string();
}

bool hasScenesFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

// The files a scene file includes, found the way the loader finds them; unreadable files and bad
// names are left for the loader to report.
void collectIncludes(const fs::path& file, const fs::path& root, std::set<fs::path>& out) {
    std::string err;
    auto doc = ReadJsonFile(file, err);
    if (!doc || !doc->is_object()) return;
    Resources res(root);
    auto add = [&](const nlohmann::json& name) {
        if (!name.is_string()) return;
        // Names are relative to the including file: "world/b" in scenes/a.json means
        // scenes/world/b, which is then resolved with .json.
        fs::path target = (file.parent_path() / name.get<std::string>()).lexically_normal();
        std::string rel = relativeTo(target, root);
        if (!Resources::IsSafeRelativePath(rel)) return;
        auto found = res.Resolve(rel, {".json"});
        if (!found) return;
        fs::path c = canonicalPath(*found);
        // Inserted before descending, so files that include each other end the recursion and a
        // part included twice is followed once.
        if (out.insert(c).second) collectIncludes(c, root, out);
    };
    std::function<void(const nlohmann::json&)> walkList = [&](const nlohmann::json& list) {
        if (!list.is_array()) return;
        for (auto& entry : list) {
            if (!entry.is_object()) continue;
            if (entry.contains("include")) add(entry["include"]);
            if (entry.contains("children")) walkList(entry["children"]);
        }
    };
    if (doc->contains("include") && (*doc)["include"].is_array())
        for (auto& name : (*doc)["include"]) add(name);
    if (doc->contains("objects")) walkList((*doc)["objects"]);
}

// One checking pass that writes into a Result held by the caller, whose root must be set before.
// scenesDone_ holds the files loaded as scenes, checked_ also the parts seen inside them; they are
// separate because a file already seen as an include may still have to be loaded as a scene. Both
// compare canonical paths.
class Run {
  public:
    explicit Run(ContentValidator::Result& r) : r_(r) {}

    // A scene and everything it includes.
    void scene(const fs::path& file) {
        if (!scenesDone_.insert(file).second) return;
        checkScene(file, r_.root, r_.report);
        note(file);
        std::set<fs::path> includes;
        collectIncludes(file, r_.root, includes);
        for (auto& f : includes) note(f);
    }

    // An included part, checked inside the scenes that include it, so its references resolve as
    // in the game; alone as a scene when no scene does.
    std::vector<fs::path> includedFile(const fs::path& file) {
        std::vector<fs::path> through;
        for (auto& top : topScenes()) {
            std::set<fs::path> includes;
            collectIncludes(top, r_.root, includes);
            if (includes.count(file)) through.push_back(top);
        }
        if (through.empty()) {
            scene(file);
        } else {
            for (auto& top : through) scene(top);
        }
        return through;
    }

    void registered(const fs::path& file, const std::string& rel) {
        // Runs all matching checkers, not just the one that gave the file its kind.
        for (auto& c : checkers())
            if (c.matches(rel)) c.check(file, r_.root, r_.report);
        note(file);
    }

    // One file of a known kind.
    void file(const fs::path& file, const std::string& rel, const std::string& kind) {
        if (kind == "included scene file") {
            // Skipped when an earlier scene already covered it. In a sorted folder
            // scenes/world/b.json comes before scenes/z.json; if z includes b, z is loaded here
            // and its own turn later does nothing.
            if (!checked_.count(file)) includedFile(file);
        } else if (kind == "scene") {
            scene(file);
        } else {
            registered(file, rel);
        }
    }

    bool checked(const fs::path& f) const { return checked_.count(f) != 0; }

  private:
    void note(const fs::path& f) {
        if (checked_.insert(f).second) r_.files.push_back(f);
    }

    const std::vector<fs::path>& topScenes() {
        if (!tops_) {
            // Filled before the scan, so an empty or missing folder is remembered too and not read
            // again.
            tops_.emplace();
            std::error_code ec;
            for (auto it = fs::directory_iterator(r_.root / "scenes", ec);
                 it != fs::directory_iterator(); it.increment(ec)) {
                if (ec) break;
                if (it->is_regular_file() && it->path().extension() == ".json")
                    tops_->push_back(canonicalPath(it->path()));
            }
            // Directory order is unspecified; sorting keeps the order of the reports the same from
            // run to run.
            std::sort(tops_->begin(), tops_->end());
        }
        return *tops_;
    }

    ContentValidator::Result& r_;
    std::set<fs::path> checked_;
    std::set<fs::path> scenesDone_;
    std::optional<std::vector<fs::path>> tops_;
};

std::string knownKinds() {
    std::string out =
        "a content folder (one holding scenes/), or inside one a folder or a file "
        "of these kinds: scene (scenes/*.json), included scene file "
        "(scenes/*/*.json)";
    for (auto& c : checkers())
        if (c.name != "scene") out += ", " + c.name;
    return out;
}

void checkFolder(const fs::path& folder, ContentValidator::Result& r) {
    Run run(r);
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file()) files.push_back(canonicalPath(it->path()));
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // Relative to the content root, not to the folder being checked, since the matchers expect
        // "NPC/a.json" even when only NPC is checked.
        const std::string rel = relativeTo(f, r.root);
        const std::string kind = kindOf(rel);
        if (!kind.empty()) run.file(f, rel, kind);
    }
    // Run notes a file even when it has errors, so an empty list means that no file of a known
    // kind was found.
    if (r.files.empty())
        r.report.errors.push_back(folder.string() + ": nothing to check in this folder (expected " +
                                  knownKinds() + ")");
}

}  // namespace

int ContentValidator::AddChecker(std::string name, std::function<bool(const std::string&)> matches,
                                 Checker check) {
    checkers().push_back({std::move(name), std::move(matches), std::move(check)});
    return static_cast<int>(checkers().size());
}

ContentValidator::Result ContentValidator::Check(const fs::path& rootIn, const fs::path& targetIn) {
    Result r;
    std::error_code ec;
    // Relative and absolute spellings of the same folder must agree for includes to resolve.
    const fs::path root = canonicalPath(rootIn);
    const fs::path target = canonicalPath(targetIn);
    const bool inRoot = target == root || isInside(target, root);

    if (fs::is_directory(target, ec)) {
        if (inRoot) {
            r.root = root;
        } else if (hasScenesFolder(target)) {
            r.root = target;
        } else {
            // Climbs to the nearest parent with a scenes/ folder. The parent of the filesystem
            // root is the root itself, so without the test at the end the loop would not stop.
            for (fs::path up = target.parent_path(); !up.empty(); up = up.parent_path()) {
                if (hasScenesFolder(up)) {
                    r.root = up;
                    break;
                }
                if (up == up.root_path()) break;
            }
        }
        if (r.root.empty()) {
            r.report.errors.push_back(target.string() + ": not a content folder (expected " +
                                      knownKinds() + ")");
            return r;
        }
        r.what = target == r.root ? "content folder" : "folder in the content folder";
        checkFolder(target, r);
        return r;
    }
    if (!fs::is_regular_file(target, ec)) {
        r.report.errors.push_back(target.string() + ": no such file or folder");
        return r;
    }

    std::string kind;
    if (inRoot) {
        r.root = root;
        // Inside the given root only that root counts; there is no climbing when the kind is
        // unknown.
        kind = kindOf(relativeTo(target, root));
    } else {
        for (fs::path up = target.parent_path(); !up.empty(); up = up.parent_path()) {
            // For /c/scenes/world/b.json the built-in kinds do not match "b.json" or
            // "world/b.json", but "scenes/world/b.json" does, which makes /c the root.
            kind = kindOf(relativeTo(target, up));
            if (!kind.empty()) {
                r.root = up;
                break;
            }
            if (up == up.root_path()) break;
        }
    }
    if (kind.empty()) {
        r.report.errors.push_back(target.string() + ": not a file validate can check (expected " +
                                  knownKinds() + ")");
        return r;
    }
    Run run(r);
    const std::string rel = relativeTo(target, r.root);
    r.what = kind;
    if (kind == "included scene file") {
        // Called directly rather than through file(), because the scenes it returns go into what,
        // as in "included scene file, checked through scenes/main.json".
        auto through = run.includedFile(target);
        if (through.empty()) {
            r.what += ", checked on its own (no scene includes it)";
        } else {
            r.what += ", checked through";
            for (auto& t : through) r.what += " " + relativeTo(t, r.root);
        }
    } else {
        run.file(target, rel, kind);
    }
    return r;
}

}  // namespace engine
