#pragma once
// Modelling clay that a tap reshapes between two shapes, and that shows a third shape while
// it sits in its mould. The tapped shape is saved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class PlasticineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PlasticineItem, items::BaseItem)

 public:
  enum class State : int32_t { State1 = 0, State2 = 1 };

  // ---- fields ----
  State state = State::State1;
  bool isPutInBox = false;
  engine::Ref<engine::Node> placeState;
  engine::Ref<engine::Node> state1;
  engine::Ref<engine::Node> state2;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void OnAttachItemComplete(bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;
  void OnReleaseAttachItem(items::BaseItem* oldParent) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // In its mould (a parent whose first place type is the clay's) only the mould shape shows;
  // else the tapped one. The collider takes the shown shape's.
  void CheckState();
  bool IsPlaced() const;
};

}  // namespace play
