// Singletons: created once on first access, torn down in reverse creation order by the
// test reset, and event objects of their own.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalEventSystem.h"
#include "core/Singleton.h"
#include "tests/core/CoreTest.h"

namespace {

using core::BaseEvent;
using core::MakeHandler;

// Shared record of constructions and destructions. It is a function-local static and no singleton,
// so ResetAll does not touch it and it can show the whole order; SetUp empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

struct AudioManager : core::Singleton<AudioManager> {
  AudioManager() { Journal().push_back("+audio"); }
  ~AudioManager() override { Journal().push_back("-audio"); }
  void OnLoaded(const BaseEvent&) { ++loaded; }
  int loaded = 0;
};

struct SaveManager : core::Singleton<SaveManager> {
  SaveManager() { Journal().push_back("+save"); }
  ~SaveManager() override { Journal().push_back("-save"); }
};

// Its destructor reaches for another singleton, which the reset then also removes.
struct LightManager : core::Singleton<LightManager> {
  LightManager() { Journal().push_back("+light"); }
  ~LightManager() override {
    // Creates the save manager in the middle of a reset, when the light manager is already being
    // destroyed; "+save" is therefore journaled before "-light".
    SaveManager::Instance();
    Journal().push_back("-light");
  }
};

struct Failing : core::Singleton<Failing> {
  // Static, because the object of a failed attempt is gone and the count has to outlive it.
  static inline int attempts = 0;
  Failing() {
    if (++attempts == 1) throw std::runtime_error("no config yet");
  }
};

struct Recursive : core::Singleton<Recursive> {
  Recursive() { Recursive::Instance(); }
};

class SingletonTest : public coretest::CoreStateTest {
 protected:
  void SetUp() override {
    coretest::CoreStateTest::SetUp();
    // Cleared after the base setup, so entries made during that step do not count.
    Journal().clear();
  }
};

TEST_F(SingletonTest, TheFirstAccessCreatesAndLaterOnesReturnTheSameObject) {
  EXPECT_FALSE(AudioManager::HasInstance());
  AudioManager& first = AudioManager::Instance();
  AudioManager& second = AudioManager::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(AudioManager::TryInstance(), &first);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+audio"}));
  EXPECT_EQ(first.Name(), "EventObject");
}

TEST_F(SingletonTest, ASingletonIsAnEventObjectOthersCanListenTo) {
  AudioManager& audio = AudioManager::Instance();
  ASSERT_TRUE(audio.Bind("load.load_complete", MakeHandler(&audio, &AudioManager::OnLoaded)));
  BaseEvent evt("load.load_complete");
  EXPECT_TRUE(audio.Fire(evt));
  EXPECT_EQ(audio.loaded, 1);
  EXPECT_EQ(evt.sender.Get(), &audio);
}

TEST_F(SingletonTest, ResetDestroysInReverseCreationOrderAndTheNextAccessCreatesAfresh) {
  SaveManager::Instance();
  AudioManager::Instance();
  EXPECT_EQ(core::SingletonRegistry::Count(), 2u);
  core::SingletonRegistry::ResetAll();
  EXPECT_EQ(core::SingletonRegistry::Count(), 0u);
  EXPECT_FALSE(AudioManager::HasInstance());
  EXPECT_FALSE(SaveManager::HasInstance());
  AudioManager::Instance();
  // The last entry comes from a second object: the reset removed the first, and Instance built
  // another.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+save", "+audio", "-audio", "-save", "+audio"}));
}

TEST_F(SingletonTest, ASingletonMadeByADestructorDuringResetIsRemovedToo) {
  LightManager::Instance();
  core::SingletonRegistry::ResetAll();
  // One ResetAll call has to go on until none is left, not walk a list taken at the start: the
  // save manager joins during the destruction of the light manager and still gets its "-save".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"+light", "+save", "-light", "-save"}));
  EXPECT_FALSE(SaveManager::HasInstance());
  EXPECT_FALSE(LightManager::HasInstance());
}

TEST_F(SingletonTest, AFailingConstructorStoresNothingAndTheNextAccessTriesAgain) {
  // The counter outlives a run of the test, so without this a repeat in the same process would not
  // throw.
  Failing::attempts = 0;
  EXPECT_THROW(Failing::Instance(), std::runtime_error);
  EXPECT_FALSE(Failing::HasInstance());
  Failing& made = Failing::Instance();
  EXPECT_EQ(Failing::attempts, 2);
  EXPECT_EQ(&made, Failing::TryInstance());
}

TEST_F(SingletonTest, AConstructorReachingItsOwnInstanceFailsInsteadOfHanging) {
  // The nested access throws through the outer constructor, so the object is never finished and
  // nothing is stored.
  EXPECT_THROW(Recursive::Instance(), std::logic_error);
  EXPECT_FALSE(Recursive::HasInstance());
}

TEST_F(SingletonTest, HandlersOfAResetSingletonAreNotCalled) {
  AudioManager& audio = AudioManager::Instance();
  core::GlobalEventSystem::Bind("game.start_game", MakeHandler(&audio, &AudioManager::OnLoaded));
  // A handler kept outside the event system; it must notice by itself that its target is gone.
  core::EventObjectHandler stale = MakeHandler(&audio, &AudioManager::OnLoaded);
  core::SingletonRegistry::ResetAll();
  EXPECT_FALSE(stale.IsAlive());
  EXPECT_FALSE(core::GlobalEventSystem::Fire(BaseEvent("game.start_game")));
}

TEST_F(SingletonTest, ResetHooksRunOnEveryReset) {
  static int resets = 0;
  static bool added = false;
  // The hook stays registered after the test. The guard keeps a repeat in the same process from
  // adding it twice, which would count 4 instead of 2 for two resets.
  if (!added) {
    core::SingletonRegistry::AddResetHook([] { ++resets; });
    added = true;
  }
  int before = resets;
  core::SingletonRegistry::ResetAll();
  core::SingletonRegistry::ResetAll();
  EXPECT_EQ(resets, before + 2);
}

}  // namespace
