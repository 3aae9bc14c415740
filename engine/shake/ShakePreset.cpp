/*
 * Fills a shake preset from a JSON object key by key, so that a missing key leaves its field as it
 * was and an unknown or bad one is reported and skipped while the rest are still read.
 */
#include "engine/shake/ShakePreset.h"

namespace engine {

void FieldCodec<ShakePreset>::read(const Json& j, ShakePreset& out, const LoadContext& ctx,
                                   const std::string& path) {
    if (!j.is_object())
        return ctx.error(path, std::string("expected ") + label() + ", got " + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        float* target = it.key() == "magnitude"     ? &out.magnitude
                        : it.key() == "roughness"   ? &out.roughness
                        : it.key() == "fadeInTime"  ? &out.fadeInTime
                        : it.key() == "fadeOutTime" ? &out.fadeOutTime
                                                    : nullptr;
        const std::string at = path + "/" + it.key();
        if (!target) {
            ctx.error(at, "unknown field (expected magnitude, roughness, fadeInTime, fadeOutTime)");
            continue;
        }
        double v = 0;
        if (!ReadNumber(it.value(), v, ContentLimits::kMaxCoordinate, ctx, at)) continue;
        // Zero passes, so a fade time of 0 is accepted; -0.5 is reported and the field keeps its
        // earlier value.
        if (v < 0) {
            ctx.error(at, "expected a number of 0 or more, got " + NumberText(v));
            continue;
        }
        *target = static_cast<float>(v);
    }
}

}  // namespace engine
