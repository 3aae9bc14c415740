#pragma once

#include <string>
#include <vector>

#include "engine/serialize/FieldCodec.h"

// Lists of flags in content ("livrosAtivos": [false, true]); std::vector<bool> packs its
// elements, so the generic list reader cannot hand out references to them.
template <>
struct engine::FieldCodec<std::vector<bool>> {
    static const char* label() { return "list of bool"; }
    static void read(const Json& j, std::vector<bool>& out, const LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_array()) {
            return ctx.error(path, std::string("expected a list, got ") + JsonKindName(j));
        }
        out.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            bool value = false;
            FieldCodec<bool>::read(j[i], value, ctx, path + "/" + std::to_string(i));
            out[i] = value;
        }
    }
    static void copy(std::vector<bool>& dst, const std::vector<bool>& src, const CloneContext&) {
        dst = src;
    }
    static Json write(const std::vector<bool>& v) {
        Json a = Json::array();
        for (const bool x : v) a.push_back(x);
        return a;
    }
};
