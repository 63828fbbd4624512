// Touch and drag: taps, quick taps and double taps; lifting an item into the drag plane
// with its zoom, move-up and tilt; following the finger; facing; the drag effect and sound;
// and, on release, the drop decision.
#include <cmath>

#include "core/AudioManager.h"
#include "core/GamePoolManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

// In seconds. A quick tap is released within 0.1 of its touch-down; a double tap is a release
// within 0.2 of the previous release.
constexpr float QUICK_TAP_TIME = 0.1f;
constexpr float DOUBLE_TAP_TIME = 0.2f;
// At full zoom the item is drawn at 1.12 times its own scale.
constexpr float ZOOM_GAIN = 0.12f;
// Per second: how fast the item closes on the finger and turns to its target angle.
constexpr float FOLLOW_RATE = 20.0f;
constexpr float ROTATE_RATE = 10.0f;
constexpr float ROTATE_STOP_ANGLE = 0.4f;
// A finger step wider than this turns a flippable item.
constexpr float FACING_THRESHOLD = 0.2f;
constexpr float MODEL_OFFSET_SPEED = 4.0f;
// Beyond this tilt the model shifts sideways so the item hangs from where it was held.
constexpr float TILT_OFFSET_ANGLE = 60.0f;
constexpr int32_t MAX_DRAG_INDEX = 100;

// Destroyed, or about to be at the end of the frame.
bool Gone(const engine::Ref<BaseItem>& self) {
  return !self || self->IsDestroyPending() || !self->GetNode() || self->GetNode()->IsDestroyPending();
}

}  // namespace

// ---- touches ----

void BaseItem::TouchDown(scene::TouchEventData& touchEventData) {
  // Set before the early returns, because TouchUp measures the quick tap for items that cannot be
  // dragged as well.
  touchDownTime = engine::Time::GetRealtimeSinceStartup();
  if (!archiveData) return;
  engine::Ref<BaseItem> self(this);
  ClearColls();
  moveAnimType = MoveAnimType::Static;
  PlayClickSound();
  const scene::ItemData* data = itemData();
  if (Gone(self) || !data || !data->canDrag) return;

  isDrag = true;
  // LatedUpdateDrag moves only an item without a parent, so the carrier has to let go before the
  // drag starts.
  if (BaseItem* parent = parentItem.Get()) parent->ReleaseAttachItem(this);
  if (Gone(self)) return;

  ResetComponentState();
  InWater(false, 0.0f, true);
  forceStand = false;
  isInSBArea = touchEventData.inSBArea;
  dragIndex = GenarateDragIndex();
  SetComponentTriggerEnabled(true);
  // A trigger reports what the item passes over.
  SetCollilderTriggerEnabled(true);

  const engine::Vector3 pos = GetPosition();
  lastTouchPoint = touchEventData.curPos;
  // The offset from finger to item keeps the item from jumping: at x = 5, touched at 3, it is 2,
  // and the first target is 3 + 2 = 5. The originalDifVal pair keeps the start values for
  // UpdateDragMoveUpAnim.
  dragDifVal = engine::Vector2(pos.x, pos.y) - touchEventData.curPos;
  originalDifValX = dragDifVal.x;
  originalDifValY = dragDifVal.y;
  dragPosition = touchEventData.curPos;

  ZoomIn();
  MoveUp();
  PlayDragRotateAnim(false);
  PlayDragEffect(-core::ZAxisConst::ITEM_INSIDE_EFC, 0);
  PlayDragSound();
  core::AudioManager::Instance().PlaySound(core::AudioConst::DRAG, 0);
}

