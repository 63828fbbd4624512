#pragma once
// A board eraser: dragged over a paint board, it clears the rectangle of its collider to the
// board's background colour.
#include "items/framework/BaseItem.h"

namespace play {

class BoardEraserItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BoardEraserItem, items::BaseItem)

 public:
  // The model collider's size; an eraser without a collider erases nothing.
  float width = 0.0f;
  float height = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
