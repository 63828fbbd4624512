/*
 * Init looks up the shoes' table row and sets the two sprites under "Body"; CheckColls goes
 * through the contacts for a character's leg and offers that character the shoes. Once they are
 * accepted, the item asks for its own removal by a global event, and the base contact handling is
 * skipped.
 */
#include "items/play/ShoesItem.h"

#include "characters/CharacterComponent.h"
#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/SceneModel.h"
#include "scene/ShoesData.h"

namespace play {

namespace {
using TriggerType = items::ItemComponentTrigger::Type;
}  // namespace

void ShoesItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  body = FindModelChild("Body");
  // Has to follow the assignment of body: BodySprite searches below it, and with body null neither
  // sprite is changed.
  InitBody();
}

void ShoesItem::InitBody() {
  std::shared_ptr<scene::ShoesData> row = scene::SceneModel::Instance().GetShoesData(itemData()->shoesId);
  // Without a table row the model keeps the sprites it came with.
  if (!row) return;
  ChangeSprite(BodySprite("Left/Sprite"), row->leftSprite, row->leftX, row->leftY);
  ChangeSprite(BodySprite("Right/Sprite"), row->rightSprite, row->rightX, row->rightY);
}

engine::SpriteRenderer* ShoesItem::BodySprite(const char* path) const {
  engine::Node* node = body ? body->Find(path) : nullptr;
  return node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ShoesItem::ChangeSprite(engine::SpriteRenderer* spriteRender, const std::string& name, float x, float y) {
  if (!spriteRender) return;
  if (name.empty()) {
    spriteRender->SetSprite(nullptr);
    return;
  }
  characters::CharacterComponent::ChangeSprite(spriteRender, core::AssetBundleManager::Instance().GetClothingSprite(name),
                                               x, y);
}

void ShoesItem::ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans) {
  engine::SpriteRenderer* target = targetTrans ? targetTrans->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!target) return;
  characters::CharacterComponent::ChangeSprite(target,
                                               spriteTrans ? spriteTrans->GetComponent<engine::SpriteRenderer>() : nullptr);
}

void ShoesItem::CheckColls() {
  // Tells after ChangeShoes whether this item still exists; members are touched only if it does.
  engine::Ref<ShoesItem> self(this);
  const float y = GetPosition().y;
  // Putting the shoes on may change the list.
  const std::vector<items::ColliderData> contacts = itemCompColls;
  for (const items::ColliderData& contact : contacts) {
    items::ItemComponentTrigger* trigger = contact.trigger.Get();
    if (!trigger || (trigger->type != TriggerType::LeftLeg && trigger->type != TriggerType::RightLeg)) continue;
    if (!items::IsCharacter(trigger->owner.Get())) continue;
    auto* character = dynamic_cast<characters::CharacterItem*>(trigger->owner.Get());
    // With the shoes at y 1.0, a character at 0.85 gives -0.15 and is accepted, while one at 0.75
    // gives -0.25 and is passed over. A character higher than the shoes passes at any height.
    if (!character || character->GetPosition().y - y <= -MAX_FOOT_DROP) continue;
    // A refusal does not end the search: the next contact may belong to another character.
    if (!character->ChangeShoes(itemData()->shoesId)) {
      if (!self) return;
      continue;
    }
    if (self) {
      core::GlobalEventSystem::Fire(
          core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(archiveData->index)));
    }
    return;
  }
  if (self) BaseItem::CheckColls();
}

}  // namespace play
