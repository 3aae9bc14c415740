#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace game {

// An ordered list of parameterless (object, method) handlers.
//
// Adding appends (twice means twice); removing takes out the last registration equal to the
// given pair. Invoking runs the handlers as the list stood when the invocation began: a handler
// removed meanwhile still runs, one added meanwhile first runs at the next invocation. The list
// is shared with a running invocation and copied on the first change, so a change never
// disturbs that invocation. A handler whose object (a scene object or component) has been
// destroyed is skipped.
class CallbackList {
  public:
    template <class T>
    void Add(T& target, void (T::*method)()) {
        writable().push_back(std::make_shared<const MethodHandler<T>>(target, method));
    }

    template <class T>
    void Remove(T& target, void (T::*method)()) {
        if (!handlers_) return;
        const MethodHandler<T> probe(target, method);
        for (size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i]->Same(probe)) {
                List& list = writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Invoke() const {
        if (!handlers_) return;
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const auto& handler : *snapshot) {
            if (handler->Alive()) handler->Call();
        }
    }

    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { handlers_.reset(); }

  private:
    struct Handler {
        virtual ~Handler() = default;
        virtual void Call() const = 0;
        virtual bool Same(const Handler& other) const = 0;
        virtual bool Alive() const = 0;
    };

    template <class T>
    struct MethodHandler final : Handler {
        MethodHandler(T& t, void (T::*m)()) : target(&t), method(m) {
            if constexpr (std::is_base_of_v<engine::Object, T>) {
                life = static_cast<const engine::Object&>(t).life();
            }
        }
        void Call() const override { (target->*method)(); }
        bool Same(const Handler& other) const override {
            const auto* o = dynamic_cast<const MethodHandler*>(&other);
            return o && o->target == target && o->method == method;
        }
        bool Alive() const override { return !life || life->alive; }

        T* target;
        void (T::*method)();
        std::shared_ptr<engine::LifeToken> life;  // empty for targets that are not scene objects
    };

    using List = std::vector<std::shared_ptr<const Handler>>;

    List& writable() {
        if (!handlers_) {
            handlers_ = std::make_shared<List>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<List>(*handlers_);
        }
        return *handlers_;
    }

    std::shared_ptr<List> handlers_;
};

}  // namespace game
