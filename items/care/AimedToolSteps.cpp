/*
 * Finds what a grooming tool points at and keeps the caller's target in step with it. AimedHits
 * gathers and orders the colliders under the tool's box, and the owner functions turn a collider
 * into its character or pet. AimAtCharacter and AimDryer go through the hits in that order and
 * compare the first match with the target references, which the caller owns and passes in again
 * for each aim. They act only when the target changes, so timers and wobbles run on undisturbed
 * while the aim holds.
 */
#include "items/care/AimedToolSteps.h"

#include <algorithm>

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/ParticleSystem.h"
#include "items/care/AnimalBItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {
// The tools' box queries reach this far, though the box never moves.
constexpr float CAST_DISTANCE = 15.0f;
// The dryers' box in front of the nozzle.
constexpr engine::Vector2 DRYER_OFFSET{-1.6f, 0.96f};
// With the tool at (0, 0) the box spans x from -3.1 to -0.1 and y from 0.71 to 1.21.
constexpr engine::Vector2 DRYER_SIZE{3.0f, 0.5f};

// A hit whose collider or node is gone counts as z 0, so the sort can compare it without a null
// check.
float NodeZ(const engine::RaycastHit2D& hit) {
  const engine::Collider2D* coll = hit.collider.Get();
  const engine::Node* node = coll ? coll->GetNode() : nullptr;
  return node ? node->GetPosition().z : 0.0f;
}

ItemComponentTrigger* TriggerOf(engine::Collider2D* coll, ItemComponentTrigger::Type type) {
  engine::Node* node = coll ? coll->GetNode() : nullptr;
  auto* trigger = node ? node->GetComponent<ItemComponentTrigger>() : nullptr;
  return trigger && trigger->type == type ? trigger : nullptr;
}

bool IsScriptType(const BaseItem* item, int32_t scriptType) {
  return item && item->itemData() && item->itemData()->scriptType == scriptType;
}
}  // namespace

std::vector<engine::RaycastHit2D> AimedHits(const BaseItem& tool, engine::Vector2 offset, engine::Vector2 size,
                                            int32_t layer) {
  const engine::Vector3 pos = tool.GetPosition();
  // The angle is 0 and the direction is zero, so this is an upright box tested in one place; the
  // tool's own rotation plays no part.
  std::vector<engine::RaycastHit2D> hits =
      engine::Physics2D::BoxCastAll(engine::Vector2(pos.x, pos.y) + offset, size, 0.0f, engine::Vector2(),
                                    CAST_DISTANCE, engine::LayerMask::Layer(layer));
  std::stable_sort(hits.begin(), hits.end(),
                   [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) { return NodeZ(a) < NodeZ(b); });
  return hits;
}

characters::CharacterItem* FaceOwner(engine::Collider2D* coll) {
  ItemComponentTrigger* trigger = TriggerOf(coll, ItemComponentTrigger::Type::Face);
  // The cast also gives null for an owner that is gone or is no character.
  return trigger ? dynamic_cast<characters::CharacterItem*>(trigger->owner.Get()) : nullptr;
}

characters::CharacterItem* HeadOwner(engine::Collider2D* coll) {
  if (!coll || !coll->GetNode() || coll->GetNode()->GetName() != "Head") return nullptr;
  ItemComponentTrigger* trigger = TriggerOf(coll, ItemComponentTrigger::Type::Head);
  BaseItem* owner = trigger ? trigger->owner.Get() : nullptr;
  // A pet's head is a node called "Head" with a Head trigger too (see AnimalBItem::Init); the
  // script type is what tells the two apart.
  if (!IsScriptType(owner, core::ItemScriptTypeConst::CHARACTER)) return nullptr;
  return dynamic_cast<characters::CharacterItem*>(owner);
}

AnimalBItem* AnimalOwner(engine::Collider2D* coll) {
  engine::Node* node = coll ? coll->GetNode() : nullptr;
  // Only the direct parent is looked at, so a collider deeper in the pet's tree does not count as
  // its body.
  engine::Node* above = node ? node->GetParent() : nullptr;
  BaseItem* item = above ? above->GetComponent<BaseItem>() : nullptr;
  if (!IsScriptType(item, core::ItemScriptTypeConst::ANIMAL_B)) return nullptr;
  return dynamic_cast<AnimalBItem*>(item);
}

