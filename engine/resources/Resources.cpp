/*
 * Turns content paths into files below the root and manages the cache of loaded assets. A path is
 * first checked as text, then a candidate that exists is checked again with its links followed.
 * LoadText reads the file afresh on each call, while assets from the header's Load stay cached
 * until UnloadUnusedAssets drops them.
 */
#include "engine/resources/Resources.h"

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

Resources::Resources(fs::path contentRoot) : root_(std::move(contentRoot)) {
    std::error_code ec;
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole steps are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           const std::vector<std::string>& extensions) const {
    if (!IsSafeRelativePath(path)) {
        Log::Error("Resources: refused \"" + std::string(path) + "\": outside the content root");
        return std::nullopt;
    }
    std::vector<fs::path> candidates;
    fs::path base = root_ / fs::path(std::string(path));
    candidates.push_back(base);
    // Extensions are appended, not substituted, and the exact name comes first: "strings" from
    // LoadText tries strings, strings.csv, strings.txt, then strings.json.
    for (auto& ext : extensions) candidates.push_back(fs::path(base.string() + ext));
    for (auto& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) continue;
        // A link inside the content folder must not lead out of it.
        fs::path real = fs::weakly_canonical(c, ec);
        if (ec) continue;
        // With a root of /c, /c/a gives "a" and /d/a gives "../d/a". A refusal ends the search
        // without trying later candidates.
        auto rel = real.lexically_relative(canonicalRoot_);
        if (rel.empty() || *rel.begin() == "..") {
            Log::Error("Resources: refused \"" + std::string(path) +
                       "\": it leads outside the content root");
            return std::nullopt;
        }
        return c;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string error;
    return LoadText(path, error);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string& error,
                                               std::uintmax_t maxBytes) {
    auto file = Resolve(path, {".csv", ".txt", ".json"});
    error.clear();
    if (!file) return std::nullopt;
    return ReadContentFile(*file, error, maxBytes);
}

size_t Resources::UnloadUnusedAssets() {
    size_t dropped = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one is the cache's own reference. An asset held by another cached asset that
        // is dropped later in this pass stays until the next call.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace engine
