#pragma once
// A bush to hide things in: a tap slides its leaves aside in one second, uncovering the items
// inside, or back over them, when they can no longer be touched. The state is saved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class BushItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BushItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // ---- fields ----
  // The model as built shows the open bush.
  State state = State::Open;
  engine::Ref<engine::Node> endPoint;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float startX = 0.0f;
  float endX = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  // The leaves (front mask) and the collider's offset at local x `val`.
  void SetMaskLocalX(float val);

 private:
  float EndPointX() const;
};

}  // namespace play
