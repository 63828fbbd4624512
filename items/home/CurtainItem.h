#pragma once
// A stage curtain whose design changes when its pull rope is tapped: the next design drops
// from above over the old one in four seconds. The designs are the children of the model's
// "Curtain" (the dropping layer); the model's own picture shows the current one, which is
// saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class CurtainItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CurtainItem, BaseItem)

 public:
  // A drop lasts 1 / DROP_RATE seconds.
  static constexpr float DROP_RATE = 0.25f;

  enum class Anim : int32_t { Static = 0, Down = 1 };

  // Local y of the dropping layer above the stage and in place.
  float UP_POSITION = 8.7f;
  float DOWN_POSITION = 0.0f;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> curtain;
  // 0 is the model's authored picture.
  int32_t curIndex = 0;
  int32_t curtainAmount = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the drop: the curtain is not moved by the item base.
  void LateUpdate() override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows design `index` at once; one the model does not have shows design 0.
  void SetCurtain(int32_t index);
  // Drops the next design, wrapping after the last; ignored while one drops.
  void ChangeNextCurtain();
  bool CanChangeCurtain() const { return anim == Anim::Static; }

 private:
  // The picture of design `index`; null when there is none.
  std::shared_ptr<engine::Sprite> DesignSprite(int32_t index) const;
};

}  // namespace items
