#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/PathResult.h"

namespace engine {

// Owns every path result of a service; results come back here when their last claim goes.
class PathResultPool {
  public:
    PathResult& Acquire();
    void Recycle(PathResult& result);

    std::size_t created() const { return all_.size(); }
    std::size_t available() const { return free_.size(); }

  private:
    std::vector<std::unique_ptr<PathResult>> all_;
    std::vector<PathResult*> free_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
