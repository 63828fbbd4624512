#pragma once
// A lawn mower that shakes and turns its wheels while it is pushed about.
#include <vector>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace play {

class WeedingMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WeedingMachineItem, items::BaseItem)

 public:
  static constexpr float SHAKE = 0.01f;
  // Degrees per second; negative rolls forwards.
  static constexpr float TYRE_SPEED = -180.0f;

  // ---- fields ----
  float stayTime = 0.0f;
  engine::Vector3 originalPos;
  std::vector<engine::Ref<engine::Node>> tyres;
  float curTyreAngle = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
};

}  // namespace play
