/*
 * Parses benchmark queries, one per line, and says how closely a computed path length must match
 * the recorded one. Loading reads the whole file and passes it to the stream parser, which checks
 * each query against its own stated map size and throws at the first bad line. Besides the numeric
 * length it keeps how many decimals were written, because the tolerance depends on that precision.
 */
#include "engine/nav/MovingAiScenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/resources/ContentFile.h"

namespace engine {

double MovingAiScenario::Tolerance() const {
    // Half a unit of the last written digit, plus a sliver for floating-point error. With two
    // decimals this is about 0.005, which outweighs 1e-4 of the length up to a length of 50; at
    // length 100 the relative part wins with 0.01.
    const double written = 0.5 * std::pow(10.0, -lengthDecimals) * (1.0 + 1e-9);
    return std::max(1e-4 * optimalLength, written);
}

std::vector<MovingAiScenario> MovingAiScenario::LoadAll(const std::string& path) {
    std::string error;
    auto text = ReadContentFile(path, error);
    if (!text) throw std::runtime_error(error);
    std::istringstream in(std::move(*text));
    return ParseAll(in, path);
}

std::vector<MovingAiScenario> MovingAiScenario::ParseAll(std::istream& in,
                                                         const std::string& name) {
    std::vector<MovingAiScenario> out;
    std::string text;
    int line = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
    };
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "version") {
            if (line != 1 && !out.empty()) fail("'version' after the first query");
            continue;
        }
        MovingAiScenario s;
        s.line = line;
        // A fresh stream is needed because the first word has already been taken from the other
        // one, and here it must be read again as the bucket number.
        std::istringstream whole(text);
        std::string extra;
        if (!(whole >> s.bucket >> s.map >> s.mapWidth >> s.mapHeight >> s.startX >> s.startY >>
              s.goalX >> s.goalY >> s.optimalLength) ||
            (whole >> extra)) {
            fail("expected: bucket map width height start-x start-y goal-x goal-y length");
        }
        if (s.mapWidth < 1 || s.mapHeight < 1) fail("map size must be positive");
        if (s.startX < 0 || s.startY < 0 || s.goalX < 0 || s.goalY < 0 || s.startX >= s.mapWidth ||
            s.goalX >= s.mapWidth || s.startY >= s.mapHeight || s.goalY >= s.mapHeight) {
            fail("start or goal lies outside the " + std::to_string(s.mapWidth) + " x " +
                 std::to_string(s.mapHeight) + " map");
        }
        if (!std::isfinite(s.optimalLength) || s.optimalLength < 0) fail("bad optimal length");
        std::string lengthText;
        {
            // The ninth word is fetched again as text, since the parsed double cannot tell "2.50"
            // from "2.5".
            std::istringstream again(text);
            for (int i = 0; i < 9; ++i) again >> lengthText;
        }
        const auto point = lengthText.find('.');
        if (point != std::string::npos) {
            std::size_t digits = 0;
            // Counting stops at the first non-digit, so an exponent adds no decimals. Without a
            // point the count stays 0 and the tolerance is at least 0.5.
            while (point + 1 + digits < lengthText.size() &&
                   std::isdigit(static_cast<unsigned char>(lengthText[point + 1 + digits]))) {
                ++digits;
            }
            s.lengthDecimals = int(digits);
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine
