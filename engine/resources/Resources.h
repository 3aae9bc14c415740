#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/ContentFile.h"

namespace engine {

// Content loaded by path ("Prefebs/UI_MovingObject", "strings", "sprites/hub.svg"), always inside
// the content root: absolute paths, ".." steps and links that lead outside are refused.
//
// An asset type A provides
//   static std::vector<std::string> Extensions();   // tried in order when the path has none
//   static std::shared_ptr<A> LoadFromFile(const std::filesystem::path&, Resources&, std::string&
//   error);
class Resources {
  public:
    explicit Resources(std::filesystem::path contentRoot);

    const std::filesystem::path& root() const { return root_; }

    // The file behind a content path, trying `extensions` when it has none of its own.
    std::optional<std::filesystem::path> Resolve(
        std::string_view path, const std::vector<std::string>& extensions = {}) const;
    // Text resources: "strings" finds strings.csv, "build_number" the file of that name. Only a
    // regular file of at most `maxBytes` is read; otherwise `error` says why (it stays empty
    // when there is no such resource at all).
    std::optional<std::string> LoadText(std::string_view path);
    std::optional<std::string> LoadText(std::string_view path, std::string& error,
                                        std::uintmax_t maxBytes = kMaxContentFileBytes);

    template <class A>
    std::shared_ptr<A> Load(std::string_view path) {
        std::string error;
        return Load<A>(path, error);
    }
    template <class A>
    std::shared_ptr<A> Load(std::string_view path, std::string& error) {
        Key key{std::type_index(typeid(A)), std::string(path)};
        if (auto it = cache_.find(key); it != cache_.end())
            return std::static_pointer_cast<A>(it->second);
        auto file = Resolve(path, A::Extensions());
        if (!file) {
            error = "no resource at \"" + std::string(path) + "\"";
            return nullptr;
        }
        std::shared_ptr<A> asset = A::LoadFromFile(*file, *this, error);
        if (asset) cache_[key] = asset;
        return asset;
    }

    // Drops cached assets that nothing else holds.
    size_t UnloadUnusedAssets();

    // Whether `path` is a content path that stays inside the root (no I/O on the target).
    static bool IsSafeRelativePath(std::string_view path);

  private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::map<Key, std::shared_ptr<void>> cache_;
};

}  // namespace engine
