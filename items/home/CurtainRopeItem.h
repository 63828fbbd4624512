#pragma once
// The curtain's pull rope: a tap pulls it down in 0.2 s, which drops the curtain's next
// design, and it springs back in 0.5 s. The curtain is the place's item of the curtain
// script type; without one, or while it still drops, the rope stays.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class CurtainItem;

class CurtainRopeItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CurtainRopeItem, BaseItem)

 public:
  static constexpr float PULL_TIME = 0.2f;
  static constexpr float RETURN_TIME = 0.5f;

  enum class Anim : int32_t { Static = 0, Down = 1, Up = 2 };

  // Local y of the rope at rest and pulled.
  float UP_POSITION = 0.0f;
  float DOWN_POSITION = -0.3f;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> rope;
  engine::Ref<engine::Node> curtain;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the pull: the rope is not moved by the item base.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  // The place's curtain; null when it has none.
  static CurtainItem* SceneCurtain();
};

}  // namespace items
