/*
 * Finds a board under the brush while it is dragged and passes the touches on to that board's own
 * stroke methods, with the brush's colour.
 */
#include "items/play/PaintBrushItem.h"

#include "items/play/PaintBoardItem.h"
#include "scene/TouchEventData.h"

namespace play {

engine::Color32 PaintBrushItem::BrushColor() const {
  return itemData() ? itemData()->color : engine::Color32(255, 255, 255, 255);
}

void PaintBrushItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  CheckPaintBoard(touchEventData);
}

void PaintBrushItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  CheckPaintBoard(touchEventData);
}

void PaintBrushItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // Ends the stroke and frees the board for other fingers.
  if (PaintBoardItem* board = targetBoard.Get()) board->PaintUp(touchEventData, BrushColor());
  targetBoard = nullptr;
}

// The first board found is kept until release, even when the brush passes over another one. If a
// different finger already paints there, the board ignores this one.
void PaintBrushItem::CheckPaintBoard(scene::TouchEventData& data) {
  if (PaintBoardItem* board = targetBoard.Get()) {
    board->PaintMove(data, BrushColor());
    return;
  }
  const engine::Vector3 pos = GetPosition();
  PaintBoardItem* board = PaintBoardItem::BoardAt({pos.x, pos.y});
  if (!board) return;
  targetBoard = board;
  board->PaintDown(data, BrushColor());
}

}  // namespace play