void BaseItem::TouchMove(scene::TouchEventData& touchEventData) {
  isInSBArea = touchEventData.inSBArea;
  // While the finger is in that area neither the drag target nor the facing changes, and
  // LatedUpdateDrag leaves the item where it is.
  if (isInSBArea || !isDrag) return;
  const scene::ItemData* data = itemData();
  if (data && data->canFlip) {
    // Between two consecutive move events.
    const float d = lastTouchPoint.x - touchEventData.curPos.x;
    // A positive d is a move to the left: from 3.0 to 2.7 it is 0.3 and turns the item with false.
    // lastTouchPoint advances after small steps too, so slow movement never adds up to a turn.
    if (d > FACING_THRESHOLD) {
      FlipHorizontal(false);
    } else if (d < -FACING_THRESHOLD) {
      FlipHorizontal(true);
    }
    lastTouchPoint = touchEventData.curPos;
  }
  dragPosition = touchEventData.curPos;
}

void BaseItem::TriggerTouchUpEvent() {}

void BaseItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<BaseItem> self(this);
  const float now = engine::Time::GetRealtimeSinceStartup();
  // lastTouchUpTime still holds the previous release here and may be renewed only after this test.
  // A fast second tap runs DoubleTouch and then QuicklyTouch, and the item can be gone after
  // either.
  if (now - lastTouchUpTime < DOUBLE_TAP_TIME) DoubleTouch(touchEventData);
  if (!self) return;
  if (now - touchDownTime < QUICK_TAP_TIME) QuicklyTouch(touchEventData);
  if (!self) return;
  lastTouchUpTime = now;

  if (isDrag) {
    isDrag = false;
    ZoomOut();
    if (!touchEventData.inSBArea) {
      SortCollList(itemColls);
      SortCollList(itemCompColls);
      SortCollList(platformColls);
      CheckColls();
      if (!self) return;
    }
    if (Gone(self)) {
      // Removed by its own drop (eaten, changed): nothing of it is shown any more.
      StopDragEffect();
      StopDragSound();
      ClearColls();
      return;
    }
    if (!isDestroy) PlayDragRotateAnim(true);
    SetComponentTriggerEnabled(false);
    SetCollilderTriggerEnabled(false);
    if (depthSystem) depthSystem->SortBaseNode();
    StopDragEffect();
    StopDragSound();
  }
  ClearColls();
}

void BaseItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) { PlayQuicklyClickSound(); }
void BaseItem::DoubleTouch(scene::TouchEventData& /*touchEventData*/) {}
void BaseItem::TouchUpOnSameItem(scene::TouchEventData& /*touchEventData*/) {}

int32_t BaseItem::GenarateDragIndex() {
  // Runs from 1 to 100 and starts again at 1, which bounds the z offset that LatedUpdateDrag
  // builds from it.
  ++globalDragIndex;
  if (globalDragIndex > MAX_DRAG_INDEX) globalDragIndex = 1;
  return globalDragIndex;
}

// ---- following the finger ----

void BaseItem::LatedUpdateDrag() {
  if (!isDrag || isInSBArea) return;
  if (!parentItem) {
    // At 60 frames per second t is 20 / 60, so each frame covers a third of the remaining way. The
    // clamp makes a frame longer than 0.05 seconds land on the target instead of passing it.
    const float t = engine::Mathf::Clamp01(engine::Time::GetDeltaTime() * FOLLOW_RATE);
    const engine::Vector3 pos = GetPosition();
    const float x = engine::Mathf::Lerp(pos.x, dragPosition.x + dragDifVal.x, t);
    const float y = engine::Mathf::Lerp(pos.y, dragPosition.y + dragDifVal.y, t);
    // The most recently picked item is nearest the viewer.
    SetPosition(x, y, core::ZAxisConst::DRAG_ITEM - core::ZAxisConst::DRAG_ITEM_GAP * static_cast<float>(dragIndex));
  }
  OnMove();
}

// ---- zoom ----

void BaseItem::ZoomIn() {
  // zoomTime is not reset, so a change of direction midway runs on from the current size without a
  // jump.
  if (zoomAnimType != ZoomAnimType::ZoomIn) zoomAnimType = ZoomAnimType::ZoomIn;
}

void BaseItem::ZoomOut() {
  if (zoomAnimType != ZoomAnimType::ZoomOut) zoomAnimType = ZoomAnimType::ZoomOut;
}

