/*
 * Keeps the collider's size from Init and, on each drag over a board, clears a rectangle of that
 * size at the eraser's position.
 */
#include "items/play/BoardEraserItem.h"

#include "items/play/PaintBoardItem.h"
#include "scene/TouchEventData.h"

namespace play {

void BoardEraserItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  if (engine::BoxCollider2D* box = coll.Get()) {
    width = box->GetSize().x;
    height = box->GetSize().y;
  }
}

void BoardEraserItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  if (!coll) return;
  PaintBoardItem* board = PaintBoardItem::BoardAt(touchEventData.curPos);
  if (!board) return;
  const engine::Vector3 pos = GetPosition();
  // The position is the middle of the lower edge: at (5, 3) with size 2 by 1 it clears (4, 3) to
  // (6, 4).
  board->Eraser({pos.x - width / 2.0f, pos.y}, {pos.x + width / 2.0f, pos.y + height});
}

}  // namespace play
