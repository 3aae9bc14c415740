/*
 * Loads a prefab file and keeps its JSON as the prefab's root, without creating objects.
 */
#include "engine/serialize/Prefab.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/JsonFile.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::LoadFromFile(const std::filesystem::path& file, Resources& res,
                                             std::string& error) {
    auto doc = ReadJsonFile(file, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = file.string() + ": /: expected one object";
        return nullptr;
    }
    auto p = std::make_shared<Prefab>();
    p->root = std::move(*doc);
    p->file = file;
    // With the root "content", "content/Prefebs/UI_MovingObject.json" becomes
    // "Prefebs/UI_MovingObject". The path is worked out from the text alone.
    p->contentPath = file.lexically_relative(res.root()).replace_extension().string();
    return p;
}

}  // namespace engine
