/*
 * Puts the scenery behaviours on the nodes of the map. RegisterMapSceneryTypes only enters the
 * types in the registry; the two attach functions find nodes by name, one by prefix across the
 * switched-on tree, the other by exact name for the tapped decorations. Both add components
 * through Ensure, so attaching again makes no duplicates. No state is kept here between calls: the
 * caller holds the references to the buttons.
 */
#include "scene/mapview/MapScenery.h"

#include <string>
#include <vector>

#include "core/BlinkObject.h"
#include "core/Trace.h"
#include "engine/Node.h"
#include "engine/Reflect.h"
#include "scene/mapview/MapEditor.h"
#include "scene/mapview/MapViewBtnSunItem.h"
#include "scene/mapview/MapViewCableCar.h"
#include "scene/mapview/MapViewCar.h"
#include "scene/mapview/MapViewCarManager.h"
#include "scene/mapview/MapViewCat.h"
#include "scene/mapview/MapViewCharacter.h"
#include "scene/mapview/MapViewClock.h"
#include "scene/mapview/MapViewClound.h"
#include "scene/mapview/MapViewFlyItem.h"
#include "scene/mapview/MapViewSunMoon.h"
#include "scene/mapview/MapViewSwingItem.h"
#include "scene/mapview/MapViewTouchItemA.h"

namespace scene {

namespace {

// Searching backwards from position 0 can match only at the start of the text, so the rest is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

template <class T>
T* Ensure(engine::Node* node) {
  if (T* existing = node->GetComponent<T>()) return existing;
  return node->AddComponent<T>();
}

// A child of that name, else the first descendant of it (hierarchy order).
engine::Node* FindNamed(engine::Node* root, const std::string& name) {
  // A direct child wins even when a deeper node of the same name comes earlier in the hierarchy.
  if (engine::Node* child = root->FindChild(name)) return child;
  for (engine::Node* n : root->GetDescendants(true)) {
    if (n != root && n->GetName() == name) return n;
  }
  core::Trace::LogError("地图节点不存在 " + name);
  return nullptr;
}

}  // namespace

void RegisterMapSceneryTypes() {
  engine::TypeRegistry::Register<MapViewCharacter>();
  engine::TypeRegistry::Register<MapViewCat>();
  engine::TypeRegistry::Register<MapViewSunMoon>();
  engine::TypeRegistry::Register<MapViewBtnSunItem>();
  engine::TypeRegistry::Register<MapViewClock>();
  engine::TypeRegistry::Register<MapViewClound>();
  engine::TypeRegistry::Register<MapViewFlyItem>();
  engine::TypeRegistry::Register<MapViewCableCar>();
  engine::TypeRegistry::Register<MapViewCarManager>();
  engine::TypeRegistry::Register<MapViewCar>();
  engine::TypeRegistry::Register<MapViewSwingItem>();
  engine::TypeRegistry::Register<MapViewTouchItemA>();
  engine::TypeRegistry::Register<MapEditor>();
}

void AttachMapScenery(engine::Node* mainContent, bool isEnterFreeScene) {
  if (!mainContent || !mainContent->IsActiveSelf()) return;
  // Active nodes are judged within the map (the screen itself may not be shown yet): a node
  // counts when it and its ancestors up to mainContent are switched on.
  std::vector<engine::Node*> pending{mainContent};
  // Nodes are gathered first and given behaviours afterwards, so nodes a behaviour might add are
  // not visited.
  std::vector<engine::Node*> active;
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    active.push_back(node);
    const std::vector<engine::Node*> children = node->GetChildren();
    // Pushed last to first, so the first child is popped next. For A with children B and C, and D
    // under B, the order is A, B, D, C.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      // A child that is switched off is never pushed, which leaves out its whole subtree.
      if ((*it)->IsActiveSelf()) pending.push_back(*it);
    }
  }
  for (engine::Node* node : active) {
    const std::string& name = node->GetName();
    if (StartsWith(name, "Character")) {
      // Before the first visit the other "Character..." nodes still end in this branch and get
      // nothing.
      if (isEnterFreeScene || name == "CharacterC") Ensure<MapViewCharacter>(node);
    } else if (StartsWith(name, "Eye")) {
      Ensure<core::BlinkObject>(node);
    } else if (StartsWith(name, "Clound")) {
      Ensure<MapViewClound>(node);
    } else if (StartsWith(name, "Clock")) {
      Ensure<MapViewClock>(node);
    }
  }
}

MapSceneryButtons AttachMapSceneryButtons(engine::Node* mainContent, bool isSun) {
  MapSceneryButtons out;
  if (!mainContent) return out;
  if (engine::Node* n = FindNamed(mainContent, "Swing1")) out.swing1 = Ensure<MapViewSwingItem>(n);
  if (engine::Node* n = FindNamed(mainContent, "Swing2")) out.swing2 = Ensure<MapViewSwingItem>(n);
  if (engine::Node* n = FindNamed(mainContent, "BtnSun")) {
    MapViewBtnSunItem* btn = Ensure<MapViewBtnSunItem>(n);
    // The behaviour may not have started yet; the call then only stores the flag, and Start shows
    // the matching child.
    btn->IsSun(isSun);
    out.btnSun = btn;
  }
  for (size_t i = 0; i < out.touchItems.size(); ++i) {
    // Names count from 1 while the array counts from 0: "TouchItem1" fills entry 0.
    if (engine::Node* n = FindNamed(mainContent, "TouchItem" + std::to_string(i + 1))) {
      out.touchItems[i] = Ensure<MapViewTouchItemA>(n);
    }
  }
  return out;
}

}  // namespace scene
