// The prefab reader: bytes as a ".prefab" file, parsed against every component type the game
// registers, then built into a live tree in a headless engine and destroyed. A refused file
// is null with a log line; a parsed one builds a tree of at least its described nodes, with
// finite transforms, and leaves the game's clock running at a finite speed.
#include <cmath>
#include <memory>

#include "core/CoreBehaviourTypes.h"
#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "platform/boot/BootScenes.h"
#include "scene/mapview/MapScenery.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/LogCount.h"

namespace {

// The types the game's scenes register before they load their layouts.
void SetUp() {
  core::RegisterCoreTypes();
  core::RegisterCoreBehaviourTypes();
  platform::RegisterPlatformTypes();
  scene::RegisterMapSceneryTypes();
}

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Nodes in the tree; each one's transform is checked on the way.
int32_t CountNodes(const engine::Node& node) {
  SP_FUZZ_CHECK(Finite(node.GetLocalPosition()) && Finite(node.GetLocalEulerAngles()) &&
                Finite(node.GetLocalScale()));
  int32_t n = 1;
  for (int32_t i = 0; i < node.GetChildCount(); ++i) n += CountNodes(*node.GetChild(i));
  return n;
}

void Run(fuzz::Input input) {
  fuzz::LogCount log;
  const std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Parse("fuzz/layout", fuzz::AsText(input));
  if (!prefab) {
    SP_FUZZ_CHECK(log.Errors() > 0);
    return;
  }
  SP_FUZZ_CHECK(prefab->GetNodeCount() >= 1);

  // A fresh engine for each input: nothing one layout's behaviours leave behind reaches the next.
  engine::Engine eng;
  engine::Node* root = prefab->Instantiate();
  SP_FUZZ_CHECK(root != nullptr);
  // Behaviours may add nodes of their own as they wake, never take described ones away.
  SP_FUZZ_CHECK(CountNodes(*root) >= prefab->GetNodeCount());
  SP_FUZZ_CHECK(std::isfinite(engine::Time::GetTimeScale()));
  eng.DestroyAllNodes();
}

}  // namespace

SP_FUZZ_TARGET(prefab, Run, SetUp);
