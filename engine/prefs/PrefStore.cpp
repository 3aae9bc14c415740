#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/serialize/JsonFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace engine {

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) { load(); }

fs::path PrefStore::DefaultFolder() {
    if (const char* d = std::getenv("ORVIK_PREFS_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "orvik";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".local" / "share" / "orvik";
    return fs::current_path() / ".orvik";
}

void PrefStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string error;
    auto doc = ReadJsonFile(file_, error);
    std::string problem;
    if (!doc) {
        problem = error;
    } else if (!doc->is_object() || !doc->contains("values") || !(*doc)["values"].is_object()) {
        problem = file_.string() + ": /: expected an object with \"values\"";
    } else {
        for (auto& [key, v] : (*doc)["values"].items()) {
            if (v.is_number_integer()) {
                values_[key] = v.get<int>();
            } else if (v.is_number_float()) {
                values_[key] = v.get<float>();
            } else if (v.is_string()) {
                values_[key] = v.get<std::string>();
            } else {
                problem = file_.string() + ": /values/" + key + ": expected a number or a string";
                break;
            }
        }
    }
    if (problem.empty()) return;
    values_.clear();
    fs::path aside = file_;
    aside += ".damaged";
    for (int i = 1; fs::exists(aside, ec); ++i) {
        aside = file_;
        aside += ".damaged." + std::to_string(i);
    }
    fs::rename(file_, aside, ec);
    if (!ec) quarantined_ = aside;
    Log::Error("preferences: " + problem + "; the file was moved to " + aside.string() +
               " and the game starts with empty preferences");
}

void PrefStore::set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[std::string(key)] = std::move(v);
    dirty_ = true;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float PrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string PrefStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}
void PrefStore::SetInt(std::string_view key, int v) { set(key, v); }
void PrefStore::SetFloat(std::string_view key, float v) { set(key, v); }
void PrefStore::SetString(std::string_view key, const std::string& v) { set(key, v); }
bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}
void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefStore::Save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    Json values = Json::object();
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) {
            values[k] = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            values[k] = *f;  // written with a decimal point, so it reads back as a float
        } else {
            values[k] = std::get<std::string>(v);
        }
    }
    std::string text = Json{{"format", 1}, {"values", values}}.dump(1);

    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("preferences: cannot write " + tmp.string());
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == text.size() && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("preferences: writing " + tmp.string() + " failed; the previous file is kept");
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        Log::Error("preferences: cannot replace " + file_.string() + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
