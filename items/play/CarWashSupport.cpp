/*
 * Checks a wash machine's saved state and hangs the kind's effect on its model, giving 0 for a
 * state out of range and null when there is no effect to show.
 */
#include "items/play/CarWashSupport.h"

#include <string>

#include "core/GamePoolManager.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/PathConst.h"
#include "items/framework/BaseItem.h"

namespace play {

namespace {
// The effect point sorts just in front of the part it sits on.
constexpr float EFC_Z = -0.00025f;
}  // namespace

int32_t RestoredWashState(const items::BaseItem& item, int32_t saved, int32_t last) {
  // Both ends count: with `last` 2, a saved 2 is kept, while 3 and -1 become 0.
  if (saved >= 0 && saved <= last) return saved;
  const scene::ItemData* kind = item.itemData();
  core::Trace::LogError("物件" + (kind ? kind->id : std::string()) + " 状态" + std::to_string(saved) + "无效");
  return 0;
}

bool HasWashEffect(const items::BaseItem& item) {
  const scene::ItemData* kind = item.itemData();
  return kind && !kind->dragEfc.empty();
}

engine::Node* SpawnWashEffect(const items::BaseItem& item, engine::Node* efcTrans) {
  if (!efcTrans || !HasWashEffect(item)) return nullptr;
  core::ZPTransform::SetLocalZ(efcTrans, EFC_Z);
  engine::Node* efc = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + item.itemData()->dragEfc);
  if (!efc) return nullptr;
  efc->SetParent(efcTrans, false);
  // A pooled node can still carry the transform of its last use, so all three parts are set again
  // once it has its parent.
  efc->SetLocalPosition(engine::Vector3::Zero());
  efc->SetLocalEulerAngles(engine::Vector3::Zero());
  efc->SetLocalScale(engine::Vector3::One());
  return efc;
}

}  // namespace play
