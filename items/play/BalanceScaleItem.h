#pragma once
// A balance scale whose beam tips towards the heavier of its two pans; a pan weighs the sizes
// of the items put on it. Nothing is saved: the beam starts level when a place opens.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class BalanceScalePlatformItem;

class BalanceScaleItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BalanceScaleItem, items::BaseItem)

 public:
  enum class State : int32_t { Blance = 0, Left = 1, Right = 2 };

  static constexpr float LEFT_ANGLE = 5.0f;
  static constexpr float RIGHT_ANGLE = -5.0f;
  // Degrees per second.
  static constexpr float SPEED = 20.0f;
  // Pans closer in weight than this balance.
  static constexpr float BALANCE_GAP = 0.1f;
  // The pole turns this many times the beam's angle.
  static constexpr float POLE_FACTOR = 6.0f;

  // ---- fields ----
  engine::Ref<engine::Node> pole;
  engine::Ref<engine::Node> dish;
  engine::Ref<engine::Node> leftPoint;
  engine::Ref<engine::Node> rightPoint;
  engine::Ref<BalanceScalePlatformItem> leftPlatform;
  engine::Ref<BalanceScalePlatformItem> rightPlatform;
  State state = State::Blance;
  float poleAngle = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;

  void ResetPoleAngle();
  // The pans ride on the beam's ends.
  void ResetChairPosition();
};

// A pan of the balance scale: "left" or "right" by its kind's script parameters.
class BalanceScalePlatformItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BalanceScalePlatformItem, items::BaseItem)

 public:
  // ---- fields ----
  float weight = 0.0f;

  // ---- overrides ----
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;

 private:
  // What each item weighed when put on: an item may change its size while it lies there.
  struct Load {
    engine::Ref<items::BaseItem> item;
    float weight = 0.0f;
  };
  std::vector<Load> loads;
};

}  // namespace play
