#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// A checked reference to a scene object or component: reads as empty once the target is
// destroyed, so "if the target no longer exists" is simply `if (!ref)`.
template <class T>
class Ref {
  public:
    Ref() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): lets fields be reset with `= nullptr`
    Ref(std::nullptr_t) {}
    // NOLINTNEXTLINE(google-explicit-constructor): raw pointers from lookups convert freely
    Ref(T* target) { assign(target); }

    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    // NOLINTNEXTLINE(google-explicit-constructor): upcasts are implicit, as for pointers
    Ref(const Ref<U>& other) {
        assign(other.get());
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // NOLINTNEXTLINE(google-explicit-constructor): reads as the pointer it holds
    operator T*() const { return get(); }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two references are equal when they reach the same live target; dead ones equal empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(asObject()) == static_cast<const void*>(other.asObject());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    const Object* asObject() const { return get(); }

  private:
    void assign(T* target) {
        ptr_ = target;
        if (target) life_ = static_cast<const Object*>(target)->life();
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// A checked downcast, empty when the target is not a U.

}  // namespace engine
