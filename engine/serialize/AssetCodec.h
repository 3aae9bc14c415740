#pragma once

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/serialize/FieldCodec.h"

namespace engine {

template <class A>
concept LoadableAsset = requires(const std::filesystem::path& p, Resources& r, std::string& e) {
    { A::LoadFromFile(p, r, e) } -> std::convertible_to<std::shared_ptr<A>>;
};

// Asset fields are content paths, loaded (and checked) when the scene is read.
template <LoadableAsset A>
struct FieldCodec<std::shared_ptr<A>> {
    static const char* label() { return "content path"; }
    static void read(const Json& j, std::shared_ptr<A>& out, const LoadContext& ctx,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string())
            return ctx.error(path, "expected a content path, got " + JsonKindName(j));
        if (!ctx.resources) return;
        std::string error;
        out = ctx.resources->Load<A>(j.get<std::string>(), error);
        if (!out) ctx.error(path, error);
    }
    static void copy(std::shared_ptr<A>& dst, const std::shared_ptr<A>& src, const CloneContext&) {
        dst = src;
    }
    static Json write(const std::shared_ptr<A>& a) {
        if (!a) return nullptr;
        return a->contentPath;
    }
};

// An asset the game can run without (music): a missing file is a load warning, logged by a
// running game and an error for the validator, and the field stays empty.
template <LoadableAsset A>
struct OptionalAsset {
    std::string path;  // as the content wrote it, kept when the file is missing
    std::shared_ptr<A> asset;

    explicit operator bool() const { return asset != nullptr; }
    const std::shared_ptr<A>& get() const { return asset; }
};

template <LoadableAsset A>
struct FieldCodec<OptionalAsset<A>> {
    static const char* label() { return "content path (may be missing)"; }
    static void read(const Json& j, OptionalAsset<A>& out, const LoadContext& ctx,
                     const std::string& path) {
        out = {};
        if (j.is_null()) return;
        if (!j.is_string())
            return ctx.error(path, "expected a content path, got " + JsonKindName(j));
        out.path = j.get<std::string>();
        if (!ctx.resources) return;
        std::string error;
        out.asset = ctx.resources->Load<A>(out.path, error);
        if (!out.asset) ctx.warning(path, error + " (the game goes on without it)");
    }
    static void copy(OptionalAsset<A>& dst, const OptionalAsset<A>& src, const CloneContext&) {
        dst = src;
    }
    static Json write(const OptionalAsset<A>& a) {
        if (a.path.empty()) return nullptr;
        return a.path;
    }
};

}  // namespace engine
