#include "engine/serialize/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& label,
                                            std::string& error) {
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        error = label + ":" + std::to_string(line) + ":" + std::to_string(col) +
                ": not valid JSON: " + what;
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), file.string(), error);
}

}  // namespace engine
