#pragma once
// Liveness for plain objects (managers, controllers, views): a `WeakRef` to a `Trackable`
// reads null once the object is destroyed, as an engine::Ref does for nodes and components.
#include <memory>
#include <type_traits>

namespace core {

class Trackable {
 public:
  Trackable() : token(std::make_shared<char>(0)) {}
  // A copy is another object with its own liveness.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  // Shared with every WeakRef and event handler that points here; expires with the object.
  std::weak_ptr<void> GetTrackToken() const { return token; }

 protected:
  // Ends the liveness early, e.g. at the start of a destructor, so that nothing reaches the
  // object while its members are torn down.
  void ReleaseTrackToken() { token.reset(); }

 private:
  std::shared_ptr<void> token;
};

// A weak handle to a Trackable object. Cheap to copy.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}  // NOLINT: null converts implicitly
  WeakRef(T* object) {        // NOLINT: raw pointers convert implicitly
    if (object) {
      token = static_cast<const Trackable*>(object)->GetTrackToken();
      ptr = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return token.expired() ? nullptr : ptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() {
    token.reset();
    ptr = nullptr;
  }

  // Equal when both read the same live object, or both read null.
  template <class U>
  bool operator==(const WeakRef<U>& o) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
  }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // Downcast; null when the object is not a U.
  template <class U>
  WeakRef<U> As() const { return WeakRef<U>(dynamic_cast<U*>(Get())); }

 private:
  std::weak_ptr<void> token;
  T* ptr = nullptr;
};

}  // namespace core
