#pragma once
// Base of every node and component, and the weak handle `Ref` that game code keeps for
// objects it does not own. Destruction is deferred to the end of the frame; once an object
// is really destroyed every Ref to it reads null.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and all Refs to it; outlives the object.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return instanceId; }
  // True once Destroy was called; the object still exists until the end of the frame.
  bool IsDestroyPending() const { return destroyPending; }

  const std::shared_ptr<detail::Life>& GetLife() const { return life; }

  // Deferred destruction at the end of the frame (a node takes its children and components).
  static void Destroy(Object* object);
  // Deferred destruction after a delay in scaled seconds.
  static void Destroy(Object* object, float delaySeconds);
  // Destroys at once; for the few places that cannot wait for the end of the frame.
  static void DestroyImmediate(Object* object);

 protected:
  // Runs the destroy hooks and frees the object; overridden by Node and Component.
  virtual void DestroyNow() = 0;

 private:
  friend class Engine;
  friend class Node;
  friend class Component;
  std::shared_ptr<detail::Life> life;
  uint64_t instanceId;
  bool destroyPending = false;
  bool destroyStarted = false;
};

// A weak handle: reads null once the object is destroyed. Cheap to copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly
  Ref(T* object) {        // NOLINT: raw pointers convert implicitly
    if (object) {
      life = static_cast<const Object*>(object)->GetLife();
      ptr = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return (life && life->object) ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() {
    life.reset();
    ptr = nullptr;
  }

  // Equal when both read the same live object, or both read null.
  template <class U>
  bool operator==(const Ref<U>& o) const { return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get()); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // Downcast; null when the object is not a U.
  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

 private:
  std::shared_ptr<detail::Life> life;
  T* ptr = nullptr;
};

}  // namespace engine
