#pragma once
// Furniture and machines that open and close: a tap opens or closes the item, through the
// frame animation of its front mask when it has one. Open, it takes the "Open" collision box,
// accepts items on its platforms and lets the items inside be touched; closed, the "Close"
// box, and the items inside lose their colliders.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace items {

class ContainerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ContainerItem, BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };
  enum class Anim : int32_t { Static = 0, Open = 1, Close = 2 };

  // ---- fields ----
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;
  engine::Ref<core::FrameAnimation> frameAnim;
  State state = State::Close;
  // The animation now running.
  Anim anim = Anim::Static;

  // ---- virtual operations added ----
  virtual void SetState(State val);
  virtual void SetOpenColl();
  virtual void SetCloseColl();

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: a container runs no move, drag or zoom animation.
  void LateUpdate() override;
  // Silent at touch down: the open and close sounds speak for it.
  void PlayClickSound() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Entry 0 of the click sounds for opening, entry 1 for closing; nothing with fewer than two.
  void PlayOCSound(bool isOpen);
};

}  // namespace items
