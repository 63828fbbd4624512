#pragma once
// A pair of shoes: it shows the shoes of its row of the shoes table and, dropped on a
// character's foot, is put on the character and leaves the scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class ShoesItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ShoesItem, items::BaseItem)

 public:
  // How far below the shoes a character may stand and still have them put on.
  static constexpr float MAX_FOOT_DROP = 0.2f;

  engine::Ref<engine::Node> body;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void CheckColls() override;

  void InitBody();
  // An empty name clears the sprite; else the clothing sprite `name`, its node at (x, y).
  static void ChangeSprite(engine::SpriteRenderer* spriteRender, const std::string& name, float x, float y);
  // The sprite and local x, y of spriteTrans onto targetTrans; no spriteTrans clears it.
  static void ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans);

 private:
  // The renderer at a path below "Body", or null.
  engine::SpriteRenderer* BodySprite(const char* path) const;
};

}  // namespace play
