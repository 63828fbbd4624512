#pragma once
// A sliding door: a tap slides the whole model 3.74 to the right or back to the left in one
// second. Which side it stands on is saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class SlidingDoorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SlidingDoorItem, BaseItem)

 public:
  // Local x of the model when the door stands right; it stands left at 0.
  static constexpr float RIGHT_POSITION = 3.74f;

  enum class State : int32_t { Left = 0, Right = 1 };
  enum class Anim : int32_t { Static = 0, MoveRight = 1, MoveLeft = 2 };

  State state = State::Left;
  Anim anim = Anim::Static;
  // Seconds of the running move; a move lasts one.
  float animTimer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the slide: the door is not moved by the item base.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
};

}  // namespace items
