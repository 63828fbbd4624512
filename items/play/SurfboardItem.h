#pragma once
// Surfboards take riders only while lying flat, and a board with a rider goes down only where
// any item may be put. SurfboardBItem also changes its look and outline in its own stand.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class SurfboardItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SurfboardItem, items::BaseItem)

 public:
  bool CanPlaceOnItem(BaseItem* item) override;
  bool CanAttatchItem() override;
};

class SurfboardBItem : public SurfboardItem {
  ENGINE_COMPONENT_NO_FIELDS(SurfboardBItem, SurfboardItem)

 public:
  enum class State : int32_t { Normal = 0, Place = 1 };

  State state = State::Normal;
  engine::Ref<engine::Node> normalState;
  engine::Ref<engine::Node> placeState;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool CanAttatchItem() override;
  void OnAttachItemComplete(bool updatePosition) override;
  void OnReleaseAttachItem(BaseItem* oldParent) override;

  void SetState(int32_t value);

 private:
  // In its own stand: empty, on a parent whose first accepted place type is the board's.
  void CheckStand();
};

}  // namespace play
