#pragma once
// Items that look different while held, as long as they carry nothing: DragModelItem shows
// the sprite of its model child "DragModel" in place of its own, moved by that child's local
// position; DragModelBItem switches the child "DragModel" on.
#include <memory>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "items/framework/BaseItem.h"

namespace play {

class DragModelItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DragModelItem, items::BaseItem)

 public:
  std::shared_ptr<engine::Sprite> originalSprite;
  engine::Vector3 originalPosition;
  // The original look has been taken (the first Init only).
  bool hasOriginal = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

class DragModelBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DragModelBItem, items::BaseItem)

 public:
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
