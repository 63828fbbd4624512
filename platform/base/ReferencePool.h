#pragma once
// A process-wide pool of small records, one collection of spare objects per class, filed
// under the class's full name ("platform::LoadDictionaryInfo"). An object handed out
// belongs to the caller until it is handed back; a handed-back object is cleared first.
// The collection is the one of the class the caller names: a record handed back as its
// base class goes to the base class's collection.
//
// Every operation may be called from any thread: the table and each collection have their
// own lock, held only while the table or a queue is read or changed.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace platform {

class IReference {
 public:
  virtual ~IReference() = default;
  // Resets the object for reuse.
  virtual void Clear() = 0;
};

// "namespace::Class" of a type.
std::string TypeFullName(const std::type_info& type);
template <class T>
const std::string& TypeFullName() {
  static const std::string name = TypeFullName(typeid(T));
  return name;
}

// A class known at run time: its full name and how to make one.
struct ReferenceType {
  std::string fullName;
  std::function<std::unique_ptr<IReference>()> create;

  template <class T>
  static ReferenceType Of() {
    static_assert(std::is_base_of_v<IReference, T> && std::is_default_constructible_v<T>);
    return ReferenceType{TypeFullName<T>(), [] { return std::unique_ptr<IReference>(new T()); }};
  }
};

class ReferenceCollection {
 public:
  // The first spare object (not cleared on the way out), or a new T (null for an abstract
  // class, which cannot be made).
  template <class T>
  std::unique_ptr<T> Acquire() {
    std::unique_ptr<IReference> spare = TakeFirst();
    if (spare) {
      if (T* typed = dynamic_cast<T*>(spare.get())) {
        spare.release();
        return std::unique_ptr<T>(typed);
      }
    }
    if constexpr (std::is_abstract_v<T>) {
      return nullptr;
    } else {
      return std::make_unique<T>();
    }
  }
  // The first spare object, or a new one of `type` (null when the type cannot be made).
  std::unique_ptr<IReference> Acquire(const ReferenceType& type);

  // Clears the object, then queues it.
  template <class T>
  void Release(std::unique_ptr<T> reference) {
    static_assert(std::is_base_of_v<IReference, T>);
    reference->Clear();
    Queue(std::unique_ptr<IReference>(std::move(reference)));
  }

  template <class T>
  void Add(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Queue(std::make_unique<T>());
  }
  void Remove(int32_t count);
  void RemoveAll();

  // Spare objects waiting in the queue.
  int32_t GetUnusedReferenceCount() const;

 private:
  std::unique_ptr<IReference> TakeFirst();
  void Queue(std::unique_ptr<IReference> reference);

  mutable std::mutex lock;
  std::deque<std::unique_ptr<IReference>> m_References;
};

class ReferencePool {
 public:
  // Number of collections (classes), not of objects.
  static int32_t Count();

  // The collection filed under `fullName`, created when there is none yet.
  static std::shared_ptr<ReferenceCollection> GetReferenceCollection(const std::string& fullName);

  template <class T>
  static std::unique_ptr<T> Acquire() {
    return GetReferenceCollection(TypeFullName<T>())->template Acquire<T>();
  }
  static std::unique_ptr<IReference> Acquire(const ReferenceType& referenceType);

  // Hands the object back to the collection of T; null logs "要归还的引用为空".
  template <class T>
  static void Release(std::unique_ptr<T> reference) {
    if (!reference) {
      ReportNullRelease();
      return;
    }
    GetReferenceCollection(TypeFullName<T>())->Release(std::move(reference));
  }

  template <class T>
  static void Add(int32_t count) {
    GetReferenceCollection(TypeFullName<T>())->template Add<T>(count);
  }
  template <class T>
  static void Remove(int32_t count) {
    GetReferenceCollection(TypeFullName<T>())->Remove(count);
  }
  template <class T>
  static void RemoveAll() {
    GetReferenceCollection(TypeFullName<T>())->RemoveAll();
  }

  // Every collection drops its spare objects, then the table is emptied.
  static void ClearAll();

 private:
  static void ReportNullRelease();
};

}  // namespace platform
