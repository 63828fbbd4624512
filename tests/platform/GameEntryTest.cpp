/*
 * Checks the life of the service hub: which components it registers, how they are looked up,
 * ticked and shut down, and how the base component controls game time and engine settings. Tests
 * build a hub with MakeHub, reach its parts through GameEntry and advance the engine with Frames.
 * Probe components write their ticks and shutdowns into a shared journal, so the order between
 * components can be compared as one list. The registry holds one component per class, in the order
 * of registration, and that order also governs ticking and shutdown.
 */
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/base/BaseComponent.h"
#include "platform/base/ComponentCenter.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/setting/SettingComponent.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::BaseComponent;
using platform::GameEntry;
using platformtest::PlatformTest;

// Shared by all probes so that their entries interleave in real order; SetUp empties it, since it
// outlives a single test.
std::vector<std::string> journal;

// A service component that writes its ticks and shutdown into the journal.
class Probe : public platform::ComponentBase {
  ENGINE_COMPONENT_NO_FIELDS(Probe, platform::ComponentBase)

 public:
  // The entry is written before onTick runs, so anything the callback sets off comes after this
  // tick in the journal.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
    journal.push_back(tag + " tick");
    lastElapse = elapseSeconds;
    lastReal = realElapseSeconds;
    if (onTick) onTick();
  }
  void Shutdown() override { journal.push_back(tag + " shutdown"); }
  std::string tag = "probe";
  float lastElapse = -1.0f;
  float lastReal = -1.0f;
  std::function<void()> onTick;
};

// A class of its own, because a second plain Probe would be ignored by the registry.
class OtherProbe : public Probe {
  ENGINE_COMPONENT_NO_FIELDS(OtherProbe, Probe)
};

class GameEntryTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    journal.clear();
  }
  // The configure callback receives the hub node while the hub is being built, which lets a test
  // add components or set values early.
  engine::Node* MakeHub(const std::function<void(engine::Node*)>& configure = nullptr) {
    platform::ComponentCenterOptions options;
    options.configure = configure;
    return platform::CreateComponentCenter(options);
  }
};

TEST_F(GameEntryTest, HubRegistersAndPublishesTheStandardComponents) {
  engine::Node* hub = MakeHub();
  EXPECT_EQ(GameEntry::GetRegisteredComponentNames(),
            (std::vector<std::string>{"BaseComponent", "EventComponent", "LocalizationComponent", "SettingComponent"}));
  EXPECT_EQ(GameEntry::ComponentCenterGo().Get(), hub);
  EXPECT_EQ(GameEntry::Base().Get(), hub->GetComponent<BaseComponent>());
  EXPECT_EQ(GameEntry::Event().Get(), hub->GetComponent<platform::EventComponent>());
  EXPECT_EQ(GameEntry::Setting().Get(), hub->GetComponent<platform::SettingComponent>());
  EXPECT_EQ(GameEntry::Localization().Get(), hub->GetComponent<platform::LocalizationComponent>());
  // These two accessors give null, as the default hub has no such components.
  EXPECT_TRUE(GameEntry::Antiaddiction().IsNull());
  EXPECT_TRUE(GameEntry::Ad().IsNull());
  EXPECT_EQ(GameEntry::GetGfComponent(platform::EventComponent::StaticType()).Get(),
            hub->GetComponent<platform::EventComponent>());
  // Looking up a class that the hub lacks gives a null reference, not a failure.
  EXPECT_TRUE(GameEntry::GetGfComponent(Probe::StaticType()).IsNull());
}

TEST_F(GameEntryTest, TheSecondComponentOfAClassIsIgnored) {
  platform::EventComponent* second = nullptr;
  engine::Node* hub = MakeHub([&](engine::Node* node) { second = node->AddComponent<platform::EventComponent>(); });
  platform::EventComponent* first = hub->GetComponent<platform::EventComponent>();
  ASSERT_NE(first, second);
  EXPECT_EQ(GameEntry::Event().Get(), first);
  // An explicit registration is refused as well: the table stays at four entries and Event() keeps
  // the first component.
  GameEntry::RegisterComponent(second);
  EXPECT_EQ(GameEntry::GetRegisteredComponentNames().size(), 4u);

  // Only the registered pool is delivered each frame.
  int32_t firstDeliveries = 0;
  int32_t secondDeliveries = 0;
  struct Args : platform::GlobalEventArgs {
    int32_t Id() const override { return platform::EventIdFor<Args>(); }
    void Clear() override {}
  };
  // The handler is a plain function pointer and cannot capture, so the counter it raises is
  // reached through this static pointer, which is switched before each half of the test.
  static int32_t* counter = nullptr;
  auto handler = platform::EventHandler<platform::GlobalEventArgs>::Of(
      +[](engine::Object*, platform::GlobalEventArgs&) { ++*counter; });
  counter = &firstDeliveries;
  first->Subscribe(platform::EventIdFor<Args>(), handler);
  first->Fire(nullptr, std::make_unique<Args>());
  Frames(2);
  counter = &secondDeliveries;
  second->Subscribe(platform::EventIdFor<Args>(), handler);
  second->Fire(nullptr, std::make_unique<Args>());
  Frames(2);
  EXPECT_EQ(firstDeliveries, 1);
  EXPECT_EQ(secondDeliveries, 0);
  // The event is still waiting in the second pool, as no tick ever reached it.
  EXPECT_EQ(second->GetEventCount(), 1);
}

