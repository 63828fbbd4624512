// Eating, illness and cure, the bandage places, and changing tops, pants and shoes.
#include <algorithm>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/Time.h"
#include "items/framework/NewItemBurst.h"
#include "scene/ItemData.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"

namespace characters {

namespace {

using items::BaseItem;
using AttachType = BaseItem::AttachType;
using TriggerType = items::ItemComponentTrigger::Type;

// Seconds between the medicine and its effect.
constexpr float CURE_DELAY = 1.0f;
// Passed as the lifetime of the sparkle shown when the cure takes hold; it plays no part in the
// countdown.
constexpr float CURE_EFFECT_TIME = 3.0f;

// Where a taken-off garment appears and where it falls to, relative to the character.
constexpr float GARMENT_SPAWN_Y = 0.852f;
// These are added to the character's y as landing heights. Tops start at y + 0.852 and land at y -
// 0.48, a fall of 1.332.
constexpr float TOPS_DROP_Y = -0.48f;
constexpr float PANTS_DROP_Y = -0.4f;
constexpr float SHOES_DROP_Y = -0.5f;

// A blue channel with red or green: a tint from a face spray, not a plain skin colour.
bool IsTinted(engine::Color32 color) { return color.b != 0 && (color.r != 0 || color.g != 0); }

void ShowEffect(const std::string& name, const engine::Vector3& at, float lifeTime) {
  core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + name, at, lifeTime);
}

}  // namespace

// Both offsets are relative to `p`, the character's position, so each kind of garment can place
// its burst and its blink at its own height.
void CharacterItem::PlayChangeEffects(const engine::Vector3& p, engine::Vector2 explodeOffset,
                                      engine::Vector2 blinkOffset) {
  items::ShowNewItemBurst({p.x + explodeOffset.x, p.y + explodeOffset.y, p.z - 0.003f},
                          {p.x + blinkOffset.x, p.y + blinkOffset.y, p.z - 0.003f});
}