characters::CharacterItem* AimAtCharacter(const BaseItem& tool, engine::Vector2 offset, engine::Vector2 size,
                                          characters::CharacterItem* (*accept)(engine::Collider2D*),
                                          engine::Ref<engine::Collider2D>& targetObject,
                                          engine::Ref<BaseItem>& targetItem, float& stayTime) {
  for (const engine::RaycastHit2D& hit : AimedHits(tool, offset, size, core::LayerConst::ITEM_COMPONENT)) {
    engine::Collider2D* coll = hit.collider.Get();
    characters::CharacterItem* character = accept(coll);
    if (!character) continue;
    // Still on the target: the search ends here, so a hit further back cannot take over, and
    // stayTime keeps its value. The colliders are compared, not the characters, so moving to
    // another part of the same character starts the timer again.
    if (coll == targetObject.Get()) return nullptr;
    targetObject = coll;
    targetItem = character;
    stayTime = 0.0f;
    return character;
  }
  if (targetObject || targetItem) DropAimedTarget(targetObject, targetItem, stayTime);
  return nullptr;
}

void DropAimedTarget(engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem,
                     float& stayTime) {
  targetObject = nullptr;
  targetItem = nullptr;
  stayTime = 0.0f;
}

void SetBlowHairAnim(BaseItem* target, bool play) {
  if (!target || !target->itemData()) return;
  switch (target->itemData()->scriptType) {
    case core::ItemScriptTypeConst::CHARACTER:
      if (auto* character = dynamic_cast<characters::CharacterItem*>(target)) {
        if (play) {
          character->PlayBlowHairAnim();
        } else {
          character->StopBlowHairAnim();
        }
      }
      break;
    case core::ItemScriptTypeConst::ANIMAL_B:
      if (auto* pet = dynamic_cast<AnimalBItem*>(target)) {
        if (play) {
          pet->PlayBlowHairAnim();
        } else {
          pet->StopBlowHairAnim();
        }
      }
      break;
    default: break;
  }
}

namespace {
// The old wobble stops before the new one starts, because both may belong to the same item when
// only the collider changed; the other order would end the wobble just begun.
void BlowAt(engine::Collider2D* coll, BaseItem* item, engine::Ref<engine::Collider2D>& targetObject,
            engine::Ref<BaseItem>& targetItem) {
  SetBlowHairAnim(targetItem.Get(), false);
  targetObject = coll;
  targetItem = item;
  SetBlowHairAnim(item, true);
}
}  // namespace

void AimDryer(const BaseItem& dryer, engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem) {
  // Heads are searched to the end before any pet, so a head wins even over a pet that is nearer
  // the viewer.
  for (const engine::RaycastHit2D& hit : AimedHits(dryer, DRYER_OFFSET, DRYER_SIZE, core::LayerConst::ITEM_COMPONENT)) {
    engine::Collider2D* coll = hit.collider.Get();
    characters::CharacterItem* character = HeadOwner(coll);
    if (!character) continue;
    // Started only on a change: a pet's PlayBlowHairAnim sets its blow timer to 0, so a call in
    // each frame would keep it from ever reaching BLOW_MESS_TIME.
    if (coll != targetObject.Get()) BlowAt(coll, character, targetObject, targetItem);
    return;
  }
  for (const engine::RaycastHit2D& hit : AimedHits(dryer, DRYER_OFFSET, DRYER_SIZE, core::LayerConst::ITEM)) {
    engine::Collider2D* coll = hit.collider.Get();
    AnimalBItem* pet = AnimalOwner(coll);
    if (!pet) continue;
    if (coll != targetObject.Get()) BlowAt(coll, pet, targetObject, targetItem);
    return;
  }
  if (targetObject || targetItem) DropDryerTarget(targetObject, targetItem);
}

void DropDryerTarget(engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem) {
  // Must come before the references are cleared, as targetItem is what leads to the wobbling item.
  SetBlowHairAnim(targetItem.Get(), false);
  targetObject = nullptr;
  targetItem = nullptr;
}

void TintDragEffectWithColor(BaseItem& tool) {
  engine::Node* efc = tool.dragEfc.Get();
  const scene::ItemData* kind = tool.itemData();
  if (!efc || !kind) return;
  for (engine::ParticleSystem* fx : efc->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fx->SetStartColor(engine::ParticleColor::RandomBetween(kind->color, engine::Color::White()));
  }
}

}  // namespace items::care