TEST_F(GameEntryTest, ALaterComponentIsTickedFromTheNextFrameAfterTheStandardOnes) {
  engine::Node* hub = MakeHub();
  Frames(1);
  engine::Node* child = engine::Node::Create("Child", hub);
  Probe* late = child->AddComponent<Probe>();
  late->tag = "late";
  OtherProbe* later = child->AddComponent<OtherProbe>();
  later->tag = "later";
  // Found during a tick: registered at once, ticked only from the next frame.
  late->onTick = [&] {
    // The look-up itself registers the component, in the middle of a tick. It succeeds the first
    // time, so the callback then removes itself.
    if (GameEntry::GetCustomComponent<OtherProbe>()) late->onTick = nullptr;
  };
  // This look-up puts the late probe into the table between frames, so the next frame ticks it.
  EXPECT_EQ(GameEntry::GetCustomComponent<Probe>().Get(), late);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"late tick"}));
  Frames(1);
  // The first frame gave only "late tick", because OtherProbe was registered during it; the second
  // frame ticks both.
  EXPECT_EQ(journal, (std::vector<std::string>{"late tick", "late tick", "later tick"}));
  const std::vector<std::string> names = GameEntry::GetRegisteredComponentNames();
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[4], "Probe");
  EXPECT_EQ(names[5], "OtherProbe");
}

TEST_F(GameEntryTest, LookUpsSkipInactiveChildrenAndReportMissingOnes) {
  engine::Node* hub = MakeHub();
  engine::Node* hidden = engine::Node::Create("Hidden", hub);
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  // GetGfComponent stays silent when nothing is found, while GetCustomComponent logs the missing
  // class. The error count has to be checked between the two calls.
  EXPECT_TRUE(GameEntry::GetGfComponent<Probe>().IsNull());
  EXPECT_EQ(CountAtLeast(engine::LogLevel::Error), 0);
  EXPECT_TRUE(GameEntry::GetCustomComponent<Probe>().IsNull());
  EXPECT_EQ(CountExact("Component Probe is null."), 1);
  // Once active, the same child is found, so the earlier miss was not remembered.
  hidden->SetActive(true);
  EXPECT_FALSE(GameEntry::GetGfComponent<Probe>().IsNull());
}

TEST_F(GameEntryTest, TicksCarryScaledAndRealFrameTime) {
  engine::Node* hub = MakeHub();
  Probe* probe = hub->AddComponent<Probe>();
  GameEntry::RegisterComponent(probe);
  GameEntry::Base()->SetGameSpeed(0.5f);
  Frames(1);
  // A frame lasts 1/60 s here: at half speed the scaled time is 1/120 s, while the real time stays
  // 1/60 s.
  EXPECT_FLOAT_EQ(probe->lastElapse, 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(probe->lastReal, 1.0f / 60.0f);
  GameEntry::Base()->PauseGame();
  Frames(1);
  // Pausing does not stop the ticks; they arrive with a scaled time of zero.
  EXPECT_FLOAT_EQ(probe->lastElapse, 0.0f);
  EXPECT_FLOAT_EQ(probe->lastReal, 1.0f / 60.0f);
}

TEST_F(GameEntryTest, PauseResumeAndGameSpeed) {
  MakeHub();
  BaseComponent* base = GameEntry::Base().Get();
  struct Step {
    std::function<void()> act;
    float speed;
    bool paused;
  };
  // The steps build on each other and must stay in order. Speed 2 is remembered by the first pause
  // and restored by the resume, a second resume changes nothing, and -3 is clamped to 0, which
  // counts as paused.
  const Step steps[] = {
      {[&] { base->SetGameSpeed(2.0f); }, 2.0f, false},
      {[&] { base->PauseGame(); }, 0.0f, true},
      {[&] { base->PauseGame(); }, 0.0f, true},  // keeps the speed the first pause remembered
      {[&] { base->ResumeGame(); }, 2.0f, false},
      {[&] { base->ResumeGame(); }, 2.0f, false},
      {[&] { base->SetGameSpeed(-3.0f); }, 0.0f, true},
      {[&] { base->ResetNormalGameSpeed(); }, 1.0f, false},
  };
  int32_t i = 0;
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(base->GetGameSpeed(), s.speed) << "step " << i;
    // The engine's time scale has to follow the component's speed at every step.
    EXPECT_EQ(engine::Time::GetTimeScale(), s.speed) << "step " << i;
    EXPECT_EQ(base->IsGamePaused(), s.paused) << "step " << i;
    ++i;
  }
  EXPECT_TRUE(base->IsNormalGameSpeed());
  // A stopped clock stops game time.
  base->PauseGame();
  const float before = engine::Time::GetTime();
  Frames(3);
  EXPECT_EQ(engine::Time::GetTime(), before);
}

