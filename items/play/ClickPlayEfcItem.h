#pragma once
// A switch for the kind's drag effect and drag sound: a tap starts both looping, the next
// one stops them. Touching and dragging leave them as they are. The state is saved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class ClickPlayEfcItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickPlayEfcItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  static constexpr float DRAG_EFFECT_Z = -0.0004f;

  State state = State::Close;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PlayDragEffect(float z, int32_t sortType) override;
  void StopDragEffect() override;
  void PlayDragSound() override;
  void StopDragSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

 private:
  void StartLoop();
  void StopLoop();
};

}  // namespace play
