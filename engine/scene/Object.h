#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of scene objects and components: an identity and a life token that checked
// references watch, so no field ever dangles.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    // Unique, increasing in creation order: the tie-breaker wherever order matters.
    uint64_t instanceId() const { return instanceId_; }

  protected:
    void markDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeToken> life_;
    uint64_t instanceId_;
};

}  // namespace engine
