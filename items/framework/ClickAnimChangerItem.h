#pragma once
// A tap plays the model's two-state frame animation (a book opening, a till drawer) and
// switches the collision box to the new state's at once.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace items {

class ClickAnimChangerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickAnimChangerItem, BaseItem)

 public:
  enum class State : int32_t { A = 0, B = 1 };

  // ---- fields ----
  engine::Ref<core::FrameAnimation> frameAnim;
  // A new changer starts as A without touching its collider: one restored in A keeps the
  // model's own box until its first change.
  State state = State::A;

  // ---- virtual operations added ----
  virtual void SetState(State val);

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // No list: "sound_btn_1"; one entry: that one; two or more: entry 1 in B, entry 0 in A.
  void PlayQuicklyClickSound() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

 private:
  engine::Ref<engine::Node> state1;
  engine::Ref<engine::Node> state2;
};

}  // namespace items
