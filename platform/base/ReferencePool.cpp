/*
 * Keeps spare records in one queue per class name and hands them out again before creating new
 * ones. Acquire() finds or makes the collection for the name, takes its oldest spare and calls the
 * type's create function only when there is none. The table and each collection have their own
 * lock; ClearAll() takes the table's first and then a collection's, so code holding a collection's
 * lock must not ask for the table's.
 */
#include "platform/base/ReferencePool.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "engine/Log.h"

namespace platform {

std::string TypeFullName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates with malloc, hence free; on failure the pointer is null, which free
  // accepts.
  std::free(demangled);
  return name;
}

// ---- ReferenceCollection ----

std::unique_ptr<IReference> ReferenceCollection::Acquire(const ReferenceType& type) {
  // TakeFirst() has released the lock by the time create runs, so creation does not block other
  // threads using this collection.
  std::unique_ptr<IReference> spare = TakeFirst();
  if (spare) return spare;
  return type.create ? type.create() : nullptr;
}

void ReferenceCollection::Remove(int32_t count) {
  std::lock_guard<std::mutex> guard(lock);
  // Asking for 5 when 3 are queued removes 3; zero or a negative count removes none.
  for (int32_t i = 0; i < count && !m_References.empty(); ++i) m_References.pop_front();
}

void ReferenceCollection::RemoveAll() {
  // Declared outside the locked block so that the records are destroyed after the unlock; a
  // destructor that came back to this collection would otherwise lock the same mutex twice.
  std::deque<std::unique_ptr<IReference>> dropped;
  {
    std::lock_guard<std::mutex> guard(lock);
    dropped.swap(m_References);
  }
}

int32_t ReferenceCollection::GetUnusedReferenceCount() const {
  std::lock_guard<std::mutex> guard(lock);
  return static_cast<int32_t>(m_References.size());
}

std::unique_ptr<IReference> ReferenceCollection::TakeFirst() {
  std::lock_guard<std::mutex> guard(lock);
  if (m_References.empty()) return nullptr;
  std::unique_ptr<IReference> first = std::move(m_References.front());
  m_References.pop_front();
  return first;
}

void ReferenceCollection::Queue(std::unique_ptr<IReference> reference) {
  std::lock_guard<std::mutex> guard(lock);
  m_References.push_back(std::move(reference));
}

// ---- ReferencePool ----

namespace {

struct Table {
  std::mutex lock;
  // Shared so that a collection handed to a caller outlives a ClearAll on another thread.
  std::map<std::string, std::shared_ptr<ReferenceCollection>> s_ReferenceCollections;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

int32_t ReferencePool::Count() {
  Table& table = GetTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int32_t>(table.s_ReferenceCollections.size());
}

std::shared_ptr<ReferenceCollection> ReferencePool::GetReferenceCollection(const std::string& fullName) {
  Table& table = GetTable();
  std::lock_guard<std::mutex> guard(table.lock);
  // A new name gets its collection under the same lock, so concurrent callers share one. Count()
  // therefore includes classes whose queue is empty.
  std::shared_ptr<ReferenceCollection>& slot = table.s_ReferenceCollections[fullName];
  if (!slot) slot = std::make_shared<ReferenceCollection>();
  return slot;
}

std::unique_ptr<IReference> ReferencePool::Acquire(const ReferenceType& referenceType) {
  return GetReferenceCollection(referenceType.fullName)->Acquire(referenceType);
}

void ReferencePool::ClearAll() {
  Table& table = GetTable();
  std::map<std::string, std::shared_ptr<ReferenceCollection>> dropped;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    // Dropping the map is not enough, because a caller may still hold a collection and keep its
    // spares alive.
    for (auto& [name, collection] : table.s_ReferenceCollections) collection->RemoveAll();
    dropped.swap(table.s_ReferenceCollections);
  }
}

void ReferencePool::ReportNullRelease() { engine::Log::Error("要归还的引用为空"); }

}  // namespace platform
