/*
 * Gives the preference tests a scratch folder, whole-file reading and writing in binary, and a
 * check for control bytes in the log.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace prefs_test {

namespace fs = std::filesystem;

struct TempDir {
    // The process id keeps parallel runs apart. The name needs a running test, and two TempDirs
    // alive in one test would share a folder.
    fs::path path = fs::temp_directory_path() /
                    ("orvik-prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error_code form reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path file() const { return path / "prefs.json"; }
};

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Fixture(const std::string& name) {
    return ReadAll(fs::path(ORVIK_TEST_DATA_DIR) / "prefs" / name);
}

// A log line with a raw control byte could drive the terminal.
inline bool HasRawControlBytes(const engine::LogCapture& log) {
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control bytes.
    for (const auto& e : log.entries())
        for (char c : e.text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace prefs_test
