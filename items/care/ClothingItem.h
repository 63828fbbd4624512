#pragma once
// A top or a pair of trousers: it lies folded, unfolds when picked up or hung up, and is
// worn by dropping it on a character (a top on the body, trousers on a leg).
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "characters/ClothingPiece.h"
#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ClothingItem : public BaseItem, public characters::ClothingPiece {
  ENGINE_COMPONENT_NO_FIELDS(ClothingItem, BaseItem)

 public:
  enum class State : int32_t { Fold = 0, Unfold = 1 };

  // The collider while unfolded and folded; a top's offsets are higher than trousers'.
  static constexpr engine::Vector2 UNFOLD_SIZE{0.5f, 0.6f};
  static constexpr float TOPS_UNFOLD_Y = 0.38f;
  static constexpr float PANTS_UNFOLD_Y = 0.24f;
  static constexpr engine::Vector2 TOPS_FOLD_SIZE{0.57f, 0.426f};
  static constexpr engine::Vector2 PANTS_FOLD_SIZE{0.58f, 0.38f};
  static constexpr float TOPS_FOLD_Y = 0.21f;
  static constexpr float PANTS_FOLD_Y = 0.19f;
  // The scriptParams fields: three of them gate a limb piece each.
  static constexpr size_t PARAM_COUNT = 5;

  // ---- fields, in order ----
  State state = State::Fold;
  engine::Ref<engine::Node> body;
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

  // ---- the garment as the character sees it ----
  BaseItem* GetItem() override { return this; }
  int32_t GetTopsIconId() const override { return topsIconId; }
  void SetIcon(int32_t id) override;
  void CheckState() override;

  void SetFoldSprite(int32_t id);
  void SetState(State val);
  void InitBody();
  // An empty or unknown name clears the sprite; else the clothing sprite, its node at (x, y).
  static void ChangeSprite(engine::SpriteRenderer* spriteRender, const std::string& name, float x, float y);
  // The sprite and local x, y of spriteTrans onto targetTrans; no spriteTrans clears it.
  static void ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans);

 private:
  bool IsTops() const;
  // The renderer at a path below "Body", or null.
  engine::SpriteRenderer* BodySprite(const char* path) const;
  void InitTopsBody(const std::vector<std::string>& params);
  void InitPantsBody(const std::vector<std::string>& params);
};

}  // namespace items::care
