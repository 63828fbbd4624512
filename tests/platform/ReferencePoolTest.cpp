/*
 * Checks that the reference pool clears returned objects, hands them out again in the order they
 * were released and files spares by full class name. Raw pointers noted before a release serve as
 * identities: they are compared with what a later acquire gives, not dereferenced. The pool is
 * process-wide but empty at the start of a case, so the asserted counts begin at zero.
 */
#include <atomic>
#include <thread>

#include "platform/base/ReferencePool.h"
#include "tests/platform/PlatformTest.h"

namespace platformtest {

// `clears` survives Clear(), so 0 marks a newly made object and 1 one that went through the pool
// once.
struct Note : platform::IReference {
  int32_t value = 0;
  int32_t clears = 0;
  void Clear() override {
    value = 0;
    ++clears;
  }
};

// Adds no members; it exists to have a name of its own while still converting to Note.
struct SpecialNote : Note {};

struct Other : platform::IReference {
  void Clear() override {}
};

}  // namespace platformtest

namespace {

using platform::ReferencePool;
using platformtest::Note;
using platformtest::Other;
using platformtest::PlatformTest;
using platformtest::SpecialNote;

class ReferencePoolTest : public PlatformTest {
 protected:
  template <class T>
  int32_t Spare() {
    return ReferencePool::GetReferenceCollection(platform::TypeFullName<T>())->GetUnusedReferenceCount();
  }
};

TEST_F(ReferencePoolTest, ReleasedObjectIsHandedOutAgainCleared) {
  std::unique_ptr<Note> first = ReferencePool::Acquire<Note>();
  Note* raw = first.get();
  first->value = 42;
  ReferencePool::Release(std::move(first));
  std::unique_ptr<Note> again = ReferencePool::Acquire<Note>();
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->value, 0);
  EXPECT_EQ(again->clears, 1);
  // The queue is first-in first-out.
  std::unique_ptr<Note> a = ReferencePool::Acquire<Note>();
  Note* rawA = a.get();
  Note* rawAgain = again.get();
  ReferencePool::Release(std::move(again));
  ReferencePool::Release(std::move(a));
  // The temporary owner deletes the object after the comparison instead of releasing it, so the
  // next line gets the second spare.
  EXPECT_EQ(ReferencePool::Acquire<Note>().get(), rawAgain);
  EXPECT_EQ(ReferencePool::Acquire<Note>().get(), rawA);
}

TEST_F(ReferencePoolTest, CollectionsAreFiledByFullClassName) {
  EXPECT_EQ(platform::TypeFullName<Note>(), "platformtest::Note");
  // These owners are dropped at once and nothing is released; the 2 below counts collections (Note
  // and Other), not the three objects.
  ReferencePool::Acquire<Note>();
  ReferencePool::Acquire<Note>();
  ReferencePool::Acquire<Other>();
  EXPECT_EQ(ReferencePool::Count(), 2);
  ReferencePool::ClearAll();
  EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST_F(ReferencePoolTest, AddAndRemoveSpareObjects) {
  ReferencePool::Add<Note>(2);
  EXPECT_EQ(Spare<Note>(), 2);
  // Removing more than there is stops at zero: 2 spares minus 5 leaves 0. A negative Add below is
  // likewise a no-op.
  ReferencePool::Remove<Note>(5);
  EXPECT_EQ(Spare<Note>(), 0);
  ReferencePool::Add<Note>(-3);
  EXPECT_EQ(Spare<Note>(), 0);
  ReferencePool::Add<Note>(3);
  ReferencePool::Remove<Note>(1);
  EXPECT_EQ(Spare<Note>(), 2);
  ReferencePool::RemoveAll<Note>();
  EXPECT_EQ(Spare<Note>(), 0);
}

TEST_F(ReferencePoolTest, ReleasedAsBaseGoesToTheBaseCollection) {
  std::unique_ptr<SpecialNote> special = ReferencePool::Acquire<SpecialNote>();
  SpecialNote* raw = special.get();
  // The template argument, not the object's real class, picks the collection.
  ReferencePool::Release<Note>(std::move(special));
  EXPECT_EQ(Spare<Note>(), 1);
  EXPECT_EQ(Spare<SpecialNote>(), 0);
  // A concrete class never gets it back; its base class does.
  EXPECT_NE(ReferencePool::Acquire<SpecialNote>().get(), raw);
  EXPECT_EQ(ReferencePool::Acquire<Note>().get(), raw);
}

TEST_F(ReferencePoolTest, HandingBackNullIsLogged) {
  ReferencePool::Release(std::unique_ptr<Note>());
  EXPECT_EQ(CountExact("要归还的引用为空"), 1);
  EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST_F(ReferencePoolTest, AcquireByRuntimeType) {
  const platform::ReferenceType type = platform::ReferenceType::Of<Note>();
  std::unique_ptr<platform::IReference> made = ReferencePool::Acquire(type);
  ASSERT_NE(dynamic_cast<Note*>(made.get()), nullptr);
  platform::IReference* raw = made.get();
  // The pointer's static type is IReference, so the collection is named explicitly to file the
  // object under Note.
  ReferencePool::GetReferenceCollection(type.fullName)->Release(std::move(made));
  EXPECT_EQ(ReferencePool::Acquire<Note>().get(), raw);
}

TEST_F(ReferencePoolTest, ManyThreadsShareThePool) {
  constexpr int32_t kThreads = 4;
  constexpr int32_t kRounds = 2000;
  std::atomic<int32_t> made{0};
  std::vector<std::thread> threads;
  for (int32_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int32_t i = 0; i < kRounds; ++i) {
        std::unique_ptr<Note> note = ReferencePool::Acquire<Note>();
        // Zero clears means never released, so this counts the objects made. A thread holds one
        // note at a time, hence at most kThreads.
        if (note->clears == 0) made++;
        note->value = i;
        ReferencePool::Release(std::move(note));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Every object handed out came back: the spares are exactly the objects ever made.
  EXPECT_EQ(Spare<Note>(), made.load());
  EXPECT_LE(made.load(), kThreads);
}

}  // namespace
