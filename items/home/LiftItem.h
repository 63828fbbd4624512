#pragma once
// A spring lift: each tap moves the lift and its platform to the next of three heights (0,
// 0.3, 0.6, then back to 0) at one unit a second, the springs stretching with the height.
// Items on the platform ride along. The height is saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class LiftItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LiftItem, BaseItem)

 public:
  static constexpr float HEIGHT_0 = 0.0f;
  static constexpr float HEIGHT_1 = 0.3f;
  static constexpr float HEIGHT_2 = 0.6f;
  static constexpr float SCALE_0 = 1.0f;
  static constexpr float SCALE_1 = 1.1f;
  static constexpr float SCALE_2 = 1.2f;
  // Units a second.
  static constexpr float SPEED = 1.0f;

  enum class Anim : int32_t { Static = 0, MoveToHeight1 = 1, MoveToHeight2 = 2, MoveToHeight0 = 3 };
  enum class State : int32_t { Height0 = 0, Height1 = 1, Height2 = 2 };

  engine::Ref<engine::Node> lift;
  engine::Ref<engine::Node> spring1;
  engine::Ref<engine::Node> spring2;
  float curY = 0.0f;
  float curScale = SCALE_0;
  Anim anim = Anim::Static;
  // Set when a move ends.
  State state = State::Height0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the lift's move: the lift is not moved by the item base.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The lift and the first platform, which carries the items, at local y.
  void SetLiftY(float y);
  void SetSpringScaleY(float val);
};

}  // namespace items
