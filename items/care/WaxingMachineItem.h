#pragma once
// The waxing machine: it buzzes while touched.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class WaxingMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaxingMachineItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Shake = 1 };
  // How far the model strays while it buzzes.
  static constexpr float SHAKE = 0.04f;

  // ---- fields, in order ----
  Anim anim = Anim::Static;
  engine::Vector3 originalPos;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace items::care
