/*
 * Builds an engine with a fixed step of 1/60 s and seed 1 for a test, and drops it when the test
 * ends. The probe type goes into the type registry before the engine is made. Its data fields are
 * reflected, and its hooks copy what those fields and the node's parent look like at that moment,
 * so a test can later tell whether loading filled them before or after the hooks ran. Warnings and
 * errors can be collected alongside.
 */
#pragma once
// Shared pieces of the resource, prefab and pool tests: a fresh engine on the fixture
// content folder, a log catcher and a test component with one field of each kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Reflect.h"
#include "engine/TextAsset.h"

namespace assets_test {

inline std::string DataDir() { return SP_TEST_DATA_DIR; }

// Every log line while alive.
class LogCatcher {
 public:
  // The listener captures this object's address, so a catcher has to stay where it was built.
  // Lines below Warning are dropped.
  LogCatcher() {
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warning) lines.push_back(line);
    });
  }
  ~LogCatcher() { engine::Log::SetListener(nullptr); }
  // Lines holding every one of the words.
  int32_t Count(const std::vector<std::string>& words) const {
    int32_t n = 0;
    for (const std::string& l : lines) {
      // The words may stand in any order but must share one line. An empty list matches every
      // line, so it gives the total.
      bool all = true;
      for (const std::string& w : words) all = all && l.find(w) != std::string::npos;
      if (all) ++n;
    }
    return n;
  }
  std::string All() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  std::vector<std::string> lines;
};

// Records what it saw when its hooks ran.
class ProbeBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(ProbeBehaviour, engine::Behaviour)

 public:
  int32_t count = 0;
  float speed = 0.0f;
  std::string label;
  engine::Vector3 offset;
  engine::Color tint;
  bool flag = false;
  engine::Ref<engine::Node> target;
  engine::Ref<ProbeBehaviour> peer;
  engine::Ref<engine::Node> self;
  std::vector<engine::Ref<engine::Node>> points;
  std::shared_ptr<engine::TextAsset> text;

  // Seen in the hooks.
  int32_t awakeCalls = 0;
  int32_t enableCalls = 0;
  int32_t disableCalls = 0;
  // Starts at -1 so that a test can tell "Awake did not run" from "Awake saw a count of 0".
  int32_t countAtAwake = -1;
  std::string labelAtAwake;
  bool targetAtAwake = false;
  bool peerAtAwake = false;
  bool textAtAwake = false;
  std::string parentAtEnable;
  std::string parentAtDisable;

  void Awake() override {
    ++awakeCalls;
    countAtAwake = count;
    labelAtAwake = label;
    targetAtAwake = static_cast<bool>(target);
    peerAtAwake = static_cast<bool>(peer);
    textAtAwake = text != nullptr;
  }
  void OnEnable() override {
    ++enableCalls;
    engine::Node* p = GetNode()->GetParent();
    parentAtEnable = p ? p->GetName() : "";
  }
  void OnDisable() override {
    ++disableCalls;
    engine::Node* p = GetNode()->GetParent();
    parentAtDisable = p ? p->GetName() : "";
  }
};

// The fields written by the hooks are left out, so what they recorded stays apart from the
// reflected data.
inline void ProbeBehaviour::Reflect(engine::TypeBuilder<ProbeBehaviour>& t) {
  t.Field("count", &ProbeBehaviour::count)
      .Field("speed", &ProbeBehaviour::speed)
      .Field("label", &ProbeBehaviour::label)
      .Field("offset", &ProbeBehaviour::offset)
      .Field("tint", &ProbeBehaviour::tint)
      .Field("flag", &ProbeBehaviour::flag)
      .Field("target", &ProbeBehaviour::target)
      .Field("peer", &ProbeBehaviour::peer)
      .Field("self", &ProbeBehaviour::self)
      .Field("points", &ProbeBehaviour::points)
      .Field("text", &ProbeBehaviour::text);
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TypeRegistry::Register<ProbeBehaviour>();
    engine::EngineOptions opts;
    opts.fixedDeltaTime = 1.0f / 60.0f;
    opts.seed = 1;
    opts.contentDir = ContentDir();
    eng = std::make_unique<engine::Engine>(opts);
  }
  void TearDown() override { eng.reset(); }
  // Called from SetUp rather than a constructor, so a derived fixture's override takes effect.
  virtual std::string ContentDir() { return DataDir(); }

  std::unique_ptr<engine::Engine> eng;
};

}  // namespace assets_test
