#pragma once
// The treadmill has three speeds, stepped by taps. While something stands on its belt the
// belt runs at that speed, the standing place sways to and fro, a three-digit display shows
// 40, 80 or 120, and a plump pet walking on it turns slim every two seconds of belt time.
#include <array>
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class TreadmillItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreadmillItem, items::BaseItem)

 public:
  enum class State : int32_t { A = 0, B = 1, C = 2 };

  // The sway reaches this far either side of rest.
  static constexpr float MAX_DIF = 0.1f;
  // Belt time between two slimming checks.
  static constexpr float THIN_TIME = 2.0f;

  State state = State::A;
  float speed = 1.0f;
  engine::Ref<core::FrameAnimation> trackAnim;
  float trackAnimOriginalSpeed = 0.0f;
  engine::Vector2 originalPlatformPos;
  float curDifX = 0.0f;
  float curDifY = 0.0f;
  bool isMoveRight = true;
  float stayTimer = 0.0f;
  engine::Ref<engine::Node> numTrans;
  std::array<engine::Ref<engine::SpriteRenderer>, 3> numRenders;
  engine::Ref<core::SpriteAssets> spriteAssets;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(int32_t value);
  void UpdateNumber();
  void SetNumber(int32_t num, engine::Node* numNode);
  void SetPlatformLocalPosition(float x, float y);

 private:
  bool numRendersTaken = false;
  void Sway(float dt);
  void Slim(float dt);
};

}  // namespace play
