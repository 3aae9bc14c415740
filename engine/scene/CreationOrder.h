#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Lists of objects that systems walk every frame are kept in creation order (instance id), so
// a frame never depends on the order things were enabled in.
template <class T>
void InsertInCreationOrder(std::vector<T*>& list, T& item) {
    auto at = std::lower_bound(list.begin(), list.end(), &item, [](const T* a, const T* b) {
        return a->instanceId() < b->instanceId();
    });
    if (at != list.end() && *at == &item) return;
    list.insert(at, &item);
}

template <class T>
void EraseFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace engine
