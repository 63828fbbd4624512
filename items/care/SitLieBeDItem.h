#pragma once
// The examination bed: its confirm button raises or lowers the backrest, turning the child on
// it between sitting and lying; it tells its body data display whether anyone is on it.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace items::care {

class BodyDataItem;

class SitLieBeDItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SitLieBeDItem, BaseItem)

 public:
  enum class State : int32_t { Lie = 0, Sit = 1 };
  // Extra height of the sit point.
  static constexpr float DIF_Y = 0.25f;
  // How far a seated child sinks below the lying place.
  static constexpr float SIT_Y = -0.852f;
  // A change takes a quarter of a second.
  static constexpr float CHANGE_SPEED = 4.0f;

  State state = State::Lie;
  engine::Ref<engine::Node> btnConfirm;
  bool isChanging = false;
  engine::Ref<core::FrameAnimation> backAnim;
  engine::Ref<core::FrameAnimation> frontAnim;
  engine::Ref<characters::CharacterItem> character;
  engine::Ref<BodyDataItem> bodyDataDisplayer;
  engine::Ref<engine::Node> sitPoint;
  engine::Ref<engine::Node> liePoint;
  float curY = 0.0f;
  float targetY = 0.0f;
  float timer = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: the bed only moves the child it is changing.
  void LateUpdate() override;
  bool CanSit(BaseItem* item) override;
  bool CanLie() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // A tap on the bed plays no click sound.
  void PlayQuicklyClickSound() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The backrest for `val` at once.
  void SetBedState(State val);
  // Tells the display whether the bed holds anything.
  void CheckDisplayerState();
  // The kind's first click sound before lying down, its second before sitting up.
  void PlayChangeSound();
};

}  // namespace items::care
