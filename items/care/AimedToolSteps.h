#pragma once
// What the aimed grooming tools share: the box in front of the nozzle and what it finds
// there (a character's face or head, a pet), the wobble of a blown target, and the drag
// effect's colours.
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace items::care {

class AnimalBItem;

// The hits of a box of `size` centred at the tool's position + `offset` on one physics layer,
// nearest the viewer (smallest node z) first; hits of equal z keep the cast's order.
std::vector<engine::RaycastHit2D> AimedHits(const BaseItem& tool, engine::Vector2 offset, engine::Vector2 size,
                                            int32_t layer);

// The character whose face part `coll` is (a baby too); null otherwise.
characters::CharacterItem* FaceOwner(engine::Collider2D* coll);
// The character of script type CHARACTER whose head part "Head" `coll` is; null otherwise.
characters::CharacterItem* HeadOwner(engine::Collider2D* coll);
// The pet (script type ANIMAL_B) whose body `coll` is; null otherwise.
AnimalBItem* AnimalOwner(engine::Collider2D* coll);

// The spray's and the dye's aim for this frame: the first hit that `accept` turns into a
// character becomes the target with the timer at 0, unless it is the target already; no such
// hit drops the target. Returns the character newly taken, else null.
characters::CharacterItem* AimAtCharacter(const BaseItem& tool, engine::Vector2 offset, engine::Vector2 size,
                                          characters::CharacterItem* (*accept)(engine::Collider2D*),
                                          engine::Ref<engine::Collider2D>& targetObject,
                                          engine::Ref<BaseItem>& targetItem, float& stayTime);
// Drops the target and resets the timer.
void DropAimedTarget(engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem, float& stayTime);

// Starts or stops the hair or fur wobble of a character or a pet; nothing for other items.
void SetBlowHairAnim(BaseItem* target, bool play);

// A dryer's aim for this frame: a character's head first, else a pet; the wobble moves with
// the target, and stops when nothing is aimed at.
void AimDryer(const BaseItem& dryer, engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem);
// Stops the wobble on the target and drops it.
void DropDryerTarget(engine::Ref<engine::Collider2D>& targetObject, engine::Ref<BaseItem>& targetItem);

// Every particle effect of the tool's drag effect starts between the kind's colour and white.
void TintDragEffectWithColor(BaseItem& tool);

}  // namespace items::care