// zoomTime stays between 0 and MAX_ZOOM_TIME and gives the size directly: halfway, a scale of 2
// becomes 2 * 1.06 = 2.12. On the last frame the state turns Static but the scale is still
// written, so the end size is exact.
void BaseItem::UpdateZoomAnim() {
  if (zoomAnimType == ZoomAnimType::Static) return;
  const float dt = engine::Time::GetDeltaTime();
  if (zoomAnimType == ZoomAnimType::ZoomIn) {
    zoomTime += dt;
    if (zoomTime >= MAX_ZOOM_TIME) {
      zoomTime = MAX_ZOOM_TIME;
      zoomAnimType = ZoomAnimType::Static;
    }
  } else {
    zoomTime -= dt;
    if (zoomTime <= 0.0f) {
      zoomTime = 0.0f;
      zoomAnimType = ZoomAnimType::Static;
    }
  }
  const scene::ItemData* data = itemData();
  const float s = (data ? data->scale : 1.0f) * (1.0f + ZOOM_GAIN * zoomTime / MAX_ZOOM_TIME);
  SetLocalScale(s, s, 1.0f);
}

// ---- move-up ----

void BaseItem::MoveUp() {
  const scene::ItemData* data = itemData();
  if (!data) return;
  if (data->dragX > 0.0f || data->dragY > 0.0f || originalDifValX != 0.0f) {
    dragMoveUpTime = 0.0f;
    dragMoveUpTimePercent = 0.0f;
    dragMoveAnimType = DragMoveAnimType::MoveUp;
  }
}

void BaseItem::UpdateDragMoveUpAnim() {
  if (dragMoveAnimType != DragMoveAnimType::MoveUp) return;
  dragMoveUpTime += engine::Time::GetDeltaTime();
  if (dragMoveUpTime >= DRAG_MOVE_UP_ANIM_TIME) {
    dragMoveUpTime = DRAG_MOVE_UP_ANIM_TIME;
    dragMoveAnimType = DragMoveAnimType::Static;
  }
  const scene::ItemData* data = itemData();
  const float dragX = data ? data->dragX : 0.0f;
  const float dragY = data ? data->dragY : 0.0f;
  const float p = dragMoveUpTime / DRAG_MOVE_UP_ANIM_TIME;
  dragMoveUpTimePercent = p;
  // The grab offset shrinks each frame toward the finger.
  originalDifValX = engine::Mathf::Lerp(originalDifValX, 0.0f, p);
  // originalDifValX is overwritten each frame, so the shrinking compounds: from 4, p = 0.25 gives
  // 3 and p = 0.5 then gives 1.5. At p = 1 it is 0, which leaves x at dragX, while y keeps its
  // whole grab offset plus dragY.
  dragDifVal.x = originalDifValX + dragX * p;
  dragDifVal.y = originalDifValY + dragY * p;
}

// ---- tilt and model offset ----

void BaseItem::PlayDragRotateAnim(bool isBack) {
  const scene::ItemData* data = itemData();
  const float angle = isBack ? static_cast<float>(CalculateAngle()) : static_cast<float>(data ? data->dragAngle : 0);
  RotateToAngle(angle);
  if (!coll) return;
  if (angle > TILT_OFFSET_ANGLE) {
    CalculateModelOffset(true);
  } else if (angle < -TILT_OFFSET_ANGLE) {
    CalculateModelOffset(false);
  } else {
    targetModelOffsetX = originalModelOffsetX;
    targetModelOffsetY = originalModelOffsetY;
  }
}

void BaseItem::RotateToAngle(float angle) {
  targetAngle = angle;
  curAngle = GetLocalRotation().z;
  if (curAngle != targetAngle) rotateAnimType = RotateAnimType::Rotation;
}

