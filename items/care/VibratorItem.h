#pragma once
// The vibration platform: while a child stands on it, its platform trembles, its hum loops
// and the scanner's screen is lit.
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace items::care {

class ScannerDisplayerItem;

class VibratorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(VibratorItem, BaseItem)

 public:
  // How far the platform trembles each way.
  static constexpr float SHAKE_X = 0.05f;
  static constexpr float SHAKE_Y = 0.02f;

  engine::Ref<characters::CharacterItem> character;
  engine::Ref<engine::Node> targetPlatform;
  engine::Vector3 originalPosition;
  bool isChangeToOriginal = false;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: the vibrator only trembles.
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

}  // namespace items::care
