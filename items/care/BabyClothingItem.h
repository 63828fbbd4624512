#pragma once
// A baby's garment: it lies folded, unfolds when picked up or hung up, and dropped on a
// baby's body it dresses the baby and is used up.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "characters/ClothingPiece.h"
#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class BabyClothingItem : public BaseItem, public characters::BabyClothingPiece {
  ENGINE_COMPONENT_NO_FIELDS(BabyClothingItem, BaseItem)

 public:
  enum class State : int32_t { Fold = 0, Unfold = 1 };

  // ---- fields, in order ----
  State state = State::Fold;
  engine::Ref<engine::Node> body;
  // Never assigned: a baby garment prints no icon.
  int32_t topsIconId = 0;
  bool isInitBody = false;
  engine::Ref<core::SpriteAssets> spriteAssets;
  engine::Ref<engine::Node> icon;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void CheckColls() override;
  bool CanPlaceOnItem(BaseItem* item) override;
  bool CanAttatchItem() override;
  bool CanPlaceItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  BaseItem* GetItem() override { return this; }

  void SetFoldSprite(int32_t id);
  void SetState(State val);
  void CheckState();
  void InitBody();
  // The sprite and the whole local position of spriteTrans onto targetTrans; no spriteTrans
  // clears the target's sprite.
  static void ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans);
};

}  // namespace items::care
