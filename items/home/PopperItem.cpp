/*
 * Creates one popcorn piece per call at a random spot near the machine, then attaches it and sorts
 * the depth order.
 */
#include "items/home/PopperItem.h"

#include "engine/Random.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

void PopperItem::LateUpdate() {}

void PopperItem::CreatePopcorn() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty()) return;
  const engine::Vector3 at = GetPosition();
  // For a machine at x = 2 the piece appears between 1.61 and 2.36, and never below the machine's
  // own y.
  const float x = engine::Random::Range(MIN_X, MAX_X);
  const float y = engine::Random::Range(0.0f, MAX_Y);
  BaseItem* piece = scene::Scene::Instance().CreateItem(kind->createIds.front(), at.x + x, at.y + y, 0);
  if (!piece) return;
  AttachItem(piece, DepthType::Back, AttachType::Place, false);
  if (depthSystem) depthSystem->SortBaseNode();
}

}  // namespace items
