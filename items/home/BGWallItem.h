#pragma once
// A wall whose wallpaper the arrow buttons "BtnLeft" and "BtnRight" change, through the
// pictures "0", "1", ... of the sprite set on "BG", wrapping at both ends. Not saved: every
// visit starts with the authored wallpaper.
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"

namespace items {

class BGWallItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BGWallItem, BaseItem)

 public:
  engine::Ref<engine::Node> btnLeft;
  engine::Ref<engine::Node> btnRight;
  int32_t curBGIndex = 0;
  engine::Ref<core::SpriteAssets> spriteAssets;
  engine::Ref<engine::Node> bg;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  void SetBG(int32_t val);
};

}  // namespace items
