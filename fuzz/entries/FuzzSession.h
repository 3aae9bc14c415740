#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// A fresh temporary content folder and clean class-wide values for one input; both are undone
// when it ends, so one input never sees what another left behind.
class FuzzSession {
  public:
    FuzzSession();
    ~FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes `data` to `relative` below the root and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view data) const;

  private:
    std::filesystem::path root_;
};

}  // namespace fuzz
