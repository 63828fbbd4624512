#pragma once
// An item whose picture is the sprite of its model's sprite list named by the configuration.
#include "items/framework/BaseItem.h"

namespace play {

class SpriteIdItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SpriteIdItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  void InitSprite();
};

}  // namespace play
