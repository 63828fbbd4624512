#pragma once
// A handler: one method of one target object, taking a BaseEvent. Two handlers are equal
// when they name the same target and the same method, so a handler made afresh unbinds the
// one bound earlier.
//
// The target is held weakly: through its engine::Ref liveness for a node or component,
// through its Trackable liveness for a plain object, or through a std::shared_ptr that owns
// it. A handler whose target has been destroyed is never called.
//
//   evt.Bind("load.load_complete", MakeHandler(this, &Client::OnABManagerInit));
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "core/BaseEvent.h"
#include "core/Trackable.h"
#include "engine/Object.h"

namespace core {

class EventObjectHandler {
 public:
  // An empty handler: never bound, never called.
  EventObjectHandler() = default;

  template <class T, class C>
  static EventObjectHandler Make(T* target, void (C::*method)(const BaseEvent&)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
    EventObjectHandler h;
    if (!target || !method) return h;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      const engine::Object* object = target;
      h.token = object->GetLife();
      h.kind = Kind::Engine;
    } else if constexpr (std::is_base_of_v<Trackable, T>) {
      h.token = static_cast<const Trackable*>(target)->GetTrackToken();
      h.kind = Kind::Plain;
    } else {
      static_assert(std::is_base_of_v<engine::Object, T> || std::is_base_of_v<Trackable, T>,
                    "a handler target must be an engine object or a core::Trackable; "
                    "otherwise pass the std::shared_ptr that owns it");
    }
    h.Store<C>(static_cast<C*>(target), method);
    return h;
  }

  template <class T, class C>
  static EventObjectHandler Make(const std::shared_ptr<T>& target, void (C::*method)(const BaseEvent&)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
    EventObjectHandler h;
    if (!target || !method) return h;
    h.token = target;
    h.kind = Kind::Plain;
    h.Store<C>(static_cast<C*>(target.get()), method);
    return h;
  }

  // Made with a target (it may be gone since).
  bool IsValid() const { return kind != Kind::None; }
  // The target still exists.
  bool IsAlive() const;

  // Calls the method when the target still exists; false when it is gone. Exceptions pass.
  bool Invoke(const BaseEvent& evt) const;

  // Same target and same method; an empty handler equals only an empty one.
  bool operator==(const EventObjectHandler& other) const;

 private:
  enum class Kind : uint8_t { None, Engine, Plain };
  // A pointer to member function fits two words on the platforms we build for.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Invoker = void (*)(void* target, const MethodBytes& method, const BaseEvent& evt);

  template <class C>
  void Store(C* object, void (C::*method)(const BaseEvent&)) {
    using Method = void (C::*)(const BaseEvent&);
    static_assert(sizeof(Method) <= sizeof(MethodBytes), "pointer to member too large");
    target = object;
    methodClass = &typeid(C);
    methodBytes.fill(0);
    std::memcpy(methodBytes.data(), &method, sizeof(Method));
    invoker = [](void* t, const MethodBytes& bytes, const BaseEvent& evt) {
      Method m;
      std::memcpy(&m, bytes.data(), sizeof(Method));
      (static_cast<C*>(t)->*m)(evt);
    };
  }

  std::weak_ptr<void> token;
  Kind kind = Kind::None;
  void* target = nullptr;
  const std::type_info* methodClass = nullptr;
  MethodBytes methodBytes{};
  Invoker invoker = nullptr;
};

template <class T, class C>
EventObjectHandler MakeHandler(T* target, void (C::*method)(const BaseEvent&)) {
  return EventObjectHandler::Make(target, method);
}

template <class T, class C>
EventObjectHandler MakeHandler(const std::shared_ptr<T>& target, void (C::*method)(const BaseEvent&)) {
  return EventObjectHandler::Make(target, method);
}

}  // namespace core