namespace {

// Brings a taken-off garment of kind `row` back as an item at (x, spawnY) falling to dropAt;
// null when nothing was made.
BaseItem* SpawnGarment(const scene::ItemData* row, float x, float spawnY, const engine::Vector3& dropAt) {
  // A lookup that found no row ends here. The callers ignore a null result, so the change of
  // clothes goes on and no old garment drops.
  if (!row) return nullptr;
  BaseItem* made = scene::Scene::Instance().CreateItem(row->id, x, spawnY, 0);
  if (made) made->DropDown(dropAt, true);
  return made;
}

bool Listed(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// ---- eating ----

bool CharacterItem::CanEatThings() { return !(face && face->state == Face::State::Sleep); }

// Poison is tested before the pill, so a poisonous item makes the character ill whatever its type.
// Both branches only set state; the face, the sound and the message to the parent follow for any
// item.
void CharacterItem::EatThings(BaseItem* eatItem) {
  if (!eatItem) return;
  engine::Ref<CharacterItem> self(this);
  engine::Ref<BaseItem> eaten(eatItem);
  const scene::ItemData* data = eatItem->itemData();
  if (data && data->isPoison) {
    // Stops a cure that is still counting down. Otherwise a pill taken half a second before the
    // poison would clear the new illness half a second after it.
    waitCure = 0.0f;
    IsIll(true);
  } else if (data && data->type == core::ItemTypeConst::PILL && (isIll || IsTinted(headColor))) {
    // Only starts the countdown that LateUpdateCure runs down. A second pill within the second
    // sets it back to the full delay.
    waitCure = CURE_DELAY;
  }
  // A sleeping face ignores this, but the sound and the parent's notice below still happen.
  if (face) ChangeFaceAnimation(Face::State::Eat);
  core::AudioManager::Instance().PlaySound(core::AudioConst::EAT, 0);
  if (BaseItem* parent = parentItem.Get()) {
    parent->OnChildDoThing(this, ChildDoThingType::Eat, core::EventValue(eaten));
  }
}

// ---- illness and cure ----

void CharacterItem::IsIll(bool val) {
  // Face::IsIll redraws eyes, brow and mouth on each call, so an unchanged value stops here.
  if (val == isIll) return;
  isIll = val;
  if (face) face->IsIll(val);
}

// Starts the same countdown as a pill, without anything being eaten. A character that is neither
// ill nor tinted starts none, so it gets no sparkle or happy face.
void CharacterItem::Cure() {
  if (isIll || IsTinted(headColor)) waitCure = CURE_DELAY;
}

// waitCure is both timer and flag: above zero a cure is pending, zero means none. With frames of
// 0.3 s it goes 1.0, 0.7, 0.4, 0.1, then below zero, and the cure runs once in that fourth frame.
void CharacterItem::LateUpdateCure() {
  if (waitCure <= 0.0f) return;
  waitCure -= engine::Time::GetDeltaTime();
  if (waitCure > 0.0f) return;
  // Back to exactly zero, so the first test in this method stops the following frames.
  waitCure = 0.0f;
  IsIll(false);
  if (face) ChangeFaceAnimation(Face::State::Happy);
  // IsTinted is false for this colour, since its blue channel is 0.
  ChangeHeadColor(engine::Color32(0, 0, 0, 0));
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
  const scene::ItemData* data = itemData();
  // Only sets the height of the sparkle: 0.5 above the position for a baby, 2.0 otherwise, which
  // includes an item without data.
  const bool isBaby = data && data->scriptType == core::ItemScriptTypeConst::BABY;
  const engine::Vector3 p = GetPosition();
  ShowEffect(core::EffectConst::BLINK_1, {p.x, p.y + (isBaby ? 0.5f : 2.0f), p.z - 0.001f}, CURE_EFFECT_TIME);
}

// ---- bandages ----

bool CharacterItem::CanUseBandage(items::ItemComponentTrigger* trigger) {
  // Turns the trigger's body part into the attach place a bandage would take, then asks whether a
  // bandage is there already. A null trigger or another trigger type is refused.
  if (!trigger) return false;
  AttachType place = AttachType::None;
  switch (trigger->type) {
    case TriggerType::LeftHand:
      place = AttachType::PutLeftHand;
      break;
    case TriggerType::RightHand:
      place = AttachType::PutRightHand;
      break;
    case TriggerType::LeftLeg:
      place = AttachType::PutLeftLeg;
      break;
    case TriggerType::RightLeg:
      place = AttachType::PutRightLeg;
      break;
    case TriggerType::Head:
    case TriggerType::Face:
      // Head and face share one bandage place.
      if (ChildContainsBandage(AttachType::PutFace)) return false;
      // PutFace was tested just above and the final return tests PutHead, so a bandage at either
      // place blocks both triggers.
      place = AttachType::PutHead;
      break;
    default:
      return false;
  }
  return !ChildContainsBandage(place);
}

bool CharacterItem::ChildContainsBandage(AttachType type) {
  for (const engine::Ref<BaseItem>& ref : childItems) {
    const BaseItem* child = ref.Get();
    // Place and script type must both match: another kind of item at the same place doesn't block
    // a bandage. Emptied references in the list are skipped.
    if (!child || child->attachType != type) continue;
    const scene::ItemData* data = child->itemData();
    if (data && data->scriptType == core::ItemScriptTypeConst::BANDAGE) return true;
  }
  return false;
}

// ---- changing clothes ----

bool CharacterItem::ChangeTops(ClothingPiece* tops) {
  // This is the only case that returns false. The later early exits return true even though the
  // new top was not put on.
  if (!tops || !tops->GetItem()) return false;
  // These references are tested again after the old garment has been dropped, before members or
  // the new top are used, because those steps run code of other objects.
  engine::Ref<CharacterItem> self(this);
  engine::Ref<BaseItem> newTops(tops->GetItem());
  const engine::Vector3 p = GetPosition();
  const engine::Vector3 dropAt{p.x, p.y + TOPS_DROP_Y, p.z};

  // The worn piece comes off; without one, the worn tops are made again from the configuration.
  BaseItem* worn = nullptr;
  // The new top itself is skipped, so if it is already attached as worn it isn't thrown off. The
  // search stops at the first other worn clothing item.
  for (const engine::Ref<BaseItem>& ref : childItems) {
    BaseItem* child = ref.Get();
    if (!child || child->attachType != AttachType::Wear || child == newTops.Get()) continue;
    const scene::ItemData* data = child->itemData();
    if (data && data->scriptType == core::ItemScriptTypeConst::CLOTHING) {
      worn = child;
      break;
    }
  }
  if (worn) {
    // Keeps hold of the piece across the release, after which it is tested again before it falls.
    engine::Ref<BaseItem> old(worn);
    worn->SetPosition(p.x, p.y + GARMENT_SPAWN_Y);
    // Must come before CheckState, which picks the look from where the piece hangs: still
    // attached, it would count as worn and stay hidden.
    ReleaseAttachItem(worn);
    if (auto* piece = dynamic_cast<ClothingPiece*>(old.Get())) piece->CheckState();
    if (old) old->DropDown(dropAt, true);
  } else if (body && body->topsId != 0) {
    // The id and icon are read from the body while it still describes the old top; InitTops and
    // SetTopsIcon below replace them.
    std::shared_ptr<scene::ItemData> row = scene::SceneModel::Instance().GetClothingDataByTopsId(body->topsId);
    if (BaseItem* made = SpawnGarment(row.get(), p.x, p.y + GARMENT_SPAWN_Y, dropAt)) {
      if (auto* piece = dynamic_cast<ClothingPiece*>(made)) piece->SetIcon(body->topsIconId);
    }
  }
  if (!self || !newTops) return true;

  const scene::ItemData* data = newTops->itemData();
  // A top without data counts as id 0 and is still attached below.
  const int32_t topsId = data ? data->topsId : 0;
  // Tops in the first list take off pants and shoes, those in the second only the pants. An id in
  // both lists follows the first.
  if (Listed(core::GameConst::NULL_PANTS_SHOES_TOPS, topsId)) {
    ChangePants(0);
    if (self) ChangeShoes(0);
  } else if (Listed(core::GameConst::NULL_PANTS_TOPS, topsId)) {
    ChangePants(0);
  }
  if (!self || !newTops) return true;

  InitTops(topsId);
  if (body) body->SetTopsIcon(tops->GetTopsIconId());
  AttachItem(newTops.Get(), items::DepthType::Front, AttachType::Wear, false);
  PlayChangeEffects(p, {0.0f, 1.2f}, {0.0f, 1.0f});
  return true;
}

bool CharacterItem::ChangePants(int32_t id) {
  engine::Ref<CharacterItem> self(this);
  const engine::Vector3 p = GetPosition();
  // Read before InitPants puts the new id in place. Going from pants 5 to 7, the row of 5 is
  // dropped from y + 0.852 to y - 0.4, then 7 is put on. Id 0 as the new value just undresses.
  const int32_t oldId = body ? body->pantsId : 0;
  if (oldId != 0) {
    std::shared_ptr<scene::ItemData> row = scene::SceneModel::Instance().GetItemDataByPantsId(oldId);
    SpawnGarment(row.get(), p.x, p.y + GARMENT_SPAWN_Y, {p.x, p.y + PANTS_DROP_Y, p.z});
    if (!self) return true;
  }
  // Pants in this list are worn without shoes, so the worn pair is dropped before the pants go on.
  if (Listed(core::GameConst::NULL_SHOES_PANTS, id)) {
    ChangeShoes(0);
    if (!self) return true;
  }
  InitPants(id);
  PlayChangeEffects(p, {0.0f, 0.4f}, {0.0f, 0.4f});
  return true;
}

bool CharacterItem::ChangeShoes(int32_t id) {
  engine::Ref<CharacterItem> self(this);
  const engine::Vector3 p = GetPosition();
  // Id 0 is no shoes: nothing to take off.
  const int32_t oldId = leftLeg ? leftLeg->shoesId : 0;
  if (oldId != 0) {
    std::shared_ptr<scene::ItemData> row = scene::SceneModel::Instance().GetItemDataByShoesId(oldId);
    // Shoes appear at the character's own y, without the spawn offset of the other garments, and
    // fall by 0.5.
    SpawnGarment(row.get(), p.x, p.y, {p.x, p.y + SHOES_DROP_Y, p.z});
    if (!self) return true;
  }
  InitShoes(id);
  PlayChangeEffects(p, {0.0f, 0.6f}, {0.0f, 0.2f});
  return true;
}

}  // namespace characters
