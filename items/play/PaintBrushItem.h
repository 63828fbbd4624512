#pragma once
// A brush dragged over a paint board paints with its own colour at the finger: the first
// touch event with the brush over a board starts the stroke there, later moves continue it
// (off the board too, clamped to its edge) and the release ends it.
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace play {

class PaintBoardItem;

class PaintBrushItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PaintBrushItem, items::BaseItem)

 public:
  // The board of the current drag; none between drags, and null once destroyed.
  engine::Ref<PaintBoardItem> targetBoard;

  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  void CheckPaintBoard(scene::TouchEventData& data);

 private:
  engine::Color32 BrushColor() const;
};

}  // namespace play
