/*
 * Times a tool's contact with a character's head, picks a hair style, applies the cut or shave
 * with sound and effects, and jitters a tool's model. Enter and Exit keep the contact, and Step
 * turns a long enough one into the character to act on, which CutHair and ShaveHair take by
 * reference.
 */
#include "items/care/GroomingSteps.h"

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/Trace.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/PathConst.h"
#include "engine/Random.h"
#include "items/care/MachineSteps.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {

constexpr float EXPLODE_TIME = 1.0f;
constexpr float BLINK_TIME = 3.0f;

}  // namespace

void HeadContact::Enter(const ColliderData& contact) {
  // The first head wins: while one is held, touching a second neither replaces it nor restarts the
  // wait.
  if (targetItem) return;
  ItemComponentTrigger* trigger = contact.trigger.Get();
  engine::Collider2D* coll = contact.coll.Get();
  if (!trigger || !coll || trigger->type != ItemComponentTrigger::Type::Head) return;
  BaseItem* owner = contact.item.Get();
  if (!IsCharacter(owner)) return;
  targetObject = coll->GetNode();
  // The trigger's own owner is preferred; the contact's item stands in when the trigger has none.
  targetItem = trigger->owner.Get() ? trigger->owner.Get() : owner;
  stayTime = 0.0f;
}

void HeadContact::Exit(const ColliderData& contact) {
  if (!targetItem) return;
  engine::Collider2D* coll = contact.coll.Get();
  if (coll && coll->GetNode() == targetObject.Get()) Drop();
}

void HeadContact::Drop() {
  targetObject = nullptr;
  targetItem = nullptr;
  stayTime = 0.0f;
}

characters::CharacterItem* HeadContact::Step(float dt) {
  if (!targetItem) return nullptr;
  stayTime += dt;
  // Exactly 0.6 s still waits; the first frame beyond it acts.
  if (stayTime <= ACT_AFTER) return nullptr;
  auto* character = dynamic_cast<characters::CharacterItem*>(targetItem.Get());
  // The character is read before Drop clears targetItem. After the drop, another action needs a
  // new Enter and a full wait.
  Drop();
  return character;
}

std::vector<int32_t> HairIdList(const scene::ItemData* kind) {
  std::vector<int32_t> ids;
  if (!kind || kind->scriptParams.empty()) return ids;
  const std::string& text = kind->scriptParams;
  size_t start = 0;
  // The <= lets a trailing comma give one last empty piece: for "3,5," start reaches 4, the text's
  // size, then 5, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    if (std::optional<int32_t> id = ParseWholeNumber(piece)) {
      ids.push_back(*id);
    } else {
      core::Trace::LogWarning("发型配置不是整数：" + kind->id + " " + piece);
    }
    start = end + 1;
  }
  return ids;
}

int32_t RandomHairId(const std::vector<int32_t>& hairIds, int32_t id, const std::string& kindId) {
  if (hairIds.empty()) {
    core::Trace::LogWarning("剪刀未配置可剪发型：" + kindId);
    return 0;
  }
  const int32_t count = static_cast<int32_t>(hairIds.size());
  const int32_t i = engine::Random::Range(0, count);
  // A draw of the worn style moves to its neighbour instead of drawing again. With 3,5,8 and 8
  // worn, i = 2 has no next entry and gives 5; with 3 worn, i = 0 gives 5.
  if (count > 1 && hairIds[i] == id) return i < count - 1 ? hairIds[i + 1] : hairIds[i - 1];
  return hairIds[i];
}

engine::Vector3 HairEffectPoint(const characters::CharacterItem& character) {
  const engine::Vector3 p = character.GetPosition();
  return {p.x, p.y + 2.8f, p.z - 0.0004f};
}

void CutHair(characters::CharacterItem& character, int32_t hairId) {
  character.SetHair(hairId);
  core::AudioManager::Instance().PlaySound(core::AudioConst::EXPLODE, 0);
  const engine::Vector3 at = HairEffectPoint(character);
  core::EffectManager& effects = core::EffectManager::Instance();
  effects.ShowEffect(core::PathConst::EFFECT + core::EffectConst::EXPLODE_1, at, EXPLODE_TIME);
  effects.ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1, at, BLINK_TIME);
}

void ShaveHair(characters::CharacterItem& character) {
  character.SetHair(0);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
  core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1,
                                             HairEffectPoint(character), BLINK_TIME);
}

void ShakeModel(engine::Node* model, const engine::Vector3& origin, float range) {
  if (!model) return;
  const float dx = engine::Random::Range(-range, range);
  const float dy = engine::Random::Range(-range, range);
  const engine::Vector3 p = model->GetLocalPosition();
  // The offset is added to origin and not to the current place, so repeated shakes stay within
  // range and never drift.
  model->SetLocalPosition({origin.x + dx, origin.y + dy, p.z});
}

void RestModel(engine::Node* model, const engine::Vector3& origin) {
  if (!model) return;
  const engine::Vector3 p = model->GetLocalPosition();
  model->SetLocalPosition({origin.x, origin.y, p.z});
}

}  // namespace items::care
