#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// An array that is never changed in place: appending builds a new array one element longer.
// Copies share the elements, so the arrays a running tween copied from a builder stay as they
// were when the builder is extended for the next tween.
template <class T>
class CopyOnAppendArray {
  public:
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }

    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }

    void Append(T value) {
        auto next = std::make_shared<std::vector<T>>();
        next->reserve(size() + 1);
        if (items_) next->insert(next->end(), items_->begin(), items_->end());
        next->push_back(std::move(value));
        items_ = std::move(next);
    }

    std::vector<T> ToVector() const { return items_ ? *items_ : std::vector<T>{}; }

  private:
    std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace game
