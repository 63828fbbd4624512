#pragma once
// Cotton candy: a stick held against the cotton-candy machine grows a candy of a random look
// in two seconds of contact, the machine spinning meanwhile; a part-grown candy keeps its size
// and look and grows on when brought back.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"
#include "items/home/CottonCandyMakerItem.h"

namespace items {

class CottonCandyItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CottonCandyItem, BaseItem)

 public:
  // Growth per second of contact.
  static constexpr float GROW_SPEED = 0.5f;

  // ---- fields ----
  int32_t cottonCandyIndex = -1;
  bool isMaking = false;
  // 0 a bare stick, 1 a full candy.
  float progress = 0.0f;
  // The machines touched during this drag.
  std::vector<engine::Ref<CottonCandyMakerItem>> collItemList;
  engine::Ref<engine::Node> cottonCandy;
  engine::Ref<core::SpriteAssets> spriteAssets;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemTriggerEnter(ColliderData collData) override;
  void OnItemTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  bool CanEat() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetCottonCandyIndex(int32_t val);
  // The candy's size, and the collision box that grows with it.
  void SetProgress(float val);
};

}  // namespace items
