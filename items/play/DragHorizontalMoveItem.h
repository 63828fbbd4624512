#pragma once
// Sliders moved sideways by the finger within the configured world x bounds
// ("minX,maxX"). Once touched they keep their x in the record. The B slider also steps a
// frame animation of its child "Anim" through stages on a tap ("minX,maxX,stages") and keeps
// its stage.
#include <cstdint>
#include <string>
#include <vector>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

class DragHorizontalMoveItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DragHorizontalMoveItem, items::BaseItem)

 public:
  enum class State : int32_t { Open = 0, Close = 1 };

  bool isInited = false;
  float minX = 0.0f;
  float maxX = 0.0f;
  float lastTouchX = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
};

class DragHorizontalMoveBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DragHorizontalMoveBItem, items::BaseItem)

 public:
  enum class State : int32_t { Open = 0, Close = 1 };

  bool isInited = false;
  float minX = 0.0f;
  float maxX = 0.0f;
  float lastTouchX = 0.0f;
  bool isPlayAnim = false;
  int32_t curStage = 0;
  int32_t curFrame = 0;
  int32_t totalStage = 0;
  int32_t maxFrame = 0;
  int32_t eachFrame = 0;
  engine::Ref<core::FrameAnimation> anim;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Stage `val` (0 when outside the stages) and its resting frame, shown at once with
  // `changeAnim`.
  void SetStage(int32_t val, bool changeAnim);

 private:
  void SetStageFrame();
};

}  // namespace play
