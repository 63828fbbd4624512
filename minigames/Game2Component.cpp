/*
 * Awake spreads the wounds over random slots, and TouchDown sends a hit to CheckWound with that
 * wound's own stitch list and target number. The size of the list is the wound's progress: it
 * grows by one per tap until the target is reached, and then the wound changes to its closed look.
 */
#include "minigames/Game2Component.h"

#include <array>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {

// The wound slots in the game's local coordinates.
constexpr std::array<SlotArea, 4> SLOTS{{
    {-0.9f, -0.7f, 1.8f, 2.3f},
    {0.7f, 0.9f, 1.8f, 2.3f},
    {-0.9f, -0.7f, -1.2f, -0.8f},
    {0.7f, 0.9f, -1.2f, -0.8f},
}};

}  // namespace

void Game2Component::Awake() {
  btnBack = FindPart("BtnBack");
  wound1 = FindPart("Wound1");
  wound2 = FindPart("Wound2");
  wound3 = FindPart("Wound3");
  sutureDemo = FindPart("SutureDemo");
  std::vector<int32_t> slots{0, 1, 2, 3};
  // Dropping one of the four slots leaves exactly one for each of the three wounds.
  slots.erase(slots.begin() + engine::Random::Range(0, 4));
  std::vector<int32_t> wounds{1, 2, 3};
  for (int32_t slot : slots) {
    // The slots are taken in rising order, so the chance lies in which wound is drawn for each. If
    // slot 1 was dropped and the draws are 3, 1, 2, then slot 0 gets wound 3, slot 2 wound 1 and
    // slot 3 wound 2.
    const int32_t index = RandomIndex(wounds.size());
    const int32_t number = wounds[static_cast<size_t>(index)];
    wounds.erase(wounds.begin() + index);
    engine::Node* wound = GetWound(number);
    // A missing wound leaves its slot empty; the others are still placed.
    if (!wound) continue;
    core::ZPTransform::SetLocalXY(wound, GetWoundPosition(slot));
    core::ZPTransform::SetLocalRotationZ(wound, engine::Random::Range(-MAX_WOUND_ANGLE, MAX_WOUND_ANGLE));
  }
}

engine::Node* Game2Component::GetWound(int32_t index) const {
  if (index == 3) return wound3.Get();
  if (index == 2) return wound2.Get();
  return wound1.Get();
}

engine::Vector2 Game2Component::GetWoundPosition(int32_t index) { return RandomSlotPoint(SLOTS, index); }

void Game2Component::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit) || !hit) return;
  if (hit == wound1.Get()) {
    CheckWound(hit, wound1Sutures, WOUND_1_NUM, touchEventData.curPos);
  } else if (hit == wound2.Get()) {
    CheckWound(hit, wound2Sutures, WOUND_2_NUM, touchEventData.curPos);
  } else if (hit == wound3.Get()) {
    CheckWound(hit, wound3Sutures, WOUND_3_NUM, touchEventData.curPos);
  }
}

void Game2Component::CheckWound(engine::Node* wound, std::vector<engine::Ref<engine::Node>>& sutures,
                                int32_t woundNum, engine::Vector2 position) {
  // A closed wound ignores further taps, so it closes and blinks only once.
  if (static_cast<int32_t>(sutures.size()) >= woundNum) return;
  core::AudioManager::Instance().PlaySound(core::AudioConst::SUTURE, 0);
  // The entry counts even when CreateSuture returns null for want of a demo stitch.
  sutures.emplace_back(CreateSuture(position, wound));
  // For a wound that needs 3, the first two taps return here and the third goes on to close it.
  if (static_cast<int32_t>(sutures.size()) < woundNum) return;
  if (auto* sprite = wound->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  core::ZPTransform::SetObjectActive(wound->FindChild("Complete"), true);
  Blink(wound->GetPosition());
}

engine::Node* Game2Component::CreateSuture(engine::Vector2 position, engine::Node* parent) {
  engine::Node* demo = sutureDemo.Get();
  if (!demo) return nullptr;
  engine::Node* suture = demo->Clone(GetNode(), false);
  // The touch point is a world position, so it is set as such before the stitch goes under the
  // wound.
  suture->SetPosition({position.x, position.y, 0.0f});
  suture->SetParent(parent, true);
  // The angle is set after the change of parent, which makes it relative to the wound's own turn.
  // The + 1 is there because the integer range leaves out its upper end, so 99 can still be drawn.
  core::ZPTransform::SetLocalRotationZ(
      suture, static_cast<float>(engine::Random::Range(MIN_SUTURE_ANGLE, MAX_SUTURE_ANGLE + 1)));
  suture->SetActive(true);
  return suture;
}

}  // namespace minigames
