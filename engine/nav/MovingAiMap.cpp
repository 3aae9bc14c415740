/*
 * Reads a text map into one passable flag per cell and can turn those flags into a grid graph.
 * Loading fetches the whole file and hands it to the stream parser, which takes header lines in
 * whatever order until 'map' and then exactly the announced number of rows. A malformed line
 * throws at once, so a caller gets either a complete map or none. The line counter follows each
 * line read, which keeps the positions in messages correct.
 */
#include "engine/nav/MovingAiMap.h"

#include <sstream>
#include <stdexcept>

#include "engine/resources/ContentFile.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

// getline removes only the '\n', so files with Windows line ends would otherwise carry a '\r' into
// words and rows.
void StripCr(std::string& s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
}

int ParseDimension(const std::string& name, int line, const std::string& key, std::istream& rest) {
    long long v = 0;
    std::string extra;
    // A second word on the line is an error, so "width 32 32" is refused. The upper bound also
    // keeps the cast to int lossless.
    if (!(rest >> v) || v < 1 || v > 100000 || (rest >> extra)) {
        Fail(name, line, "'" + key + "' needs one whole number from 1 to 100000");
    }
    return int(v);
}

}  // namespace

MovingAiMap MovingAiMap::Load(const std::string& path) {
    std::string error;
    auto text = ReadContentFile(path, error);
    if (!text) throw std::runtime_error(error);
    std::istringstream in(std::move(*text));
    return Parse(in, path);
}

MovingAiMap MovingAiMap::Parse(std::istream& in, const std::string& name) {
    MovingAiMap map;
    std::string text;
    int line = 0;
    bool sawType = false;
    for (;;) {
        // The line that could not be read is one past the last counted, hence line + 1.
        if (!std::getline(in, text)) Fail(name, line + 1, "the header ends before 'map'");
        ++line;
        StripCr(text);
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) continue;
        if (key == "type") {
            std::string type;
            words >> type;
            if (type != "octile") Fail(name, line, "map type '" + type + "' is not octile");
            sawType = true;
        } else if (key == "height") {
            map.height_ = ParseDimension(name, line, key, words);
        } else if (key == "width") {
            map.width_ = ParseDimension(name, line, key, words);
        } else if (key == "map") {
            break;
        } else {
            Fail(name, line, "unknown header line '" + text + "'");
        }
    }
    if (!sawType) Fail(name, line, "the header has no 'type' line");
    // Zero can only mean that the header line was absent, because ParseDimension refuses anything
    // below 1.
    if (map.width_ == 0 || map.height_ == 0) Fail(name, line, "the header needs width and height");

    // Grown row by row, so the header alone cannot make it allocate more than the rows hold.
    for (int y = 0; y < map.height_; ++y) {
        if (!std::getline(in, text)) {
            Fail(name, line + 1,
                 "expected " + std::to_string(map.height_) + " rows, found " + std::to_string(y));
        }
        ++line;
        StripCr(text);
        // Only short rows are errors; characters beyond the width are never looked at.
        if (text.size() < std::size_t(map.width_)) {
            Fail(name, line,
                 "row has " + std::to_string(text.size()) + " cells, expected " +
                     std::to_string(map.width_));
        }
        // Widened before multiplying, since 100000 x 100000 cells would overflow a 32-bit int.
        map.passable_.resize(std::size_t(y + 1) * std::size_t(map.width_), 0);
        for (int x = 0; x < map.width_; ++x) {
            const char c = text[std::size_t(x)];
            bool open = false;
            switch (c) {
                case '.':
                case 'G':
                case 'S':
                    open = true;
                    break;
                case '@':
                case 'O':
                case 'T':
                case 'W':
                    break;
                default:
                    Fail(name, line,
                         "column " + std::to_string(x + 1) + ": unknown terrain '" +
                             std::string(1, c) + "'");
            }
            // Row-major order, which Passable relies on: at width 4, column 1 of row 2 is cell 2 *
            // 4 + 1 = 9.
            map.passable_[std::size_t(y) * std::size_t(map.width_) + std::size_t(x)] = open;
        }
    }
    return map;
}

GridGraph MovingAiMap::ToGraph(bool cutCorners) const {
    GridGraphSettings settings;
    settings.width = width_;
    settings.depth = height_;
    settings.nodeSize = 1.0f;
    // Half the size puts the grid's corner at the origin: width 5 gives centre 2.5 and columns
    // spanning 0 to 5.
    settings.centre = {0.5f * float(width_), 0.5f * float(height_)};
    settings.cutCorners = cutCorners;
    GridGraph graph(settings);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) graph.SetNode(x, y, Passable(x, y));
    }
    // Has to follow the last SetNode, because areas depend on which nodes are walkable, and path
    // queries use them to refuse unreachable ends without a search.
    graph.RecomputeAreas();
    return graph;
}

}  // namespace engine
