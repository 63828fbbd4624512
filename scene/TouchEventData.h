#pragma once
// One finger's touch record. The scene keeps one per finger id (0 to 11) and reuses it; the
// item under the finger reads the finger's world position and whether the press began over
// the storage box area.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace scene {

class TouchEventData {
 public:
  explicit TouchEventData(int32_t fingerId) : fingerId(fingerId) {}

  // A new press: forgets the held item and the press flags; the positions stay.
  void Init(bool clickUI) {
    selectItem = nullptr;
    isClickUI = clickUI;
    inSBArea = false;
    isClickSBBtn = false;
    canClrCameraMove = false;
  }

  // The item this finger holds; reads null once that item is destroyed.
  engine::Ref<items::BaseItem> selectItem;
  int32_t fingerId = 0;
  // The press began over a screen control; the rest of the touch is ignored.
  bool isClickUI = false;
  // The press began inside the storage box area.
  bool inSBArea = false;
  bool isClickSBBtn = false;
  // This finger steers the camera.
  bool canClrCameraMove = false;
  // The finger in world units.
  engine::Vector2 curPos;
  // The finger in screen pixels at the last camera drag step.
  engine::Vector2 lastTouchPos;
};

}  // namespace scene