TEST_F(GameEntryTest, RunSettingsReachTheEngine) {
  MakeHub([](engine::Node* node) {
    // Scene values of a base component set in the editor.
    BaseComponent* base = node->GetComponent<BaseComponent>();
    base->SetEditorLanguage(platform::Language::English);
    const engine::TypeInfo& type = BaseComponent::StaticType();
    // The field loaders require a context; these three fields are plain values, so it has no
    // assets to offer and ignores node references.
    struct NoAssets : engine::LoadContext {
      std::shared_ptr<engine::Asset> LoadAsset(const std::string&, const std::type_info&) override { return nullptr; }
      void DeferNodeRef(const std::string&, std::function<void(engine::Node*)>) override {}
    } ctx;
    std::string error;
    // A failed ASSERT inside the lambda leaves only the lambda; the hub is still built and the
    // checks below still run.
    ASSERT_TRUE(type.FindField("m_GameSpeed")->load(*base, 0.25, ctx, error));
    ASSERT_TRUE(type.FindField("m_RunInBackground")->load(*base, false, ctx, error));
    ASSERT_TRUE(type.FindField("m_NeverSleep")->load(*base, false, ctx, error));
  });
  // Exact comparison works because 0.25 has an exact binary form.
  EXPECT_EQ(engine::Time::GetTimeScale(), 0.25f);
  EXPECT_FALSE(engine::Application::GetRunInBackground());
  EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_TRUE(LoggedExact("公共组件中间版本：v3.5.8"));
  EXPECT_TRUE(LoggedExact("当前编辑器游戏语言为：English"));
  EXPECT_TRUE(LoggedExact("设置游戏速度为：0.25"));
  EXPECT_NE(platform::Utility::Json::GetJsonHelper(), nullptr);

  BaseComponent* base = GameEntry::Base().Get();
  // After start-up the setters reach the engine at once, without waiting for a frame.
  base->SetRunInBackground(true);
  base->SetNeverSleep(true);
  EXPECT_TRUE(engine::Application::GetRunInBackground());
  EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(GameEntryTest, ShutdownRunsInTableOrderAndTakesTheHubNode) {
  engine::Node* hub = MakeHub();
  Probe* a = hub->AddComponent<Probe>();
  a->tag = "a";
  OtherProbe* b = hub->AddComponent<OtherProbe>();
  b->tag = "b";
  // Registered in the reverse of the order in which they were added, so the journal shows that the
  // table decides and not the node's component list.
  GameEntry::RegisterComponent(b);
  GameEntry::RegisterComponent(a);
  engine::Ref<engine::Node> hubRef(hub);
  // Destroy takes effect at the end of the frame, so the hub still gets one full tick.
  engine::Object::Destroy(GameEntry::Base()->GetNode());
  journal.clear();
  Frames(1);
  // The frame's tick runs before the end-of-frame destruction.
  EXPECT_EQ(journal, (std::vector<std::string>{"b tick", "a tick", "b shutdown", "a shutdown"}));
  EXPECT_FALSE(hubRef);
  EXPECT_TRUE(GameEntry::GetRegisteredComponentNames().empty());
  // The published accessors are emptied along with the table, so they do not point at destroyed
  // components.
  EXPECT_TRUE(GameEntry::Event().IsNull());
}

TEST_F(GameEntryTest, BaseShutdownDestroysTheHub) {
  engine::Node* hub = MakeHub();
  engine::Ref<engine::Node> hubRef(hub);
  GameEntry::Base()->Shutdown();
  // Shutdown only asks for the destruction; a frame has to pass before the node is gone.
  Frames(1);
  EXPECT_FALSE(hubRef);
}

TEST_F(GameEntryTest, TheHubSurvivesSceneLoadsAndGoesLast) {
  engine::Node* hub = MakeHub();
  engine::Ref<engine::Node> hubRef(hub);
  // An ordinary root node for comparison: the scene load must remove it and leave the hub.
  engine::Ref<engine::Node> bootOther(engine::Node::Create("BootOther"));
  engine::Ref<engine::Node> gameRoot;
  eng->RegisterScene(1, "Game", [&] {
    gameRoot = engine::Node::Create("GameRoot");
    return true;
  });
  Frames(1);
  // BootOther was created after the hub, yet the hub is the last root once a frame has run.
  EXPECT_EQ(eng->GetRoots().back().get(), hub);
  ASSERT_TRUE(eng->LoadScene(1));
  Frames(2);
  EXPECT_TRUE(hubRef);
  EXPECT_FALSE(bootOther);
  EXPECT_TRUE(gameRoot);
  EXPECT_EQ(GameEntry::Event().Get(), hub->GetComponent<platform::EventComponent>());
}

}  // namespace
