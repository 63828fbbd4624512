#pragma once
// A tap shows or hides one part of the item: the model child named by the kind's script
// parameters (a jack in its box, a flame on a stove).
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class ClickShowItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickShowItem, BaseItem)

 public:
  enum class State : int32_t { Hide = 0, Show = 1 };

  // ---- fields ----
  // A new item starts hidden without touching the part: the model decides its first look.
  State state = State::Hide;

  // ---- virtual operations added ----
  virtual void SetState(State val);

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Silent: the tap plays its own sounds.
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // With exactly two quick-click sounds: entry 1 once shown, entry 0 once hidden.
  void PlayChangeSound();

 private:
  engine::Ref<engine::Node> part;
};

}  // namespace items
