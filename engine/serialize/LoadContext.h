#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Resources;
class Scene;
class SceneObject;

// Problems found while reading content, each naming the file and the JSON path. Warnings are
// problems the game can run with (a missing optional sound): a running game logs them, the
// validator counts them as errors.
struct LoadReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool ok() const { return errors.empty(); }
    void add(const std::string& file, const std::string& jsonPath, const std::string& message) {
        errors.push_back(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
    }
    void warn(const std::string& file, const std::string& jsonPath, const std::string& message) {
        warnings.push_back(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
    }
    std::string text() const {
        std::string out;
        for (auto& e : errors) out += e + "\n";
        return out;
    }
};

// What a field reader needs: where it is (for errors), whose field it is (for relative
// references) and a place to leave references that can only be resolved once all objects exist.
struct LoadContext {
    std::string file;
    LoadReport* report = nullptr;
    Scene* scene = nullptr;
    SceneObject* owner = nullptr;
    Resources* resources = nullptr;
    std::vector<std::function<void()>>* deferred = nullptr;

    void error(const std::string& jsonPath, const std::string& message) const {
        if (report) report->add(file, jsonPath, message);
    }
    void warning(const std::string& jsonPath, const std::string& message) const {
        if (report) report->warn(file, jsonPath, message);
    }
};

// Maps originals to their copies while cloning a live object, so references inside the copied
// subtree point at the copies.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    Object* remap(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? const_cast<Object*>(original) : it->second;
    }
};

}  // namespace engine
