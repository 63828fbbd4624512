#pragma once
// The pet dryer box: its mode button lights it in the mode's colour, and its back lights pulse
// while it runs.
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/ContainerItem.h"

namespace items::care {

class PetDryerBtnItem;

class PetDryerItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(PetDryerItem, ContainerItem)

 public:
  // The dryer's own sprite while (and after) it runs.
  static constexpr float RUNNING_ALPHA = 0.8f;

  // ---- fields, in order ----
  engine::Ref<engine::Node> backLight;
  engine::Ref<engine::Node> frontLight;
  engine::Ref<engine::SpriteRenderer> frontLightSprite;
  std::vector<engine::Ref<engine::SpriteRenderer>> backLightSprites;
  float lightAphaAnimTimer = 0.0f;
  bool isLightOn = false;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;

  // Shows the button's mode: lights off for None, else on in the mode's colour.
  void InitPetDryerState(PetDryerBtnItem* item);
  // Every back light takes white at this alpha.
  void SetLightAlpha(float val);
};

}  // namespace items::care
