#pragma once
// The cat machine: a tap slides its door open to the right or shut again, and opens or shuts
// the cat box behind it with it.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "items/framework/BaseItem.h"

namespace items::care {

class CatMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CatMachineItem, BaseItem)

 public:
  // The door's local x when open.
  static constexpr float OPEN_POSITION = 1.42f;
  // Seconds the door takes to slide.
  static constexpr float SLIDE_TIME = 1.0f;

  enum class State : int32_t { Close = 0, Open = 1 };
  enum class Anim : int32_t { Static = 0, Open = 1, Close = 2 };

  // ---- fields, in order ----
  State state = State::Close;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: the machine only slides its door.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

 private:
  void SetModelX(float x);
};

}  // namespace items::care
