#pragma once
// What the grooming tools share: a character's head held for a while before the tool acts,
// the hair styles a cutter picks from, the cut and the shave, and the buzz of a model.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ColliderData.h"

namespace items::care {

// The head of a character a tool touches, kept until the tool acts or the contact ends.
class HeadContact {
 public:
  // Seconds of contact after which the tool acts.
  static constexpr float ACT_AFTER = 0.6f;

  // Takes a character's head trigger when nothing is held.
  void Enter(const ColliderData& contact);
  // Drops the target when the contact is with the held head.
  void Exit(const ColliderData& contact);
  void Drop();
  // Advances the wait by dt: in the frame it passes ACT_AFTER the target is dropped and
  // returned, once per contact; otherwise null.
  characters::CharacterItem* Step(float dt);

  engine::Ref<engine::Node> targetObject;
  engine::Ref<BaseItem> targetItem;
  float stayTime = 0.0f;
};

// The hair ids of a kind's script parameters ("3,5,8"); a piece that is no whole number is
// logged and left out.
std::vector<int32_t> HairIdList(const scene::ItemData* kind);

// A style drawn from hairIds for a character now wearing `id`: never `id` itself while the
// list has two or more. An empty list logs the kind and gives 0 (no hair).
int32_t RandomHairId(const std::vector<int32_t>& hairIds, int32_t id, const std::string& kindId);

// Where the cut and the shave show their effects: above the character's head.
engine::Vector3 HairEffectPoint(const characters::CharacterItem& character);

// The character takes the style `hairId` with the puff and the sparkle.
void CutHair(characters::CharacterItem& character, int32_t hairId);
// The character's hair goes (style 0) with the sparkle.
void ShaveHair(characters::CharacterItem& character);

// The model's local x and y at `origin` plus independent draws within ±range; z kept.
void ShakeModel(engine::Node* model, const engine::Vector3& origin, float range);
// The model's local x and y back at `origin`.
void RestModel(engine::Node* model, const engine::Vector3& origin);

}  // namespace items::care
