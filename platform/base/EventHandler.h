#pragma once
// A handler of the event pool: a member function of a target object, or a free function.
// Two handlers are equal when they have the same target and the same function. A handler
// whose target is a node or component is skipped once the target is destroyed.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace platform {

template <class T>
class EventHandler {
 public:
  // The null handler.
  EventHandler() = default;

  template <class C>
  static EventHandler Of(C* target, void (C::*method)(engine::Object* sender, T& e)) {
    EventHandler h;
    if (!target || !method) return h;
    h.target = target;
    static_assert(sizeof(method) <= sizeof(h.methodBytes));
    std::memcpy(h.methodBytes.data(), &method, sizeof(method));
    h.methodSize = sizeof(method);
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      engine::Ref<C> ref(target);
      h.call = [ref, method](engine::Object* sender, T& e) {
        if (C* live = ref.Get()) (live->*method)(sender, e);
      };
    } else {
      h.call = [target, method](engine::Object* sender, T& e) { (target->*method)(sender, e); };
    }
    return h;
  }

  static EventHandler Of(void (*function)(engine::Object* sender, T& e)) {
    EventHandler h;
    if (!function) return h;
    h.freeFunction = function;
    h.call = function;
    return h;
  }

  explicit operator bool() const { return static_cast<bool>(call); }

  bool operator==(const EventHandler& other) const {
    if (!call || !other.call) return !call && !other.call;
    return target == other.target && freeFunction == other.freeFunction && methodSize == other.methodSize &&
           std::memcmp(methodBytes.data(), other.methodBytes.data(), methodSize) == 0;
  }

  void operator()(engine::Object* sender, T& e) const { call(sender, e); }

 private:
  const void* target = nullptr;
  void (*freeFunction)(engine::Object*, T&) = nullptr;
  // The member function pointer's bytes, for comparison.
  std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};
  size_t methodSize = 0;
  std::function<void(engine::Object*, T&)> call;
};

}  // namespace platform
