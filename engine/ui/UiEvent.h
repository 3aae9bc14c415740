#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/PersistentCall.h"

namespace engine {

// An interface event (a click, a value change): the handlers from the scene file run first, in
// their order, then the listeners added by code, in the order they were added. Invoking runs
// over the list as it stood when the invocation began.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> persistentCalls;

    // Returns a handle for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int handle) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == handle) {
                listeners_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) {
        nlohmann::json dynamic = dynamicValue(args...);
        std::vector<PersistentCall> calls = persistentCalls;
        auto listeners = listeners_;
        for (const auto& c : calls) c.Invoke(dynamic);
        for (auto& [id, fn] : listeners)
            if (fn) fn(args...);
    }

  private:
    static nlohmann::json dynamicValue() { return nullptr; }
    template <class A>
    static nlohmann::json dynamicValue(const A& a) {
        if constexpr (std::is_arithmetic_v<A> || std::is_same_v<A, std::string>)
            return a;
        else
            return nullptr;
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static const char* label() { return "list of handlers"; }
    static void read(const Json& j, UiEvent<Args...>& out, const LoadContext& ctx,
                     const std::string& path) {
        FieldCodec<std::vector<PersistentCall>>::read(j, out.persistentCalls, ctx, path);
    }
    static void copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const CloneContext& cc) {
        FieldCodec<std::vector<PersistentCall>>::copy(dst.persistentCalls, src.persistentCalls, cc);
    }
    static Json write(const UiEvent<Args...>& e) {
        return FieldCodec<std::vector<PersistentCall>>::write(e.persistentCalls);
    }
};

}  // namespace engine
