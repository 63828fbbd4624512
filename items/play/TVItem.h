#pragma once
// Televisions. The channel sets step through the pictures of the screen "Light" on each
// tap, the last one wrapping to the first; the animated set freezes or resumes the screen's
// frame animation. The state is saved.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

class TVItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TVItem, BaseItem)

 public:
  // The screen and the channel shown, 0-based.
  engine::Ref<engine::Node> display;
  int32_t index = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Below 0 the last channel, at or past the count the first; the screen shows it.
  void SetDisplay(int32_t value);
};

// A television with a button "Btn" shown pressed while the finger is down.
class TVCItem : public TVItem {
  ENGINE_COMPONENT_NO_FIELDS(TVCItem, TVItem)

 public:
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

class TVBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TVBItem, BaseItem)

 public:
  engine::Ref<core::FrameAnimation> frameAnim;
  // 0 the animation runs; k >= 1 it is frozen on frame k - 1.
  int32_t state = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(int32_t value);
};

}  // namespace items
