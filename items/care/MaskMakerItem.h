#pragma once
// The mask maker: each option button cycles through its pictures; confirm makes a mask of the
// chosen pictures, runs the lamp for 3 s and then carries the mask along the belt for 3 s.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/care/ConveyorBelt.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class MaskMakerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MaskMakerItem, BaseItem)

 public:
  // The belt's end for the masks it carries.
  static constexpr float MAX_CHILD_X = 4.7f;
  static constexpr float LAMP_TIME = 3.0f;
  // The belt runs three quarters of a length.
  static constexpr float BELT_RUN = 0.75f;
  // The options a mask takes.
  static constexpr int32_t MASK_OPTIONS = 4;

  enum class Anim : int32_t { None = 0, Running = 1 };
  enum class AnimStage : int32_t { Stage1 = 0, Stage2 = 1, Stage3 = 2 };

  // ---- fields ----
  Anim anim = Anim::None;
  AnimStage animStage = AnimStage::Stage1;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> btnConfirm;
  engine::Ref<engine::Node> btns;
  std::vector<engine::Ref<core::SpriteAssets>> optionAssets;
  std::vector<engine::Ref<engine::SpriteRenderer>> optionSprites;
  std::vector<int32_t> optionIndexs;
  ConveyorBelt belt;
  engine::Ref<core::FrameAnimation> lampAnim;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void InitIcons();
  // A picture index past the option's pictures wraps to the first.
  void SetIcon(int32_t optionIndex, int32_t iconIndex);
  void CreateMask();

 private:
  // The option's picture at `iconIndex`, or null.
  std::shared_ptr<engine::Sprite> OptionSprite(size_t optionIndex, int32_t iconIndex) const;
  int32_t OptionCount(size_t optionIndex) const;
  bool AtCreateLimit() const;
};

}  // namespace items::care
