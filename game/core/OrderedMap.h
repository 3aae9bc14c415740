#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace game {

// A map that iterates in insertion order, as the registries and per-world counters are walked
// (the saved game restores objects in the order they were registered).
template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    // False (and nothing changed) when the key is present already.
    bool Add(const K& key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    bool ContainsKey(const K& key) const { return index_.contains(key); }

    V* Find(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::map<K, std::size_t> index_;
};

}  // namespace game
