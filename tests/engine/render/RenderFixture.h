/*
 * Gives render tests a temporary directory to fill with generated SVG squares or other text, and
 * builds a harness whose content root is that directory. The directory is deleted with the object,
 * so keep the object alive for as long as a harness made from it still reads content.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/testing/TestHarness.h"

namespace rendertest {

// A private content folder (pictures, materials) and a harness reading from it.
class ContentDir {
  public:
    ContentDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvik-render-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer itself, so the pattern has to be
        // a writable string.
        if (char* made = mkdtemp(pattern.data())) root_ = made;
    }
    ~ContentDir() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would hold the same path, and the first of the two to die would delete the directory
    // under the other.
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& rel, const std::string& text) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A flat square of one colour, `px` pixels wide.
    void square(const std::string& rel, const std::string& fill, int px = 100) const {
        std::string n = std::to_string(px);
        write(rel, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n +
                       "\"><rect width=\"" + n + "\" height=\"" + n + "\" fill=\"" + fill +
                       "\"/></svg>");
    }
    std::unique_ptr<engine::testing::TestHarness> harness() const {
        engine::testing::TestHarness::Options o;
        o.contentRoot = root_;
        return std::make_unique<engine::testing::TestHarness>(o);
    }

  private:
    std::filesystem::path root_;
};

}  // namespace rendertest
