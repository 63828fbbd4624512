#pragma once
// The surgical lamp: a tap switches it; it lights once its head has swung open and goes dark
// at once when switched off, telling the scene through "game.open_close_lamp".
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class OperationLampItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(OperationLampItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Close = 1, Open = 2 };
  enum class State : int32_t { Close = 0, Open = 1 };

  Anim anim = Anim::Static;
  State state = State::Close;
  engine::Ref<engine::Node> lightTrans;
  // First frame closed, last frame open.
  engine::Ref<core::FrameAnimation> frameAnim;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The lamp on or off, its shape and light to match, the scene told; with `isChangeAnim`
  // the head shows its open or closed frame at once.
  void SetState(State val, bool isChangeAnim);
  // The kind's light strength (its scriptParams); 0, logged, when that is not a number.
  float LightStrength() const;
};

}  // namespace items::care
