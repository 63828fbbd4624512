#pragma once
// The stethoscope's box: folded on a surface, it unfolds while touched or held, showing the
// stethoscope and its tube; folding calls the stethoscope back into it at once.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items::care {

class StethoscopeItem;

class StethoscopeBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(StethoscopeBoxItem, BaseItem)

 public:
  enum class State : int32_t { None = 0, Fold = 1, Unfold = 2 };

  // ---- fields ----
  State state = State::None;
  engine::Ref<StethoscopeItem> stethoscope;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;

  // Unfolded while a character holds it, folded otherwise.
  void CheckState();
  void SetState(State val);

 private:
  // The item collider takes the place and size of the shape shown.
  void TakeShape(engine::Node* shape);
  bool HoldsStethoscope() const;
};

}  // namespace items::care
