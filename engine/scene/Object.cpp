/*
 * Numbers objects from one upward and clears an object's life token on destruction.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
