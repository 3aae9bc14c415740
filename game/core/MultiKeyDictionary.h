#pragma once

#include <cstddef>
#include <map>

namespace game {

// A map from K1 to maps from K2 to V. Ordered maps keep iteration independent of hashing.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary {
  public:
    using InnerMap = std::map<K2, V>;

    // The inner map of `key1`, created empty when missing.
    InnerMap& operator[](const K1& key1) { return maps_[key1]; }

    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto inner = maps_.find(key1);
        return inner != maps_.end() && inner->second.contains(key2);
    }

    bool ContainsKey(const K1& key1) const { return maps_.contains(key1); }

    std::size_t Count() const { return maps_.size(); }

    auto begin() const { return maps_.begin(); }
    auto end() const { return maps_.end(); }

  private:
    std::map<K1, InnerMap> maps_;
};

}  // namespace game
