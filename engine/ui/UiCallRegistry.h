/*
 * Turns member functions with one float, int, bool or string parameter into calls of one common
 * shape, taking a component and a JSON value. The parameter type of the member function picks the
 * Register overload, and with it the JSON kind the call accepts. A call returns false, without
 * touching the component, when the value is of another kind.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

// Operations with one argument (a number, a flag, a text) that interface events in scene files
// may call, beside the argument-free operations of the component registry:
//   UiCallRegistry::Register<game::UIController>("UIController", "ChangeScrollPosition",
//                                                &game::UIController::ChangeScrollPosition);
class UiCallRegistry {
  public:
    using Call = std::function<bool(Component&, const nlohmann::json&)>;

    // The cast to T is unchecked, so a call found under a type name must only be given a component
    // that really is a T.
    template <class T>
    static int Register(const std::string& type, const std::string& method, void (T::*fn)(float)) {
        return add(type, method, [fn](Component& c, const nlohmann::json& a) {
            if (!a.is_number()) return false;
            (static_cast<T&>(c).*fn)(a.get<float>());
            return true;
        });
    }
    template <class T>
    static int Register(const std::string& type, const std::string& method, void (T::*fn)(int)) {
        return add(type, method, [fn](Component& c, const nlohmann::json& a) {
            // Fractions pass this test too and are cut towards zero: 2.7 arrives as 2.
            if (!a.is_number()) return false;
            (static_cast<T&>(c).*fn)(a.get<int>());
            return true;
        });
    }
    template <class T>
    static int Register(const std::string& type, const std::string& method, void (T::*fn)(bool)) {
        return add(type, method, [fn](Component& c, const nlohmann::json& a) {
            // Only true and false pass; the numbers 0 and 1 are refused.
            if (!a.is_boolean()) return false;
            (static_cast<T&>(c).*fn)(a.get<bool>());
            return true;
        });
    }
    template <class T>
    static int Register(const std::string& type, const std::string& method,
                        void (T::*fn)(const std::string&)) {
        return add(type, method, [fn](Component& c, const nlohmann::json& a) {
            if (!a.is_string()) return false;
            (static_cast<T&>(c).*fn)(a.get<std::string>());
            return true;
        });
    }

    // Null when the pair was never registered.
    static const Call* Find(std::string_view type, std::string_view method);

  private:
    static int add(const std::string& type, const std::string& method, Call call);
};

}  // namespace engine