void BaseItem::UpdateRotateAnim() {
  if (rotateAnimType != RotateAnimType::Rotation) return;
  // Angles wrap at 360: 359.8 against 0 gives 359.8, then 0.2, which counts as arrived. The snap
  // below 0.4 is needed because the eased steps only approach the target.
  float d = std::fabs(curAngle - targetAngle);
  if (d > 180.0f) d = std::fabs(d - 360.0f);
  if (d < ROTATE_STOP_ANGLE) {
    rotateAnimType = RotateAnimType::Static;
    curAngle = targetAngle;
  } else {
    curAngle = engine::Mathf::LerpAngle(curAngle, targetAngle, engine::Time::GetDeltaTime() * ROTATE_RATE);
  }
  SetLocalRotation(0.0f, 0.0f, curAngle);
}

// Takes the rest angle at once, without animation. The model's x offset jumps along only beyond 60
// degrees; for smaller angles the offsets are left as they are.
void BaseItem::ResetAngle() {
  const int32_t angle = CalculateAngle();
  curAngle = targetAngle = static_cast<float>(angle);
  rotateAnimType = RotateAnimType::Static;
  SetLocalRotation(0.0f, 0.0f, static_cast<float>(angle));
  if (angle > TILT_OFFSET_ANGLE || angle < -TILT_OFFSET_ANGLE) {
    CalculateModelOffset(angle > TILT_OFFSET_ANGLE);
    curModelOffsetX = targetModelOffsetX;
    if (model) core::ZPTransform::SetLocalX(model.Get(), curModelOffsetX);
  }
}

// With width 2 and collider offset 0.5, true gives 1 - 0.5 = 0.5 and false gives -1 - 0.5 = -1.5.
// Only the targets are set; UpdateModelOffset moves the model there.
void BaseItem::CalculateModelOffset(bool isLeft) {
  if (!coll) return;
  const float w = coll->GetSize().x;
  const float ox = coll->GetOffset().x;
  targetModelOffsetX = (isLeft ? w : -w) * 0.5f - ox;
  targetModelOffsetY = 0.0f;
}

void BaseItem::UpdateModelOffset() {
  // MoveTowards never passes its target, so the values end up exactly equal and this test can stop
  // the work.
  if (curModelOffsetX == targetModelOffsetX && curModelOffsetY == targetModelOffsetY) return;
  const float step = MODEL_OFFSET_SPEED * engine::Time::GetDeltaTime();
  curModelOffsetX = engine::Mathf::MoveTowards(curModelOffsetX, targetModelOffsetX, step);
  curModelOffsetY = engine::Mathf::MoveTowards(curModelOffsetY, targetModelOffsetY, step);
  if (model) core::ZPTransform::SetLocalXY(model.Get(), curModelOffsetX, curModelOffsetY);
}

// ---- drag effect ----

void BaseItem::PlayDragEffect(float z, int32_t sortType) {
  const scene::ItemData* data = itemData();
  if (!data || data->dragEfc.empty()) return;
  // A node spawned by an earlier drag is kept and only set looping again.
  if (!dragEfc && model) {
    if (engine::Node* holder = model->FindChild("DragEfc")) {
      dragEfcSortType = sortType;
      dragEfcZ = z;
      if (engine::Node* efc = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + data->dragEfc)) {
        efc->SetParent(holder, false);
        efc->SetLocalPosition(engine::Vector3::Zero());
        efc->SetLocalScale(engine::Vector3::One());
        efc->SetLocalEulerAngles(engine::Vector3::Zero());
        float localZ = z;
        // Type 2 starts behind the item's back thickness, type 1 in front of its front. With z =
        // -1 and frontThickness 2, type 1 gives -3 less the gap.
        if (sortType == 2 && depthSystem) {
          localZ = depthSystem->backThickness + core::ZAxisConst::ITEM_BACK_GAP + z;
        } else if (sortType == 1 && depthSystem) {
          localZ = z - depthSystem->frontThickness - core::ZAxisConst::ITEM_FRONT_GAP;
        }
        core::ZPTransform::SetLocalZ(efc, localZ);
        dragEfc = efc;
      }
    }
  }
  SetEffectLoop(dragEfc.Get(), true);
}

// The node stays in dragEfc, so the next PlayDragEffect needs no spawn.
void BaseItem::StopDragEffect() { SetEffectLoop(dragEfc.Get(), false); }

}  // namespace items
